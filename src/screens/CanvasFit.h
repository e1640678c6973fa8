// CanvasFit: keeps the pages, laid out for one reference screen, whole on every screen. It picks
// the canvas's scale from the width on screens narrower than the reference (tall phones) and from
// the height on wider ones (tablets, landscape windows), so the reference layout always fits and
// fills the screen along one side. On the page server's object; it looks again every frame, as a
// window may be resized at any time.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Vector2.h"

namespace chipfall {

class CanvasFit : public BehaviourOf<CanvasFit> {
public:
    Vector2 referenceResolution{1080, 1920};

    // Sets the engine canvas's reference and match for the screen as it is now.
    void Fit();

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
};

}  // namespace chipfall
