#include "chips/SimpleBomb.h"

#include "chips/Chip.h"
#include "platform/SceneObject.h"

namespace chipfall {

void SimpleBomb::Awake() {
    chip = Object().GetBehaviour<Chip>();
    if (chip) chip->chipType = "SimpleBomb";
}

}  // namespace chipfall
