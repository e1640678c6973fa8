/*
 * Sets the active state child by child; deeper descendants are not touched directly, and an object
 * without children is left as it is.
 */
#include "boosters/ChildrenMask.h"

#include "platform/SceneObject.h"

namespace chipfall {

void ChildrenMask::SetVisible(bool visible) {
    SceneObject& object = Object();
    for (size_t i = 0; i < object.GetChildCount(); ++i) object.GetChild(i).SetActive(visible);
}

}  // namespace chipfall
