// Effects that must move and vanish with the board hang under the board root "Slots". This is
// the one place that knows the root's name for them.
#pragma once

namespace chipfall {

class SceneObject;

// Makes `object` a child of "Slots", keeping its world position; nothing while there is no board.
void PlaceUnderBoard(SceneObject& object);

}  // namespace chipfall
