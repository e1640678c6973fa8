/*
 * Draws a jagged line between two objects and follows them while both are present. Creation stores
 * the ends, bend count and tint, Start sizes the line from them, and Update moves it and renews
 * the jitter at intervals. Once an end is gone, the line stays at its last known ends while the
 * fade-out plays, and then its object is destroyed.
 */
#include "chips/Lightning.h"

#include <algorithm>

#include "board/ContentAssistant.h"
#include "chips/BoardRoot.h"
#include "platform/Animation.h"
#include "platform/LineRenderer.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace chipfall {

namespace {
// An end already marked for removal counts as gone, so a lightning whose end is removed in the
// frame it was made fades at once.
bool Present(const Ref<SceneObject>& end) {
    return end && end->IsActiveInHierarchy() && !end->IsDestroying();
}
}  // namespace

// ContentAssistant::main must exist, as it is used here without a test. Bend and colour have to be
// set before Start, which reads them once.
Lightning& Lightning::CreateLightning(int bend, SceneObject& start, SceneObject& end, Color color) {
    Lightning& lightning = ContentAssistant::main->GetItem<Lightning>("Lightning");
    lightning.bend = bend;
    lightning.start = &start;
    lightning.end = &end;
    lightning.color = color;
    return lightning;
}

// Copying from the source would replace the vector and lose its storage. When the copied one is
// empty, the old buffer is cleared and swapped back, so its capacity is reused.
void Lightning::ResetFrom(const Behaviour& source) {
    std::vector<Vector3> kept = std::move(bendPoint);
    BehaviourOf::ResetFrom(source);
    if (bendPoint.empty()) {
        kept.clear();
        bendPoint.swap(kept);
    }
}

void Lightning::Start() {
    line = Object().GetBehaviour<LineRenderer>();
    // A negative bend counts as 0 and gives a straight line of two positions; a bend of 3 gives
    // five, the two ends included.
    bendPoint.assign(static_cast<size_t>(std::max(bend, 0)), Vector3{});
    if (line) {
        line->startColor = color;
        line->endColor = color;
        line->SetPositionCount(static_cast<int>(bendPoint.size()) + 2);
        line->sortingLayerName = sortingLayer;
        line->sortingOrder = sortingOrder;
    }
    PlaceUnderBoard(Object());
}

void Lightning::Update() {
    // The fade-out's first step runs at once, so `destroing` is set before the ends are read.
    if (!Present(start) || !Present(end)) StartRoutine(FadeOut());
    if (!destroing) {
        a = start->GetPosition();
        b = end->GetPosition();
    }
    distance = Vector3::Distance(a, b);
    const double now = GetTime().GetTime();
    if (now > static_cast<double>(lastTime) + 1.0 / static_cast<double>(frequency)) {
        lastTime = static_cast<float>(now);
        Random& random = GetRandom();
        // The stray grows with the length: at distance 4 each point is moved by up to 0.4 either
        // way in x and y.
        const float stray = distance * 0.1f;
        for (Vector3& point : bendPoint) {
            const float r1 = random.Value();
            const float r2 = random.Value();
            point = Vector3{stray * (2 * r1 - 1), stray * (2 * r2 - 1), 0};
        }
    }
    if (!line) return;
    const int count = static_cast<int>(bendPoint.size());
    line->SetPosition(0, a);
    for (int k = 1; k <= count; ++k) {
        // Spaces the bends evenly between the ends: three of them sit at 0.25, 0.5 and 0.75 of the
        // way.
        const float along = static_cast<float>(k) / static_cast<float>(count + 1);
        line->SetPosition(k, Vector3::Lerp(a, b, along) + bendPoint[static_cast<size_t>(k - 1)]);
    }
    line->SetPosition(count + 1, b);
}

Routine Lightning::FadeOut() {
    // A fade-out already under way makes a new one end at once.
    if (destroing) co_return;
    destroing = true;
    Ref<Animation> animation = Object().GetBehaviour<Animation>();
    while (animation && animation->IsPlaying()) co_await NextFrame();
    // The fade clip starts only after the clip already playing has ended, and the object goes only
    // after the fade. Without an Animation it is destroyed at once.
    if (animation) animation->Play("LightningFadeOut");
    while (animation && animation->IsPlaying()) co_await NextFrame();
    Object().Destroy();
}

}  // namespace chipfall
