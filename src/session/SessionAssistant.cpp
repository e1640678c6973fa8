/*
 * Registers the controller as `main` and resets its level state, taking the move and time limits
 * from the selected level. Awake must run before Reset, which throws without a controller or
 * level.
 */
#include "session/SessionAssistant.h"

#include <stdexcept>

#include "board/LevelProfile.h"

namespace chipfall {

void SessionAssistant::Awake() {
    main = this;
    solutions.clear();
    countOfEachTargetCount.fill(0);
    colorMask.fill(0);
}

void SessionAssistant::OnDestroy() {
    // Another controller may have taken over `main` since, and its registration must stay.
    if (main == this) main = nullptr;
}

void SessionAssistant::Reset() {
    if (!main) throw std::logic_error("SessionAssistant::Reset: no session controller exists yet");
    if (!LevelProfile::main)
        throw std::logic_error(
            "SessionAssistant::Reset: no level is selected (LevelProfile::main is not set)");
    SessionAssistant& session = *main;
    const LevelProfile& level = *LevelProfile::main;
    session.animate = 0;
    session.matching = 0;
    session.gravity = 0;
    session.lastMovementId = 0;
    session.movesCount = level.moveCount;
    session.swapEvent = 0;
    session.countOfEachTargetCount.fill(0);
    session.timeLeft = static_cast<float>(level.duraction);
    // The hint and shuffle routines compare this with marks that begin at 0, so neither acts
    // before the first event.
    session.eventCount = 0;
    session.score = 0;
    session.isPlaying = true;
    session.outOfLimit = false;
    session.reachedTheTarget = false;
    session.creatingSugarTask = 0;
    session.firstChipGeneration = true;
    session.targetRoutineIsOver = false;
    session.limitationRoutineIsOver = false;
    session.lostByShuffle = false;
}

int SessionAssistant::GetMovementID() {
    // Raised before it is returned, so the first id after a Reset is 1.
    return ++lastMovementId;
}

void SessionAssistant::EventCounter() {
    ++eventCount;
}

void SessionAssistant::AddSolution(const Solution& s) {
    solutions.push_back(s);
}

}  // namespace chipfall
