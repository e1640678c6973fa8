// SessionAssistant: the referee of one level. It keeps the level's state (busy counters, event
// counter, movement ids, score, goal counters, limits) and the gates through which every moving
// part of the board asks whether it may animate, match, fall or wait. Reached as `main`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Behaviour.h"

namespace chipfall {

class AdvertisingFront;
class Chip;
enum class FieldTarget : int32_t;
enum class Limitation : int32_t;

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

    // Moves, hints and the shuffle (MovesHintsShuffle.cpp).
    // One candidate swap of two neighbouring cells, the left or lower cell first.
    struct Move {
        int fromX = 0;
        int fromY = 0;
        int toX = 0;
        int toY = 0;
        // The richer of the two matches the swap would make; none for two bombs side by side.
        std::optional<Solution> solution;
        // Both matches together; 0 when the swap makes none.
        int potencial = 0;

        bool operator==(const Move&) const = default;
    };

    // Set by a shuffle that found no playable board in its passes; the level is then lost.
    bool lostByShuffle = false;

    // Every swap that would make a match now, and every pair of bombs side by side: horizontal
    // pairs column by column, then vertical pairs. Empty without a board in play.
    std::vector<Move> FindMoves();
    // The same answer found by exchanging the chips of each pair on the board and analysing the
    // two cells; FindMoves gives exactly its list, far faster, and falls back on it while chips
    // are falling.
    std::vector<Move> FindMovesReference();
    // Exchanges the chips of the move's two cells in their holders and the chip grid, leaving them
    // where they stand on the screen; a second call restores the board.
    void AnalizSwap(const Move& move);
    // Flashes the chips of one random move until the next board event.
    void ShowHint();
    // Reshuffles the board when it has no move, or always with `f` (the shake). It gathers the
    // board into one point, exchanges chips until the board has a move and no ready match, and
    // spreads it out again; when no pass finds such a board the level is lost (`lostByShuffle`).
    // Run it on this controller. Stopped half-way from outside (StopAllRoutines), it puts the
    // cells back where they were and play back on, unless the board is gone or the level over.
    Routine Shuffle(bool f);
    bool IsShuffling() const { return shuffling_; }
    // A hint five quiet seconds after each new board state.
    Routine ShowingHintRoutine();
    // A shuffle one quiet second after each new board state that has no move.
    Routine ShuffleRoutine();

    // The level's life (SessionLifecycle.cpp, GoalsAndLimits.cpp): its start, its goal and limit,
    // the offer when the limit runs out, the end-of-level bonus, the result, and the commands of
    // the result pages.

    // Asked for full-screen adverts on a win and on an offer; none means no advert.
    AdvertisingFront* advertising = nullptr;

    // Called by the level start once the board is built: stops the earlier level's routines and
    // starts this one's, all on this controller.
    void StartSession(FieldTarget sessionType, Limitation limitationType);
    // Watches for the goal or the limit routine to finish, then ends the level as won or lost.
    Routine BaseSession();
    void ShowWinPopup();
    void ShowLosePopup();
    // Developer shortcuts: the level ends at once as won (or lost), through BaseSession as if its
    // goal had just been met (or its limit had run out), so the bonus, the stored result, the page
    // and the sounds follow as in play. Refused (false, no change) unless CanEndLevelNow.
    bool WinNow();
    bool LoseNow();
    // A level is on the board and not decided yet, and no offer waits for an answer.
    bool CanEndLevelNow() const;
    void PlayNextLevel();
    void RestartLevel();
    void Quit();

    Routine ScoreSession();
    Routine JellySession();
    Routine BlockSession();
    Routine ColorSession();
    Routine SugarDropSession();
    Routine MovesLimitation();
    Routine TimeLimitation();
    // The answers to the out-of-moves and out-of-time offers.
    void Continue();
    void AddExtraMoves();
    void AddExtraTime();
    // Every bomb on the board: colour bombs, then cross bombs, then simple bombs.
    std::vector<Chip*> FindPowerups() const;
    // The end-of-level bonus: the moves or seconds left become bombs, fired one at a time.
    Routine BurnLastMovesToPowerups();
    Routine CollapseAllPowerups();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    class ShuffleHold;

    // The goal or the limit is done with, or the shuffle gave up: no shuffle may start or go on.
    bool LevelOver() const { return targetRoutineIsOver || limitationRoutineIsOver || lostByShuffle; }

    bool shuffling_ = false;

    // The id of a routine this controller started; a copy of the controller has none of its own.
    struct OwnRoutine {
        RoutineId id = 0;
        OwnRoutine() = default;
        OwnRoutine(const OwnRoutine&) {}
        OwnRoutine& operator=(const OwnRoutine&) { return *this; }
    };

    // The level's goal is met by the board as it stands, whatever the goal routine has seen yet.
    bool GoalMet() const;
    Routine WaitQuietly(float seconds);
    void AskForAdverts();
    // The best score (only when higher) and completion of level `number`, saved at once.
    void StoreWin(int number);
    // Progress and item counts are written to disk as soon as they change.
    void SaveStore();
    Routine QuitRoutine();

    OwnRoutine goalRoutine_;
    OwnRoutine limitRoutine_;
};

}  // namespace chipfall
