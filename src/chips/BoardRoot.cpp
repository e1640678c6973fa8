/*
 * Looks the root up in the object's own scene and never parents the root to itself.
 */
#include "chips/BoardRoot.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace chipfall {

void PlaceUnderBoard(SceneObject& object) {
    if (SceneObject* root = object.GetScene().Find("Slots"); root && root != &object) object.SetParent(root);
}

}  // namespace chipfall
