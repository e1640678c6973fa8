// SessionAssistant: the referee of one level. It keeps the level's state (busy counters, event
// counter, movement ids, score, goal counters, limits) and the gates through which every moving
// part of the board asks whether it may animate, match, fall or wait. Reached as `main`.
#pragma once

#include <array>
#include <vector>

#include "platform/Behaviour.h"

namespace chipfall {

class SessionAssistant : public BehaviourOf<SessionAssistant> {
public:
    // One analysed match around an origin cell.
    struct Solution {
        int count = 0;
        int potencial = 0;
        int id = 0;
        int x = 0;
        int y = 0;
        bool v = false;
        bool h = false;
        int posV = 0;
        int negV = 0;
        int posH = 0;
        int negH = 0;

        bool operator==(const Solution&) const = default;
    };

    static inline SessionAssistant* main = nullptr;
    static constexpr int scoreC = 10;

    std::vector<Solution> solutions;
    int animate = 0;
    int matching = 0;
    int gravity = 0;
    int lastMovementId = 0;
    int movesCount = 0;
    int swapEvent = 0;
    std::array<int, 6> countOfEachTargetCount{};
    float timeLeft = 0;
    int eventCount = 0;
    int score = 0;
    std::array<int, 6> colorMask{};
    int targetSugarDropsCount = 0;
    bool isPlaying = true;
    bool outOfLimit = false;
    bool reachedTheTarget = false;
    int creatingSugarTask = 0;
    bool firstChipGeneration = true;
    bool targetRoutineIsOver = false;
    bool limitationRoutineIsOver = false;
    bool wait = false;

    // Prepares `main` for a new level from `LevelProfile::main`.
    static void Reset();

    int GetMovementID();
    void EventCounter();
    void AddSolution(const Solution& s);
    int GetMovesCount() const { return movesCount; }

    bool CanIAnimate() const { return gravity == 0 && matching == 0; }
    bool CanIMatch() const { return animate == 0 && gravity == 0; }
    // A fall already under way goes on while swaps or matches run; a new one waits for them.
    bool CanIGravity() const { return (animate == 0 && matching == 0) || gravity > 0; }
    bool CanIWait() const { return animate == 0 && matching == 0 && gravity == 0; }

    // Every match on the board: the analysis of each chip holder, column by column from the left
    // and each column from the bottom, keeping the cells that lie on a run of three or more.
    std::vector<Solution> FindSolutions() const;
    // Resolves one match on the current board as one board event: scores and destroys its chips,
    // hits the jelly and blockers under and beside them, and leaves a bomb for four chips or more.
    void MatchSolution(const Solution& s);
    // The resolution loop of a level: resolves the richest match first until none is left, then
    // waits for a quiet board. It never ends by itself; stopping the session's routines ends it.
    Routine FindingSolutionsRoutine();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace chipfall
