#include "chips/CrossBomb.h"

#include "chips/Chip.h"
#include "platform/SceneObject.h"

namespace chipfall {

void CrossBomb::Awake() {
    chip = Object().GetBehaviour<Chip>();
    if (chip) chip->chipType = "CrossBomb";
}

}  // namespace chipfall
