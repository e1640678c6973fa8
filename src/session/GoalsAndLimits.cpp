#include <algorithm>
#include <cmath>

#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "chips/Chip.h"
#include "chips/ColorBomb.h"
#include "chips/CrossBomb.h"
#include "chips/SimpleBomb.h"
#include "obstacles/Block.h"
#include "obstacles/Jelly.h"
#include "platform/Engine.h"
#include "platform/ItemInventory.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"
#include "session/SessionScreens.h"

namespace chipfall {

namespace {

constexpr int extraMovesPerItem = 5;
constexpr float extraSecondsPerItem = 15;
constexpr int bonusBatch = 6;

// The cells of the current board, or none while there is no board.
template <class Visit>
void ForEachSlot(Visit visit) {
    const FieldAssistant* board = FieldAssistant::main;
    if (!board || !board->slotFolder) return;
    for (int x = 0; x < FieldAssistant::width(); ++x) {
        for (int y = 0; y < FieldAssistant::height(); ++y) {
            if (const Slot* slot = board->GetSlot(x, y)) visit(*slot);
        }
    }
}

// A jelly or block crushed this frame is still in its cell until the frame ends; it is gone already.
bool Present(const Behaviour* behaviour) {
    return behaviour && !behaviour->Object().IsDestroying();
}

bool AnyJelly() {
    bool found = false;
    ForEachSlot([&](const Slot& slot) { found = found || Present(slot.GetJelly()); });
    return found;
}

// Branches and weeds are blockers too, but only blocks are the goal of a block level.
bool AnyBlock() {
    bool found = false;
    ForEachSlot(
        [&](const Slot& slot) { found = found || Present(dynamic_cast<const Block*>(slot.GetBlock())); });
    return found;
}

bool NoColourLeft(const std::array<int, 6>& counts) {
    return std::none_of(counts.begin(), counts.end(), [](int count) { return count > 0; });
}

template <class Kind>
void AddBombs(const Scene& scene, std::vector<Chip*>& bombs) {
    for (Kind* kind : scene.FindBehaviours<Kind>()) {
        Chip* chip = kind->chip.Get();
        // A bomb already going off, or taken off the board this frame, cannot be fired again.
        if (chip && !chip->destroing && !chip->Object().IsDestroying()) bombs.push_back(chip);
    }
}

}  // namespace

using session_screens::RequestPage;

Routine SessionAssistant::WaitQuietly(float seconds) {
    return Utils::WaitFor([this] { return CanIWait(); }, seconds);
}

bool SessionAssistant::GoalMet() const {
    if (targetRoutineIsOver) return true;
    const LevelProfile* level = LevelProfile::main;
    if (!level) return false;
    switch (level->target) {
        case FieldTarget::Score:
            return score >= level->firstStarScore;
        case FieldTarget::Jelly:
            return !AnyJelly();
        case FieldTarget::Block:
            return !AnyBlock();
        case FieldTarget::Color:
            return NoColourLeft(countOfEachTargetCount);
        case FieldTarget::SugarDrop:
            return targetSugarDropsCount <= 0;
    }
    return false;
}

Routine SessionAssistant::ScoreSession() {
    reachedTheTarget = false;
    const int firstStar = LevelProfile::main->firstStarScore;
    const int thirdStar = LevelProfile::main->thirdStarScore;
    // A score level goes on to the third star; the first only decides a level the limit ends.
    while (!outOfLimit && score < thirdStar) {
        co_await WaitQuietly(1);
        if (score >= firstStar) reachedTheTarget = true;
    }
    targetRoutineIsOver = true;
}

Routine SessionAssistant::JellySession() {
    reachedTheTarget = false;
    while (true) {
        const bool cleared = !AnyJelly();
        if (outOfLimit || cleared) {
            if (cleared) reachedTheTarget = true;
            targetRoutineIsOver = true;
            co_return;
        }
        co_await WaitQuietly(1);
    }
}

Routine SessionAssistant::BlockSession() {
    reachedTheTarget = false;
    while (true) {
        const bool cleared = !AnyBlock();
        if (outOfLimit || cleared) {
            if (cleared) reachedTheTarget = true;
            targetRoutineIsOver = true;
            co_return;
        }
        co_await WaitQuietly(1);
    }
}

Routine SessionAssistant::ColorSession() {
    reachedTheTarget = false;
    // The level counts by its colour slots; the board has mapped each slot to a chip colour.
    const auto& wanted = *LevelProfile::main->countOfEachTargetCount;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const int colour = colorMask[i];
        if (colour >= 0 && colour < static_cast<int>(countOfEachTargetCount.size()))
            countOfEachTargetCount[static_cast<size_t>(colour)] = wanted[i];
    }
    bool noMoreTargets = false;
    while (!outOfLimit && !noMoreTargets) {
        noMoreTargets = NoColourLeft(countOfEachTargetCount);
        if (noMoreTargets) reachedTheTarget = true;
        co_await WaitQuietly(1);
    }
    targetRoutineIsOver = true;
}

