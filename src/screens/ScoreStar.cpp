/*
 * Shows a star empty, then polls a score until it reaches the star's threshold, when the full
 * sprite and the optional clip take over. Score picks the source: the running session or the
 * stored best of the current level. The filled flag ends the polling, so the clip is started once
 * per showing.
 */
#include "screens/ScoreStar.h"

#include "board/LevelProfile.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "screens/Progress.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void ScoreStar::Awake() {
    image = Object().GetBehaviour<UIImage>();
}

void ScoreStar::OnEnable() {
    // Measured from 0, the first Update checks at once if the unscaled clock already stands at
    // half a second or more.
    lastUpdate = 0;
    filled = false;
    if (!image) return;
    image->sprite = emptyStar;
    // A star with no empty look (a glow behind the stars) stays out of sight until it fills.
    image->SetEnabled(!emptyStar.empty());
}

void ScoreStar::Update() {
    const auto now = static_cast<float>(GetEngine().GetTime().GetUnscaledTime());
    if (filled || now - lastUpdate < 0.5f) return;
    lastUpdate = now;
    // Reaching the threshold is enough: a score of 500 fills a star that asks for 500.
    filled = StarThreshold(starType, LevelProfile::main) <= Score();
    if (!filled) return;
    if (image) {
        image->sprite = fullStar;
        // Needed for a star without an empty sprite, which OnEnable has hidden.
        image->SetEnabled(true);
    }
    if (fillClip.empty()) return;
    if (Animation* clips = Object().GetBehaviour<Animation>()) clips->Play(fillClip);
}

int ScoreStar::Score() const {
    if (fromCurrentScore) return SessionAssistant::main ? SessionAssistant::main->score : 0;
    return LevelProfile::main ? StoredBestScore(GetEngine().GetPreferences(), LevelProfile::main->level) : 0;
}

}  // namespace chipfall
