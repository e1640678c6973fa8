/*
 * Compares the pixels per reference unit along both sides and lets the smaller ratio drive the
 * canvas scale.
 */
#include "screens/CanvasFit.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/UICanvas.h"

namespace chipfall {

void CanvasFit::Fit() {
    Engine& engine = GetEngine();
    UICanvas& canvas = engine.GetCanvas();
    const Input& input = engine.GetInput();
    canvas.referenceResolution = referenceResolution;
    const float byWidth = static_cast<float>(input.GetScreenWidth()) / referenceResolution.x;
    const float byHeight = static_cast<float>(input.GetScreenHeight()) / referenceResolution.y;
    // A 1080 x 2400 screen gives 1 and 1.25, so width decides; equal ratios go to height.
    canvas.match = byWidth < byHeight ? 0.0f : 1.0f;
}

}  // namespace chipfall
