/*
 * Turns the popup's start click into a running level, going from board to session to view.
 */
#include "screens/StarLevelButton.h"

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "screens/CPanel.h"
#include "screens/FieldCamera.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void StarLevelButton::OnClick() {
    // A click during a panel clip is dropped, not kept for later.
    if (CPanel::uiAnimation > 0) return;
    // The board, session and level must exist by now; the camera and the page server may be
    // absent.
    FieldAssistant::main->CreateField();
    SessionAssistant::main->StartSession(LevelProfile::main->target, LevelProfile::main->limitation);
    if (FieldCamera::main) FieldCamera::main->ShowField();
    if (UIServer::main) UIServer::main->ShowPage("Field");
}

}  // namespace chipfall
