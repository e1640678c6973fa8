#include "platform/UIWidget.h"

#include "platform/RectTransform.h"
#include "platform/SceneObject.h"

namespace chipfall {

RectTransform* UIWidget::GetRect() const {
    if (!rect_) rect_ = Object().GetBehaviour<RectTransform>();
    return rect_.Get();
}

bool UIWidget::IsInteractableInHierarchy() const {
    // What the layout's flag says, read off the chain of rects without laying them out: every
    // button asks each frame.
    const RectTransform* rect = GetRect();
    if (!rect) return false;
    for (; rect; rect = rect->GetParentRect()) {
        if (!rect->interactable) return false;
    }
    return true;
}

}  // namespace chipfall
