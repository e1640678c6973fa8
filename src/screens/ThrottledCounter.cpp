/*
 * Turns a costly count into label text: enabling forces one refresh, and later frames recount only
 * once refreshInterval has passed.
 */
#include "screens/ThrottledCounter.h"

#include <string>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/UIText.h"

namespace chipfall {

void ThrottledCounter::Awake() {
    label = Object().GetBehaviour<UIText>();
}

void ThrottledCounter::OnEnable() {
    // Long enough ago that the refresh below is not held back.
    lastUpdate = -9e9f;
    Refresh();
}

void ThrottledCounter::Update() {
    Refresh();
}

void ThrottledCounter::Refresh() {
    const auto now = static_cast<float>(GetTime().GetUnscaledTime());
    if (now - lastUpdate < refreshInterval) return;
    lastUpdate = now;
    const int32_t counted = CountNow();
    // A first count of 0 equals the initial count, so the empty-text test is what gets that 0
    // written.
    if (label && (counted != count || label->text.empty())) label->text = std::to_string(counted);
    count = counted;
}

}  // namespace chipfall
