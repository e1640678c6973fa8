// Where the session meets the screens: the pages it asks for, the field camera's glide out and the
// level buttons of the map. The lifecycle, goals and limits call these; each does nothing when its
// part of the scene is missing, as a headless board without pages has none.
#pragma once

#include <string_view>

#include "platform/Routine.h"

namespace chipfall::session_screens {

// A page the session itself asks for (offers, results, the board, the level list).
void RequestPage(std::string_view page);
void HideAllPages();
// A panel clip is playing: the result pages' commands wait for the page to stand still.
bool PanelClipPlaying();
void HideField();
Routine HideFieldAndWait();
bool HasLevelButton(int number);
void LoadLevelButton(int number);

}  // namespace chipfall::session_screens
