#include "content/LevelButtons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "content/Clips.h"
#include "content/GameScene.h"
#include "content/PageWidgets.h"
#include "content/PanelBuilders.h"
#include "content/UISprites.h"
#include "platform/Animation.h"
#include "platform/AnimationClip.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIScrollView.h"
#include "platform/UIText.h"
#include "screens/CurrentLevelMarker.h"
#include "screens/LevelButton.h"
#include "screens/LevelButtonLocker.h"
#include "screens/LevelMapOptimizer.h"
#include "screens/ScoreStarFromMemory.h"
#include "screens/UIServer.h"

namespace chipfall {

namespace {
// The road winds up the map: a level every `rise` units, swinging `swing` units either side of
// the middle, a full swing every 2π / `turn` levels. The start marker stands at place 0.
constexpr float rise = 280;
constexpr float swing = 270;
constexpr float turn = 0.7f;
// Below the start marker, and above the last level for the title to cover.
constexpr float bottomMargin = 220;
constexpr float topMargin = 560;
constexpr float discSide = 170;
// The road's dots, and how far they keep from the middle of the disc they leave (they lie over
// it) and of the one they come to, clear of the stars that hang under it.
constexpr float dotSide = 32;
constexpr float dotGap = 46;
constexpr float leavingClearance = 108;
constexpr float arrivingClearance = 135;
constexpr Color travelledDot{1.0f, 0.96f, 0.80f, 1};
constexpr Color untravelledDot{1, 1, 1, 0.42f};
// Pixels beyond the screen within which buttons stay active: enough for a disc, its stars and
// the scenery beside it at up to twice the reference screen's size.
constexpr int activeMargin = 400;

// The road at place t (a level number, or between two), in units from the bottom middle of the map.
Vector2 RoadAt(float t) {
    return {swing * std::sin(t * turn), bottomMargin + rise * t};
}

// The same small numbers for a level on every run, so the map looks the same each time.
uint32_t Scatter(int level, uint32_t salt) {
    uint32_t x = uint32_t(level) * 2654435761u + salt * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return x;
}
float ScatterBetween(int level, uint32_t salt, float low, float high) {
    return low + (high - low) * float(Scatter(level, salt) % 1000) / 999.0f;
}

// Dots along the road from place n − 1 to place n, as evenly spaced as the curve allows, placed
// relative to level n's button.
void AddRoad(SceneObject& button, int n, const std::string& name, Color colour) {
    SceneObject& road = AddBox(button, name, {{0.5f, 0.5f}, {0, 0}});
    constexpr int steps = 48;
    Vector2 points[steps + 1];
    float lengths[steps + 1];
    lengths[0] = 0;
    for (int i = 0; i <= steps; ++i) {
        points[i] = RoadAt(float(n - 1) + float(i) / steps);
        if (i > 0) lengths[i] = lengths[i - 1] + (points[i] - points[i - 1]).Magnitude();
    }
    const float span = lengths[steps] - leavingClearance - arrivingClearance;
    if (span <= 0) return;
    const int dots = std::max(1, int(std::lround(span / dotGap)) + 1);
    const Vector2 origin = RoadAt(float(n));
    int at = 0;
    for (int d = 0; d < dots; ++d) {
        const float wanted =
            dots == 1 ? leavingClearance + span / 2 : leavingClearance + span * float(d) / float(dots - 1);
        while (at < steps - 1 && lengths[at + 1] < wanted) ++at;
        const float piece = lengths[at + 1] - lengths[at];
        const float share = piece > 0 ? (wanted - lengths[at]) / piece : 0;
        const Vector2 point = points[at] + (points[at + 1] - points[at]) * share;
        AddPicture(road, "Dot", roadDotSprite, {{0.5f, 0.5f}, {dotSide, dotSide}, point - origin}, colour);
    }
}

// A tree, bush, flower patch or rock beside the road, on the side the road is not, and one further
// out for wide screens.
void AddScenery(SceneObject& button, int n) {
    const Vector2 at = RoadAt(float(n));
    const float away = at.x >= 0 ? -1.0f : 1.0f;
    const struct {
        uint32_t salt;
        Vector2 place;
    } pieces[] = {
        {1, {away * ScatterBetween(n, 3, 350, 420), ScatterBetween(n, 4, -70, 70)}},
        {2, {-away * ScatterBetween(n, 5, 640, 1500), ScatterBetween(n, 6, -90, 90)}},
    };
    for (const auto& piece : pieces) {
        const ScenerySprite& kind = mapScenery[(Scatter(n, piece.salt) >> 16) % std::size(mapScenery)];
        AddPicture(button, "Scenery", std::string(kind.name),
                   {{0.5f, 0.5f}, {kind.width, kind.height}, {piece.place.x - at.x, piece.place.y}});
    }
}

// A slow glow in and out, on unscaled time so it breathes behind a paused game's popup too.
ClipPtr PulseClip() {
    AnimationClip clip;
    clip.name = "Pulse";
    clip.length = 1.2f;
    clip.wrapMode = AnimationClip::WrapMode::Loop;
    const std::vector<Keyframe> scale{{0, 0.92f}, {0.6f, 1.08f}, {1.2f, 0.92f}};
    clip.AddCurve("", AnimationClip::Property::ScaleX, scale);
    clip.AddCurve("", AnimationClip::Property::ScaleY, scale);
    clip.AddCurve("", AnimationClip::Property::ColorA, {{0, 1}, {0.6f, 0.55f}, {1.2f, 1}});
    return std::make_shared<const AnimationClip>(std::move(clip));
}

SceneObject& AddRing(SceneObject& button, const ClipPtr& pulse) {
    SceneObject& ring = AddPicture(button, "Ring", levelRingSprite, {{0.5f, 0.5f}, {280, 280}}).Object();
    Animation& animation = ring.AddBehaviour<Animation>();
    animation.clips = {pulse};
    animation.playAutomatically = true;
    animation.useUnscaledTime = true;
    ring.SetActive(false);
    return ring;
}

void AddLevel(SceneObject& holder, const LevelProfile& level, int n, const ClipPtr& pulse) {
    SceneObject& button = AddBox(holder, "Level", {{0.5f, 0}, {discSide, discSide}, RoadAt(float(n))});
    button.SetActive(false);
    UIButton& control = button.AddBehaviour<UIButton>();
    // The locked disc is grey already; the button's own greying would darken it to mud.
    control.disabledTint = Color::White();
    // Drawn from the bottom up: scenery, the road in, the ring, the disc and what is on it.
    AddScenery(button, n);
    AddRoad(button, n, "Road", travelledDot);
    AddRoad(button, n, "RoadAhead", untravelledDot);
    SceneObject& ring = AddRing(button, pulse);
    SceneObject& disc =
        AddPicture(button, "Disc", levelSprite, {{0.5f, 0.5f}, {discSide, discSide}}).Object();
    SceneObject& lockedDisc =
        AddPicture(button, "LockedDisc", lockedLevelSprite, {{0.5f, 0.5f}, {discSide, discSide}}).Object();
    SceneObject& number = AddLabel(button, "Number", "", {{0.5f, 0.5f}, {discSide, discSide}, {0, 6}},
                                   TextStyle(72, palette::light).Shadowed())
                              .Object();
    SceneObject& lock = AddPicture(button, "Lock", lockSprite, {{0.5f, 0.5f}, {90, 90}, {0, 4}}).Object();
    UIImage& stars =
        AddPicture(button, "Stars", StarRowSprite(3), {{0.5f, 0.5f}, {160, 64}, {0, -discSide / 2 + 4}});
    ScoreStarFromMemory& memory = stars.Object().AddBehaviour<ScoreStarFromMemory>();
    memory.oneStar = StarRowSprite(1);
    memory.twoStar = StarRowSprite(2);
    memory.threeStar = StarRowSprite(3);

    button.AddBehaviour<LevelButton>().profile = level;
    LevelButtonLocker& locker = button.AddBehaviour<LevelButtonLocker>();
    locker.unlockedElements = {&disc, &number, button.FindChild("Road")};
    locker.lockedElements = {&lockedDisc, &lock, button.FindChild("RoadAhead")};
    button.AddBehaviour<CurrentLevelMarker>().marker = &ring;
    button.SetActive(true);
}

void AddStart(SceneObject& holder) {
    SceneObject& start = AddBox(holder, "Start", {{0.5f, 0}, {200, 200}, RoadAt(0) + Vector2{0, 20}});
    AddPicture(start, "Flag", mapStartSprite, {{0.5f, 0.5f}, {200, 200}});
    AddLabel(start, "Caption", "Start", {{0.5f, 0}, {240, 70}, {0, -24}},
             TextStyle(44, palette::light).Shadowed());
}
}  // namespace

void AddLevelButtons(GameScene& game, const std::vector<LevelProfile>& levels) {
    SceneObject* map = game.ui ? game.ui->Object().FindChild("LevelList") : nullptr;
    SceneObject* content = map ? FindLevelGrid(*map) : nullptr;
    if (!content)
        throw std::logic_error("AddLevelButtons: the game scene has no \"LevelList\" panel with a list");
    Scene& scene = map->GetScene();
    auto* scroll = content->GetParent()->GetBehaviour<UIScrollView>();
    // Built live and only then moved under the hidden map: each button registers its level as it is
    // created, and next level and restart look levels up before the map has ever been shown.
    SceneObject& holder = scene.CreateObject("Levels");
    holder.AddBehaviour<RectTransform>().Stretch();
    AddStart(holder);
    const ClipPtr pulse = PulseClip();
    const int count = static_cast<int>(levels.size());
    for (int n = 1; n <= count; ++n) AddLevel(holder, levels[static_cast<size_t>(n - 1)], n, pulse);
    // The optimizer is set up while the holder sleeps, so that it wakes knowing its scroll view and
    // finds its buttons where the map lays them out.
    holder.SetActive(false);
    LevelMapOptimizer& optimizer = holder.AddBehaviour<LevelMapOptimizer>();
    optimizer.scrollRect = scroll;
    optimizer.offset = activeMargin;
    // A UI box takes its place from its rect alone, not from where it stood in the world.
    holder.SetParent(content, false);
    holder.SetActive(true);
    content->GetBehaviour<RectTransform>()->sizeDelta.y = bottomMargin + rise * float(count) + topMargin;
    if (scroll && count > 0) scroll->SetEnabled(true);
}

}  // namespace chipfall
