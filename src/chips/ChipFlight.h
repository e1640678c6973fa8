// The flight of a crushed chip off the board: thrown up, falling, spinning and growing. The plain
// chip and the sugar drop run it as the last part of their destruction, each with its own style.
#pragma once

#include "platform/Routine.h"

namespace chipfall {

class Chip;
class SceneObject;

struct FlightStyle {
    // Spin is drawn from [-spinRange, spinRange] degrees per second.
    float spinRange = 720;
    // Child renderers with a SetSortingLayer follow the chip to the front layer too.
    bool raiseChildLayers = true;
    // Whether the chip's object is removed once it has fallen below the board.
    bool destroyBelowBoard = true;
};

// Puts the chip's sprite, and with `children` the renderers of its parts that have a
// SetSortingLayer, on the front layer over the board ("Foreground").
void RaiseToFrontLayer(SceneObject& chip, bool children);

// Runs from the frame it is started in until the chip is below the board. An impulse the chip
// still carries adds to the throw and is used up.
Routine ChipFlight(Chip* chip, FlightStyle style);

}  // namespace chipfall
