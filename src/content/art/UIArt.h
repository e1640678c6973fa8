// Drawings of the pages' pictures: the rounded card every popup stands on, the dark plate of the
// board's readouts, glossy pill buttons in a few colours, stars (earned and still empty), the
// level map's discs, the padlock, a count badge and a soft glow. SpriteArt calls them.
//
// The card, plate and buttons are drawn to be nine-sliced: their corners lie inside the outer
// share of the picture that UIImage keeps unstretched (cardSliceBorder, buttonSliceBorder).
#pragma once

#include <optional>
#include <string_view>

#include "content/art/Canvas.h"

namespace chipfall {

// The share of the card's and the plate's picture kept at each edge when sliced.
constexpr float cardSliceBorder = 0.3f;
// Buttons are drawn as a disc, so slicing them through the middle makes a pill of any length.
constexpr float buttonSliceBorder = 0.5f;

enum class ButtonColour { Green, Blue, Orange, Pink, Purple, Grey };
// "green", "blue", "orange", "pink", "purple", "grey".
std::optional<ButtonColour> ButtonColourNamed(std::string_view name);

void DrawCard(Canvas& canvas);
void DrawPlate(Canvas& canvas);
void DrawButton(Canvas& canvas, ButtonColour colour);
void DrawEmptyStar(Canvas& canvas);
// The disc of a level on the map: a bright gem when open, a dull stone when locked.
void DrawLevelDisc(Canvas& canvas, bool locked);
void DrawLock(Canvas& canvas);
// A red disc with a white rim, for an item count on a button's corner.
void DrawBadge(Canvas& canvas);
// A warm light that fades to nothing at the picture's edge, behind earned stars.
void DrawGlow(Canvas& canvas);

}  // namespace chipfall
