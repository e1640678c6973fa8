#include "screens/CPanel.h"

#include <algorithm>

#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace chipfall {

void CPanel::SetActive(bool active) {
    SceneObject& object = Object();
    if (object.IsActiveSelf() == active) return;
    DropClip();
    if (active) {
        object.SetActive(true);
        if (show.empty()) return;
        currentClip = show;
        hiding_ = false;
        // Rewound first: a clip left at its end by its last play would otherwise finish in the
        // priming step below without being counted.
        clipTime_ = 0;
        StepClip();
        if (currentClip.empty()) return;
        clipTime_ = 0;
        PoseAt(0);
        counted_ = true;
        ++uiAnimation;
        return;
    }
    if (hide.empty()) {
        object.SetActive(false);
        return;
    }
    currentClip = hide;
    hiding_ = true;
    clipTime_ = 0;
    PoseAt(0);
    counted_ = true;
    ++uiAnimation;
}

void CPanel::Update() {
    StepClip();
}

void CPanel::OnDisable() {
    // Switched off from outside (an ancestor, or the scene going away) in the middle of a clip:
    // nothing will step it again, so it must not keep the pages waiting.
    DropClip();
}

void CPanel::StepClip() {
    if (currentClip.empty()) return;
    const Time& clock = GetTime();
    clipTime_ += std::min(clock.GetUnscaledDeltaTime(), clock.GetMaximumDeltaTime());
    PoseAt(clipTime_);
    if (clipTime_ < ClipLength()) return;
    const bool hidden = hiding_;
    // Finished before the object goes, so that its OnDisable finds no clip left to drop.
    DropClip();
    if (hidden) Object().SetActive(false);
}

void CPanel::PoseAt(float time) {
    Animation* animation = Object().GetBehaviour<Animation>();
    if (!animation || !animation->HasClip(currentClip)) return;
    // Enabled for the one sample and stopped again, so the animation's own clock never moves it.
    animation->Play(currentClip);
    animation->SetTime(currentClip, time);
    animation->Sample();
    animation->Stop(currentClip);
}

float CPanel::ClipLength() const {
    const Animation* animation = Object().GetBehaviour<Animation>();
    return animation ? animation->GetLength(currentClip) : 0;
}

void CPanel::DropClip() {
    currentClip.clear();
    if (!counted_) return;
    counted_ = false;
    --uiAnimation;
}

}  // namespace chipfall
