/*
 * Keeps one count shared by all markers and passes its zero state to the page server.
 */
#include "screens/GamePauseObject.h"

#include "screens/UIServer.h"

namespace chipfall {

void GamePauseObject::OnEnable() {
    // Counted before PauseUpdate, which reads the total.
    ++activeObjectsCount;
    PauseUpdate();
}

void GamePauseObject::OnDisable() {
    --activeObjectsCount;
    PauseUpdate();
}

void GamePauseObject::PauseUpdate() {
    if (UIServer::main) UIServer::main->SetPause(activeObjectsCount == 0);
}

}  // namespace chipfall
