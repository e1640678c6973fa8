// CPanel: one part of a screen that the page server switches on and off, with an optional show and
// hide clip from the object's Animation. The clips are stepped here on unscaled time, so pages
// change while the game stands still; `uiAnimation` counts the clips playing, and the level
// buttons and the session's commands wait while it is above 0.
#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace chipfall {

class CPanel : public BehaviourOf<CPanel> {
public:
    CPanel() = default;
    // A copy takes the clip names, not a clip in play.
    CPanel(const CPanel& other) : BehaviourOf(other), hide(other.hide), show(other.show) {}

    // Panel clips now playing, over every panel.
    static inline int uiAnimation = 0;

    // Clip names on the object's Animation; empty switches the panel at once.
    std::string hide;
    std::string show;
    // The clip now playing; empty when none.
    std::string currentClip;

    // Shows or hides the panel. A hidden panel with a hide clip stays active until the clip ends.
    void SetActive(bool active);

protected:
    void Update() override;
    void OnDisable() override;

private:
    // Advances the clip by one frame, poses the panel and finishes the clip at its end.
    void StepClip();
    void PoseAt(float time);
    float ClipLength() const;
    // Leaves the clip where it is; the counter goes down only for a clip that raised it.
    void DropClip();

    float clipTime_ = 0;
    bool hiding_ = false;
    bool counted_ = false;
};

}  // namespace chipfall
