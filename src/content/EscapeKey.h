// What the Esc key does on the game's pages, for the window: it presses the page's own way back —
// the pause button on the board, resume on the pause page, close on a level's popup — and on the
// level list leaves the game. On an offer or a result the page waits for its own buttons.
// PlayCommand binds it to the window's key.
#pragma once

namespace chipfall {

class UIServer;

// Acts on the page shown now; tells whether the game should quit.
bool EscapeKey(UIServer& pages);

}  // namespace chipfall
