// The bricks the panel builders lay pages out with: anchored boxes, pictures, labels, pill and
// round buttons, the card a popup stands on and the dimmer behind it, in the game's one look.
// Sizes and offsets are canvas units of the reference screen (CanvasFit: 1080 × 1920).
//
// Every panel has the same two parts the panel clips move: "Dim", a full-screen shade behind a
// popup (none on full-screen pages), and "Body", the panel's content, stretched over the safe area.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Vector2.h"

namespace chipfall {

class RectTransform;
class SceneObject;
class UIButton;
class UIImage;
class UIText;

// The names the panel clips animate.
inline const std::string dimPart = "Dim";
inline const std::string bodyPart = "Body";

namespace palette {
constexpr Color ink{0.30f, 0.17f, 0.48f, 1};       // text on the card
constexpr Color softInk{0.47f, 0.38f, 0.62f, 1};   // captions on the card
constexpr Color light{1, 1, 1, 1};                 // text on buttons, plates and ribbons
constexpr Color caption{0.80f, 0.78f, 0.98f, 1};   // captions on the dark plates
constexpr Color dim{0.02f, 0.0f, 0.08f, 0.62f};    // the shade behind popups
}  // namespace palette

// A box of `size` whose pivot sits at `anchor` of the parent, moved by `position`.
struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 size{100, 100};
    Vector2 position{};
    Vector2 pivot{0.5f, 0.5f};
};

SceneObject& AddBox(SceneObject& parent, const std::string& name, const Place& place);
// Spread over the whole parent, inset by the margins.
SceneObject& AddStretched(SceneObject& parent, const std::string& name, float left = 0, float bottom = 0,
                          float right = 0, float top = 0);
RectTransform& RectOf(SceneObject& object);

UIImage& AddPicture(SceneObject& parent, const std::string& name, const std::string& sprite, const Place& place,
                    Color colour = Color::White());
// A nine-sliced picture: the card, the plate, a pill button's face.
UIImage& SliceInto(UIImage& image, float border, float cornerUnits);

// Bold by default: TextStyle(46, palette::ink).Plain().Wrapped() for a sentence.
struct TextStyle {
    TextStyle(float size_, Color colour_) : size(size_), colour(colour_) {}
    TextStyle& Plain() { return bold = false, *this; }
    TextStyle& Shadowed() { return shadow = true, *this; }
    TextStyle& Wrapped() { return wrap = true, *this; }

    float size;
    Color colour;
    bool bold = true;
    bool shadow = false;
    bool wrap = false;
};
UIText& AddLabel(SceneObject& parent, const std::string& name, std::string_view text, const Place& place,
                 const TextStyle& style);

// A glossy pill of a colour ("green", "blue", ...) with a caption and/or an icon ("play", ...).
struct ButtonLook {
    static ButtonLook Icon(std::string_view colour, std::string_view icon) { return {colour, {}, icon, 0}; }
    static ButtonLook Caption(std::string_view colour, std::string_view caption, float size = 60,
                              std::string_view icon = {}) {
        return {colour, caption, icon, size};
    }

    std::string_view colour;
    std::string_view caption;
    std::string_view icon;
    float captionSize;
};
UIButton& AddButton(SceneObject& parent, const std::string& name, const ButtonLook& look, const Place& place,
                    std::function<void()> onClick);

// The panel's two parts: the full-screen shade (for popups) and the body over the safe area.
SceneObject& AddDim(SceneObject& panel);
SceneObject& AddBody(SceneObject& panel);
// A popup's card centred in the body, with a ribbon over its top edge carrying `title` (the
// ribbon's text object is returned through `titleText` when asked for, to bind a readout to it).
SceneObject& AddCard(SceneObject& body, Vector2 size, std::string_view title, UIText** titleText = nullptr,
                     Vector2 position = {});

}  // namespace chipfall
