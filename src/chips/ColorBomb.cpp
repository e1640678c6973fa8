#include "chips/ColorBomb.h"

#include "chips/Chip.h"
#include "platform/SceneObject.h"

namespace chipfall {

void ColorBomb::Awake() {
    chip = Object().GetBehaviour<Chip>();
    if (chip) chip->chipType = "ColorBomb";
}

}  // namespace chipfall