Routine SessionAssistant::SugarDropSession() {
    const LevelProfile& level = *LevelProfile::main;
    const int total = level.targetSugarDropsCount;
    targetSugarDropsCount = total;
    int pending = total;
    float resource = 0;
    // The drops are spread over the limit: the next one is asked for once the share of the limit
    // left is at most 0.4 + 0.6 × pending ÷ total, so the first goes at once.
    while (pending > 0) {
        if (level.limitation == Limitation::Moves) {
            resource = static_cast<float>(movesCount) / static_cast<float>(level.moveCount);
        } else if (level.limitation == Limitation::Time) {
            resource = timeLeft / static_cast<float>(level.duraction);
        }
        if (resource <= static_cast<float>(pending) * 0.6f / static_cast<float>(total) + 0.4f) {
            --pending;
            ++creatingSugarTask;
        }
        co_await WaitQuietly(1);
    }
    // The limit is not looked at here: when it runs out first, the limit routine ends the level.
    while (targetSugarDropsCount > 0) co_await WaitQuietly(1);
    reachedTheTarget = true;
    targetRoutineIsOver = true;
}

Routine SessionAssistant::MovesLimitation() {
    outOfLimit = false;
    while (movesCount > 0) {
        do {
            co_await WaitSeconds(0.1f);
        } while (movesCount > 0);
        co_await WaitQuietly(1);
        // Moves given back while the last one settled (the switch booster) play on.
        if (movesCount > 0) continue;
        // The last move's cascade may have met the goal in the very frame this wait ended, before
        // the goal routine could say so: a level already won gets no offer.
        if (reachedTheTarget || GoalMet()) continue;
        AskForAdverts();
        RequestPage("NoMoreMoves");
        wait = true;
        while (wait) co_await WaitSeconds(0.5f);
    }
    co_await WaitQuietly(1);
    outOfLimit = true;
    limitationRoutineIsOver = true;
}

Routine SessionAssistant::TimeLimitation() {
    outOfLimit = false;
    // The clock stops once the goal routine is over.
    while (timeLeft > 0 && !targetRoutineIsOver) {
        timeLeft -= 0.1f;
        co_await WaitSeconds(0.1f);
        if (timeLeft > 0) continue;
        co_await WaitQuietly(1);
        if (timeLeft > 0) continue;
        if (reachedTheTarget || GoalMet()) continue;
        AskForAdverts();
        RequestPage("NoMoreTime");
        wait = true;
        while (wait) co_await WaitSeconds(0.5f);
    }
    co_await WaitQuietly(1);
    if (timeLeft <= 0) outOfLimit = true;
    limitationRoutineIsOver = true;
}

// The three answers act only while an offer waits, and close it before taking anything, so a
// second tap on the same offer takes nothing more.
void SessionAssistant::Continue() {
    if (!wait) return;
    wait = false;
    RequestPage("Field");
}

void SessionAssistant::AddExtraMoves() {
    if (!wait || !isPlaying) return;
    ItemInventory& items = GetEngine().GetInventory();
    if (items.GetBalance("move") <= 0) return;
    wait = false;
    items.Take("move", 1);
    SaveStore();
    movesCount += extraMovesPerItem;
    RequestPage("Field");
}

void SessionAssistant::AddExtraTime() {
    if (!wait || !isPlaying) return;
    ItemInventory& items = GetEngine().GetInventory();
    if (items.GetBalance("time") <= 0) return;
    wait = false;
    items.Take("time", 1);
    SaveStore();
    timeLeft += extraSecondsPerItem;
    RequestPage("Field");
}

std::vector<Chip*> SessionAssistant::FindPowerups() const {
    std::vector<Chip*> bombs;
    const Scene& scene = GetScene();
    AddBombs<ColorBomb>(scene, bombs);
    AddBombs<CrossBomb>(scene, bombs);
    AddBombs<SimpleBomb>(scene, bombs);
    return bombs;
}

Routine SessionAssistant::BurnLastMovesToPowerups() {
    co_await CollapseAllPowerups();
    const LevelProfile* level = LevelProfile::main;
    int newBombs = 0;
    if (level && level->limitation == Limitation::Time) newBombs = static_cast<int>(std::ceil(timeLeft));
    if (level && level->limitation == Limitation::Moves) newBombs = movesCount;
    while (newBombs > 0) {
        for (int batch = std::min(newBombs, bonusBatch); batch > 0; --batch) {
            --newBombs;
            // Both count down whatever the limit, so the display follows the bombs.
            timeLeft -= 1;
            --movesCount;
            const Powerup kind = GetRandom().Range(0, 2) == 0 ? Powerup::SimpleBomb : Powerup::CrossBomb;
            if (FieldAssistant* board = FieldAssistant::main) board->AddPowerup(kind);
            co_await WaitSeconds(0.1f);
        }
        co_await WaitSeconds(0.5f);
        co_await CollapseAllPowerups();
    }
}

Routine SessionAssistant::CollapseAllPowerups() {
    co_await WaitQuietly(0.1f);
    while (true) {
        const std::vector<Chip*> bombs = FindPowerups();
        if (bombs.empty()) break;
        EventCounter();
        bombs[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(bombs.size())))]->DestroyChip();
        co_await WaitQuietly(0.1f);
    }
    co_await WaitQuietly(0.1f);
}

}  // namespace chipfall
