/*
 * Connects the control's click to a handler that checks the inventory balance, then sends the
 * message or shows the page. With a balance of zero, or no page server for a page button, the
 * click has no effect.
 */
#include "boosters/BoosterButton.h"

#include "platform/Engine.h"
#include "platform/ItemInventory.h"
#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "screens/UIServer.h"

namespace chipfall {

void BoosterButton::Awake() {
    button = Object().GetBehaviour<UIButton>();
    if (UIButton* control = button.Get()) control->onClick = [this] { OnClick(); };
}

void BoosterButton::OnClick() {
    if (GetEngine().GetInventory().GetBalance(boosterItemId) <= 0) return;
    switch (type) {
        case BoosterButtonType::Message:
            Object().SendMessage(value);
            break;
        case BoosterButtonType::Page:
            if (UIServer* server = UIServer::main) server->ShowPage(value);
            break;
    }
}

}  // namespace chipfall
