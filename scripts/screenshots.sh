#!/usr/bin/env bash
# Remakes the pictures of the README: installs what is missing, builds the release `chipfall` and
# draws each picture with `chipfall screenshot` (headless, fixed frame step and seed, software
# renderer), so the same tree always gives the same pictures.
# Usage: scripts/screenshots.sh        (CMAKE_BUILD_PARALLEL_LEVEL caps the build's jobs)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release
cmake --build --preset release --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target chipfall

export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy
chipfall=build/release/src/app/chipfall

# One picture: the file it goes to, then the options of `chipfall screenshot` that make it.
shot() {
    local out=$1
    shift
    mkdir -p "$(dirname "$out")"
    "$chipfall" screenshot --out "$out" "$@"
}

# A player four levels up the map: levels 1 to 3 won with three, two and one stars (their
# thresholds are 300/600/900, 300/600/900 and 300/650/1000), level 4 the one to play next.
progress=$(mktemp -d)
trap 'rm -rf "$progress"' EXIT
cat >"$progress/prefs.json" <<'JSON'
{
  "Best_Score_1": 1240, "Complete_1": 1,
  "Best_Score_2": 710, "Complete_2": 1,
  "Best_Score_3": 420, "Complete_3": 1
}
JSON

# At the top of the README: the map, the next level's popup and a level in play (level 1 after
# one swap), beside the won level of the pages below.
shot docs/map.png --level levels/001.json --page LevelList --data-dir "$progress"
shot docs/popup.png --level levels/004.json --page LevelSelectedPopup --data-dir "$progress"
shot docs/screenshot.png --level levels/001.json --swap 1,3,Top

# The pages, each reached by the road a player takes to it (docs/pages/, shown in the README).
shot docs/pages/levellist.png --level levels/001.json --page LevelList
shot docs/pages/popup.png --level levels/001.json --page LevelSelectedPopup
shot docs/pages/pause.png --level levels/001.json --swap 1,3,Top --page Pause
shot docs/pages/nomoremoves.png --level levels/001.json --swap 1,3,Top --page NoMoreMoves
shot docs/pages/nomoretime.png --level levels/005.json --page NoMoreTime
# Level 1 won for real: fourteen swaps that take it past its third star (found by trying the
# matches the board offers with `chipfall run`, which plays at the same pace).
shot docs/pages/youwin.png --level levels/001.json --page YouWin \
    --swap 7,0,Top --swap 7,1,Right --swap 5,0,Top --swap 1,3,Top --swap 2,0,Right --swap 6,3,Top \
    --swap 2,6,Top --swap 0,0,Right --swap 0,0,Right --swap 7,1,Top --swap 6,3,Top --swap 3,2,Top \
    --swap 0,1,Right --swap 5,7,Top
shot docs/pages/youlose.png --level levels/001.json --swap 1,3,Top --page YouLose

# The house adverts (README, Advertising): the full-screen card over a level won by its one swap, and
# the banner in its band under an out-of-time offer (with a unit the house network does not serve for
# the full-screen advert, so that the banner shows alone).
shot docs/ads/interstitial.png --level tests/fixtures/levels/end_score_moves.json --swap 2,0,Right --after 500 --ads
banneronly=$(mktemp -d)
trap 'rm -rf "$progress" "$banneronly"' EXIT
echo '{"TestInsterstitial": "none"}' >"$banneronly/ads.json"
shot docs/ads/banner.png --level tests/fixtures/levels/end_score_time.json --frames 400 --ads --data-dir "$banneronly"
