// DeveloperActions: the developer overlay's shortcuts for trying levels quickly — end the level now
// as won or lost, add items, unlock every level, show a hint. Each goes through the game's own
// path (the session's end of a level, the inventory, the map's locks), so what follows is what
// play would bring. The overlay's buttons call them; tests call them directly.
#pragma once

#include "content/GameScene.h"

namespace chipfall {

class Engine;

class DeveloperActions {
public:
    // How many of every item one press adds.
    static constexpr int itemsPerPress = 5;

    DeveloperActions(Engine& engine, const GameScene& game) : engine_(&engine), game_(game) {}

    // The level on the board ends as won (lost); false, with no change, unless one is being played
    // with its board's page shown (not behind the pause page or an offer).
    bool WinLevel();
    bool LoseLevel();
    bool CanEndLevel() const;
    // `itemsPerPress` more of every starting item, saved at once.
    void AddItems();
    // Every level of the map opens; the locks on the map show it at once.
    void UnlockLevels();
    // Flashes the chips of a move, as the hint after a quiet spell does; false when no level is
    // being played.
    bool ShowHint();
    bool CanShowHint() const;

private:
    bool BoardShown() const;

    Engine* engine_;
    GameScene game_;
};

}  // namespace chipfall
