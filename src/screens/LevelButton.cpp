#include "screens/LevelButton.h"

#include <stdexcept>
#include <string>

#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "screens/CPanel.h"
#include "screens/UIServer.h"

namespace chipfall {

void LevelButton::Awake() {
    const int number = GetNumber();
    const auto [at, added] = all.try_emplace(number, this);
    if (!added) {
        throw std::logic_error("LevelButton: two level buttons stand at place " + std::to_string(number) +
                               " among their siblings; keep every level button under one parent");
    }
    registeredAs_ = number;
    profile.level = number;
    if (UIButton* control = Object().GetBehaviour<UIButton>()) control->onClick = [this] { OnClick(); };
    Object().SetName(std::to_string(number));
    if (UIText* label = Object().GetBehaviourInChildren<UIText>(true)) label->text = Object().GetName();
}

void LevelButton::OnDestroy() {
    const auto at = all.find(registeredAs_);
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
    LevelProfile::main = &profile;
    // Also called by next level and restart from the session's routines: waits for the clips
    // rather than being dropped by them.
    if (UIServer::main) UIServer::main->RequestPage("LevelSelectedPopup");
}

}  // namespace chipfall
