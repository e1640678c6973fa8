/*
 * Builds the common parts of the pages: boxes, pictures, labels, buttons, the shade, the body and
 * the card with its ribbon. Each part starts as a child object with a RectTransform, either a box
 * of fixed size at an anchor or an area stretched over its parent less some margins, and the
 * richer helpers add images, text and clicks to that. A popup adds the shade to its panel first,
 * then the body, then the card inside the body. The helpers keep no state and return references,
 * so that callers can adjust the part further.
 */
#include "content/PageWidgets.h"

#include <algorithm>

#include "content/UISprites.h"
#include "content/art/UIArt.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace chipfall {

namespace {
// The face of a button stands a little above the middle of its picture, over its darker lip.
constexpr float faceLift = 0.03f;
}  // namespace

// Objects made by the helpers here already have a RectTransform; adding one only when it is
// missing avoids a second.
RectTransform& RectOf(SceneObject& object) {
    if (RectTransform* rect = object.GetBehaviour<RectTransform>()) return *rect;
    return object.AddBehaviour<RectTransform>();
}

// The box hangs from one anchor point rather than spanning its parent, so sizeDelta is its plain
// size.
SceneObject& AddBox(SceneObject& parent, const std::string& name, const Place& place) {
    SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    RectTransform& rect = object.AddBehaviour<RectTransform>();
    rect.SetAnchors(place.anchor);
    rect.pivot = place.pivot;
    rect.sizeDelta = place.size;
    rect.anchoredPosition = place.position;
    return object;
}

// The margins are insets in the order left, bottom, right, top. Negative ones reach beyond the
// parent, which is how the level map's meadow gets past the safe area.
SceneObject& AddStretched(SceneObject& parent, const std::string& name, float left, float bottom, float right,
                          float top) {
    SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    object.AddBehaviour<RectTransform>().Stretch(left, bottom, right, top);
    return object;
}

UIImage& AddPicture(SceneObject& parent, const std::string& name, const std::string& sprite, const Place& place,
                    Color colour) {
    UIImage& image = AddBox(parent, name, place).AddBehaviour<UIImage>();
    image.sprite = sprite;
    image.color = colour;
    // Pictures are decoration: presses go through them to the button or the shade below.
    image.raycastTarget = false;
    return image;
}

// The border measures the corner within the picture, and cornerUnits how large that corner is
// drawn on the page. Half the height of the box as cornerUnits gives fully rounded ends.
UIImage& SliceInto(UIImage& image, float border, float cornerUnits) {
    image.type = UIImage::Type::Sliced;
    image.sliceBorder = border;
    image.sliceSize = cornerUnits;
    return image;
}

UIText& AddLabel(SceneObject& parent, const std::string& name, std::string_view text, const Place& place,
                 const TextStyle& style) {
    UIText& label = AddBox(parent, name, place).AddBehaviour<UIText>();
    // The view is copied into the label's own string, so callers may pass text that does not live
    // on.
    label.text = std::string(text);
    label.fontSize = style.size;
    label.color = style.colour;
    label.bold = style.bold;
    label.shadow = style.shadow;
    label.wrap = style.wrap;
    return label;
}

UIButton& AddButton(SceneObject& parent, const std::string& name, const ButtonLook& look, const Place& place,
                    std::function<void()> onClick) {
    SceneObject& object = AddBox(parent, name, place);
    UIImage& face = object.AddBehaviour<UIImage>();
    face.sprite = ButtonSprite(look.colour);
    SliceInto(face, buttonSliceBorder, place.size.y / 2);
    UIButton& button = object.AddBehaviour<UIButton>();
    // May be empty: the level popup passes {} and sets onClick once its StarLevelButton exists.
    button.onClick = std::move(onClick);

    const float height = place.size.y;
    const float lift = height * faceLift;
    const float iconSide = height * 0.56f;
    const bool both = !look.icon.empty() && !look.caption.empty();
    if (!look.icon.empty()) {
        // Alone it sits in the middle; beside a caption, at the round left end.
        const Vector2 anchor = both ? Vector2{0, 0.5f} : Vector2{0.5f, 0.5f};
        const Vector2 position = both ? Vector2{height * 0.56f, lift} : Vector2{0, lift};
        AddPicture(object, "Icon", IconSprite(look.icon), {anchor, {iconSide, iconSide}, position});
    }
    if (!look.caption.empty()) {
        // Beside an icon the text starts clear of it. The icon's centre is at 0.56 of the height
        // and half its side is 0.28, so it ends at 0.84; the caption begins at 0.95.
        const float left = both ? height * 0.95f : height * 0.3f;
        const float right = height * 0.35f;
        // Twice the lift at the bottom and nothing at the top raises the middle of the caption by
        // one lift, level with the icon.
        SceneObject& caption = AddStretched(object, "Caption", left, lift * 2, right, 0);
        UIText& text = caption.AddBehaviour<UIText>();
        text.text = std::string(look.caption);
        text.fontSize = look.captionSize;
        text.color = palette::light;
        text.bold = true;
        text.shadow = true;
    }
    return button;
}

SceneObject& AddDim(SceneObject& panel) {
    SceneObject& dim = panel.GetScene().CreateObject(dimPart, &panel);
    RectTransform& rect = dim.AddBehaviour<RectTransform>();
    rect.Stretch();
    // Lets the shade cover the whole screen, also under a notch, while the body keeps to the safe
    // area.
    rect.ignoreSafeArea = true;
    // Catches every press that misses the popup: nothing behind a popup can be touched.
    dim.AddBehaviour<UIImage>().color = palette::dim;
    return dim;
}

// FindLevelGrid looks the body up by this name, so pages have to create it here rather than under
// a name of their own.
SceneObject& AddBody(SceneObject& panel) {
    return AddStretched(panel, bodyPart);
}

SceneObject& AddCard(SceneObject& body, Vector2 size, std::string_view title, UIText** titleText,
                     Vector2 position) {
    SceneObject& card = AddBox(body, "Card", {{0.5f, 0.5f}, size, position});
    UIImage& face = card.AddBehaviour<UIImage>();
    face.sprite = cardSprite;
    SliceInto(face, cardSliceBorder, cardCorner);

    // The ribbon takes 74% of the card's width but at most 700: a card 900 wide gets 666, and from
    // about 946 on the cap applies.
    const Vector2 ribbonSize{std::min(size.x * 0.74f, 700.0f), 150};
    SceneObject& ribbon = AddBox(card, "Ribbon", {{0.5f, 1}, ribbonSize, {0, -12}});
    UIImage& band = ribbon.AddBehaviour<UIImage>();
    band.sprite = ButtonSprite("purple");
    band.raycastTarget = false;
    SliceInto(band, buttonSliceBorder, ribbonSize.y / 2);
    // The same lift as on a button: a bottom margin of 150 * 0.03 * 2 = 9 raises the title by 4.5.
    SceneObject& text = AddStretched(ribbon, "Title", 40, ribbonSize.y * faceLift * 2, 40, 0);
    UIText& label = text.AddBehaviour<UIText>();
    label.text = std::string(title);
    label.fontSize = 66;
    label.bold = true;
    label.shadow = true;
    label.color = palette::light;
    // Optional, for callers that change the title later: the level popup attaches its LevelCounter
    // to this label.
    if (titleText) *titleText = &label;
    return card;
}

}  // namespace chipfall
