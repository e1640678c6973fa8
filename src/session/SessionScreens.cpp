/*
 * Passes the session's screen requests on to the page server, field camera and level buttons,
 * skipping whichever is absent.
 */
#include "session/SessionScreens.h"

#include <string>

#include "screens/CPanel.h"
#include "screens/FieldCamera.h"
#include "screens/LevelButton.h"
#include "screens/UIServer.h"

namespace chipfall::session_screens {

void RequestPage(std::string_view page) {
    if (UIServer* server = UIServer::main) server->RequestPage(std::string(page));
}

void HideAllPages() {
    if (UIServer* server = UIServer::main) server->HideAll();
}

bool PanelClipPlaying() {
    return CPanel::uiAnimation > 0;
}

void HideField() {
    if (FieldCamera* camera = FieldCamera::main) camera->HideField();
}

Routine HideFieldAndWait() {
    // Without a camera the routine ends at once and the caller goes straight on.
    if (FieldCamera* camera = FieldCamera::main) co_await camera->HideFieldRoutine();
}

bool HasLevelButton(int number) {
    return LevelButton::all.contains(number);
}

void LoadLevelButton(int number) {
    const auto found = LevelButton::all.find(number);
    // After the last level, 12 say, a request for 13 finds no entry and loads nothing.
    if (found != LevelButton::all.end() && found->second) found->second->LoadLevel();
}

}  // namespace chipfall::session_screens
