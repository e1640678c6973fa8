// What every booster action shares: the item ids it takes, taking one item and saving the count
// at once, and the wait for a board that has been idle a moment before it acts.
#pragma once

#include <string_view>

#include "platform/Routine.h"

namespace chipfall {

class Engine;

namespace booster_items {
inline constexpr std::string_view cut = "cut";
inline constexpr std::string_view finger = "finger";
inline constexpr std::string_view switchSwap = "switch";
inline constexpr std::string_view freeBombs = "freebombs";
inline constexpr std::string_view shake = "shake";
}  // namespace booster_items

// Takes one item of `itemId` and writes the store to disk before returning, so a game killed a
// moment later still has the lower count. False, with nothing taken, when none is left.
bool TakeBoosterItem(Engine& engine, std::string_view itemId);

// Until the board has been idle (SessionAssistant::CanIWait) for more than a tenth of a second of
// unscaled time. Without a session it never ends.
Routine WaitForIdleBoard();

class Chip;

// Makes a bomb a booster has just made stand out: a burst of sparks ("BoosterSpark") and the bomb
// popping up from small to its size. The pop runs on the session controller and leaves the bomb at
// its own size however it ends.
void ShowBombBirth(Chip& bomb);

// The name of the message the free-bombs and shake buttons send to their own object.
inline constexpr std::string_view activateMessage = "BoosterActivate";

// Sets a class-wide `busy` flag for as long as it lives, so that a stopped routine never leaves
// its booster locked.
class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace chipfall
