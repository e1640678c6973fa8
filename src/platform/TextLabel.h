// TextLabel: a line of text in world space at its object's position, such as the floating points
// of a score bubble. The font size is in world units and scales with the object.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Renderer.h"

namespace chipfall {

class TextLabel : public BehaviourOf<TextLabel, Renderer> {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    Color color;
    float fontSize = 0.4f;  // world units
    Alignment alignment = Alignment::Center;

protected:
    DrawableKind DrawsAs() const override { return DrawableKind::Text; }
};

}  // namespace chipfall
