#include "screens/StarLevelButton.h"

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "obstacles/Weed.h"
#include "screens/CPanel.h"
#include "screens/FieldCamera.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {
void StartSession(const LevelProfile& /*level*/) {
    SessionAssistant& session = *SessionAssistant::main;
    session.StartRoutine(session.FindingSolutionsRoutine());
    session.StartRoutine(Weed::IllnessRoutine());
}
}  // namespace

void StarLevelButton::OnClick() {
    if (CPanel::uiAnimation > 0) return;
    FieldAssistant::main->CreateField();
    StartSession(*LevelProfile::main);
    if (FieldCamera::main) FieldCamera::main->ShowField();
    if (UIServer::main) UIServer::main->ShowPage("Field");
}

}  // namespace chipfall
