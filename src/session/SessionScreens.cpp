#include "session/SessionScreens.h"

namespace chipfall::session_screens {

void RequestPage(std::string_view /*page*/) {}

void HideAllPages() {}

bool PanelClipPlaying() {
    return false;
}

void HideField() {}

Routine HideFieldAndWait() {
    co_return;
}

bool HasLevelButton(int /*number*/) {
    return false;
}

void LoadLevelButton(int /*number*/) {}

}  // namespace chipfall::session_screens
