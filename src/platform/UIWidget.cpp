#include "platform/UIWidget.h"

#include "platform/RectTransform.h"
#include "platform/SceneObject.h"

namespace chipfall {

RectTransform* UIWidget::GetRect() const {
    if (!rect_) rect_ = Object().GetBehaviour<RectTransform>();
    return rect_.Get();
}

bool UIWidget::IsInteractableInHierarchy() const {
    const RectTransform* rect = GetRect();
    return rect && rect->GetLayout().interactable;
}

}  // namespace chipfall
