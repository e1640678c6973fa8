/*
 * Registers buttons in the shared map `all` under their sibling index, which also becomes the
 * level number, object name and label. A click, or PlayLevel with a number, leads to LoadLevel,
 * which makes this button's profile current and requests the popup. Lock state comes from the
 * LevelButtonLocker on the same object.
 */
#include "screens/LevelButton.h"

#include <stdexcept>
#include <string>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIScrollView.h"
#include "platform/UIText.h"
#include "screens/CPanel.h"
#include "screens/LevelButtonLocker.h"
#include "screens/UIServer.h"

namespace chipfall {

void LevelButton::Awake() {
    const int number = GetNumber();
    // An existing entry is left untouched, so a duplicate number is detected here instead of
    // replacing the first button.
    const auto [at, added] = all.try_emplace(number, this);
    if (!added) {
        throw std::logic_error("LevelButton: two level buttons stand at place " + std::to_string(number) +
                               " among their siblings; keep every level button under one parent");
    }
    // Remembered because the sibling index may differ by the time OnDestroy looks for the entry.
    registeredAs_ = number;
    locker = Object().GetBehaviour<LevelButtonLocker>();
    profile.level = number;
    if (UIButton* control = Object().GetBehaviour<UIButton>()) control->onClick = [this] { OnClick(); };
    Object().SetName(std::to_string(number));
    label = Object().GetBehaviourInChildren<UIText>(true);
    if (label) label->text = Object().GetName();
}

void LevelButton::OnDestroy() {
    const auto at = all.find(registeredAs_);
    // Erases the entry only if it is this button's own, not one held by another button under the
    // same number.
    if (at != all.end() && at->second == this) all.erase(at);
}

int LevelButton::GetNumber() const {
    return static_cast<int>(Object().GetSiblingIndex());
}

void LevelButton::OnClick() {
    if (CPanel::uiAnimation > 0) return;
    LoadLevel();
}

void LevelButton::LoadLevel() {
    // Set before the request so the popup finds the level when it is shown. The pointer refers
    // into this button, not to a copy.
    LevelProfile::main = &profile;
    // Also called by next level and restart from the session's routines: waits for the clips
    // rather than being dropped by them.
    if (UIServer::main) UIServer::main->RequestPage("LevelSelectedPopup");
}

bool LevelButton::IsLocked() const {
    // The locker may be added to the object after the button was created.
    const LevelButtonLocker* own = locker ? locker.Get() : Object().GetBehaviour<LevelButtonLocker>();
    // A button without a locker counts as open.
    return own && own->IsLocked();
}

// Goes through OnClick, so the call is dropped while a panel clip plays; an unknown number does
// nothing.
void LevelButton::PlayLevel(int level) {
    const auto at = all.find(level);
    if (at != all.end()) at->second->OnClick();
}

void LevelButton::ShowItIfItCurrentLevel() {
    if (IsLocked()) return;
    const auto next = all.find(GetNumber() + 1);
    // Scrolls only for an open level followed by a locked one; the last level has no next button
    // and leaves the view where it is.
    if (next == all.end() || !next->second->IsLocked()) return;
    UIScrollView* view = Object().GetBehaviourInParent<UIScrollView>();
    RectTransform* content = view ? view->GetContent() : nullptr;
    const RectTransform* rect = Object().GetBehaviour<RectTransform>();
    if (!content || !rect) return;
    const int screenHeight = GetEngine().GetInput().GetScreenHeight();
    // On a screen 1920 high with the button's centre at 600, the shift is 960 - 600 = 360 pixels;
    // at 1.5 pixels per unit the content moves up 240.
    const float shift = float(screenHeight / 2) - rect->GetScreenRect().Center().y;
    // The shift is in screen pixels; the content moves in its own canvas units.
    const float pixelsPerUnit = content->PixelsPerUnit().y;
    // Also rejects NaN, and keeps the division below from using zero.
    if (!(pixelsPerUnit > 0)) return;
    Vector2 position = content->anchoredPosition;
    position.y += shift / pixelsPerUnit;
    content->anchoredPosition = position;
    view->velocity = {0, 10};
}

}  // namespace chipfall
