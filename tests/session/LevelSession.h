// LevelSession: a drawn level started as the level start does it — the board built, then the
// session's routines — for tests of goals, limits and the end of a level, which they follow by
// stepping the fixed clock and reading the session's flags, the store and the inventory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "board/Slot.h"
#include "chips/Chip.h"
#include "platform/ItemInventory.h"
#include "platform/PreferenceStore.h"
#include "screens/CPanel.h"
#include "screens/UIServer.h"
#include "support/GameBoard.h"

namespace chipfall::testing {

class LevelSession : public GameBoard {
public:
    static constexpr int number = 4;

    LevelSession() { engine.GetEngine().SetLog(nullptr); }

    // Builds the drawn level as level `number` (unless told otherwise) and starts its session at once, on the
    // first fill.
    void Start(std::string_view drawing, const std::function<void(LevelProfile&)>& configure = {}) {
        Build(drawing, 6, [&](LevelProfile& profile) {
            profile.level = number;
            if (configure) configure(profile);
        });
        Session().StartSession(level.target, level.limitation);
    }

    void Wait(double seconds) { engine.StepSeconds(seconds); }
    // Steps until the condition holds, at most `seconds`; tells whether it held.
    bool WaitFor(const std::function<bool()>& condition, double seconds) {
        return engine.StepUntil(condition, static_cast<int64_t>(seconds / engine.GetStep()) + 1);
    }
    // The level was decided and its board taken away: what the result page follows.
    bool Ended() const { return !game.session->isPlaying && !game.field->slotFolder; }
    bool WaitForEnd(double seconds = 60) {
        return WaitFor([this] { return Ended(); }, seconds);
    }
    // The limit has run out and the offer waits for an answer.
    bool WaitForOffer(double seconds = 5) {
        return WaitFor([this] { return game.session->wait; }, seconds);
    }

    // The page shown, or the one the game asked for while a clip still plays.
    std::string Page() const {
        const UIServer& server = *game.ui;
        return server.GetRequestedPage().empty() ? server.currentPage : server.GetRequestedPage();
    }
    // Steps until no panel clip plays: the result pages' commands wait for that.
    bool WaitForStillPages() {
        return WaitFor([] { return CPanel::uiAnimation == 0; }, 5);
    }

    PreferenceStore& Store() { return engine.GetEngine().GetPreferences(); }
    ItemInventory& Items() { return engine.GetEngine().GetInventory(); }
    int Stored(const std::string& key) { return Store().GetInt(key + std::to_string(level.level), 0); }

    Chip& ChipAt(int x, int y) {
        Chip* chip = Board().GetSlot(x, y)->GetChip();
        EXPECT_NE(chip, nullptr) << "no chip in cell (" << x << ", " << y << ")";
        return *chip;
    }
};

}  // namespace chipfall::testing
