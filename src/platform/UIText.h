// UIText: a text drawn inside its object's screen rect with the game's font (DejaVu Sans),
// rasterised at the pixel size it is shown at, never a scaled bitmap. `fontSize` is in canvas
// units: physical pixels on a canvas without a reference resolution.
//
// Usage: text.text = "Level 3"; text.fontSize = 48; text.color = Color::White();
//        text.alignment = UIText::Alignment::Left; text.verticalAlignment = UIText::VerticalAlignment::Top;
//        text.wrap = true;  // breaks lines at the rect's width (goal sentences in popups)
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/UIWidget.h"

namespace chipfall {

class UIText : public BehaviourOf<UIText, UIWidget> {
public:
    enum class Alignment { Left, Center, Right };
    enum class VerticalAlignment { Bottom, Middle, Top };

    std::string text;
    Color color;
    float fontSize = 36;
    Alignment alignment = Alignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    bool bold = false;
    bool wrap = false;
    // A soft dark copy under the text, for legibility over pictures.
    bool shadow = false;
    // Texts let the pointer through unless asked.
    bool raycastTarget = false;

protected:
    DrawableKind DrawsAs() const override { return DrawableKind::UIText; }
    bool IsPointerTarget() const override { return raycastTarget; }
};

}  // namespace chipfall
