#include <string>
#include <utility>
#include <vector>

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/Utils.h"
#include "chips/Chip.h"
#include "platform/Engine.h"
#include "platform/OverlaySink.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "session/AnimationAssistant.h"
#include "session/MoveSearch.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {

// A gather or a spread takes a third of a second of unscaled time.
constexpr float glideSpeed = 3;
// The passes a shuffle tries (0 to this one) before it gives the level up.
constexpr int lastPass = 150;
// Quiet seconds before a hint, and before the board is checked for a move.
constexpr float hintDelay = 5;
constexpr float shuffleDelay = 1;

Chip* ChipOfCell(const Scene& scene, int x, int y) {
    SceneObject* object = scene.Find("Slot_" + std::to_string(x) + "x" + std::to_string(y));
    Slot* slot = object ? object->GetBehaviour<Slot>() : nullptr;
    return slot ? slot->GetChip() : nullptr;
}

void FlashCell(const Scene& scene, int x, int y, int event) {
    if (Chip* chip = ChipOfCell(scene, x, y)) chip->Flashing(event);
}

// One exchange pass: each holder's chip with the chip of a random earlier holder. Sugar drops stay
// where they are, and the animator refuses cells with a blocker.
void ExchangeChips(const std::vector<SlotForChip*>& holders, Random& random) {
    AnimationAssistant* animator = AnimationAssistant::main;
    for (size_t k = 0; k < holders.size(); ++k) {
        const size_t j = static_cast<size_t>(random.Range(0, static_cast<int>(k) - 1));
        Chip* a = holders[k]->GetChip();
        Chip* b = holders[j]->GetChip();
        if (!a || !b || a->chipType == "SugarChip" || b->chipType == "SugarChip") continue;
        if (animator) animator->SwapTwoItemNow(a, b);
    }
}

}  // namespace

// The cells of a board being shuffled, each with its place before the shuffle. However the shuffle
// ends (spread out as planned, stopped from outside half-way, or with the level over meanwhile) it
// leaves through this hold, which puts every cell back on its place and the level back in play.
// Two exceptions: a board that is gone (removed, or replaced by a new level's) is not touched at
// all, and play stays off once the level is over. A shuffle that gave the level up keeps the
// board gathered for the end of the level to take away.
class SessionAssistant::ShuffleHold {
public:
    ShuffleHold(SessionAssistant& session, const FieldAssistant& builder)
        : session_(session), root_(builder.slotFolder) {
        session.shuffling_ = true;
        for (int x = 0; x < builder.field->width; ++x) {
            for (int y = 0; y < builder.field->height; ++y) {
                if (Slot* slot = builder.GetSlot(x, y))
                    cells_.push_back({slot, slot->Object().GetPosition()});
            }
        }
    }
    ShuffleHold(const ShuffleHold&) = delete;
    ShuffleHold& operator=(const ShuffleHold&) = delete;

    ~ShuffleHold() {
        SessionAssistant* session = session_.Get();
        if (session) session->shuffling_ = false;
        if (keepGathered_ || !BoardStands()) return;
        for (const Cell& cell : cells_) {
            if (Slot* slot = cell.slot.Get()) slot->Object().SetPosition(cell.place);
        }
        if (session && !session->LevelOver()) session->isPlaying = true;
    }

    // The shuffled board is still the one in play, so none of its cells has been freed.
    bool BoardStands() const {
        const SceneObject* root = root_.Get();
        return root && !root->IsDestroying() && FieldAssistant::main &&
               FieldAssistant::main->slotFolder.Get() == root;
    }

    // Every cell at fraction t of its way between its place and the centre of the world.
    void Glide(float t, bool outwards) const {
        const float f = t < 0 ? 0 : (t > 1 ? 1 : t);
        for (const Cell& cell : cells_) {
            Slot* slot = cell.slot.Get();
            if (!slot) continue;
            slot->Object().SetPosition(outwards ? Vector3::Lerp(Vector3{}, cell.place, f)
                                                : Vector3::Lerp(cell.place, Vector3{}, f));
        }
    }

    // The chip holders in board order, column by column from the left, each from the bottom.
    std::vector<SlotForChip*> Holders() const {
        std::vector<SlotForChip*> holders;
        holders.reserve(cells_.size());
        for (const Cell& cell : cells_) {
            Slot* slot = cell.slot.Get();
            if (slot && slot->slotForChip) holders.push_back(slot->slotForChip);
        }
        return holders;
    }

    void KeepGathered() { keepGathered_ = true; }

private:
    struct Cell {
        Ref<Slot> slot;
        Vector3 place;
    };

    Ref<SessionAssistant> session_;
    Ref<SceneObject> root_;
    std::vector<Cell> cells_;
    bool keepGathered_ = false;
};

std::vector<SessionAssistant::Move> SessionAssistant::FindMoves() {
    const FieldAssistant* builder = SearchableBoard();
    if (!builder) return {};
    if (std::optional<std::vector<Move>> moves = SearchMoves(*builder)) return std::move(*moves);
    return FindMovesReference();
}

void SessionAssistant::ShowHint() {
    if (!isPlaying) return;
    const std::vector<Move> moves = FindMoves();
    GetEngine().GetOverlay().Publish("Session", "Moves count", static_cast<int>(moves.size()));
    if (moves.empty()) return;
    const Move& move = moves[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(moves.size())))];
    // Two bombs side by side make no line to show.
    if (!move.solution) return;
    const Solution& s = *move.solution;
    const int event = eventCount;
    const Scene& scene = GetScene();
    // The rest of the future line, and the chip that has to move into it: the origin is where
    // that chip would land.
    if (s.h) {
        for (int i = s.x - s.negH; i <= s.x + s.posH; ++i) {
            if (i != s.x) FlashCell(scene, i, s.y, event);
        }
    }
    if (s.v) {
        for (int j = s.y - s.negV; j <= s.y + s.posV; ++j) {
            if (j != s.y) FlashCell(scene, s.x, j, event);
        }
    }
    if (move.fromX != s.x || move.fromY != s.y) FlashCell(scene, move.fromX, move.fromY, event);
    if (move.toX != s.x || move.toY != s.y) FlashCell(scene, move.toX, move.toY, event);
}

Routine SessionAssistant::Shuffle(bool f) {
    if (LevelOver()) co_return;
    std::vector<Move> moves = FindMoves();
    if ((!f && !moves.empty()) || !isPlaying) co_return;
    const FieldAssistant* builder = SearchableBoard();
    if (!builder) co_return;
    isPlaying = false;
    ShuffleHold hold(*this, *builder);

    for (float t = 0; t < 1;) {
        t += glideSpeed * GetTime().GetUnscaledDeltaTime();
        hold.Glide(t, false);
        co_await NextFrame();
        if (!hold.BoardStands()) co_return;
    }

    std::vector<Solution> ready = FindSolutions();
    // Only a board with a move and no ready match is handed back, so that no chip vanishes the
    // moment the board is spread out.
    for (int pass = 0; f || moves.empty() || !ready.empty();) {
        if (pass > lastPass) {
            // A board with a move can still be played, though a line stands ready on it (many
            // arrangements of a full board hold one): it is handed back and its lines go off as
            // they would after any move, rather than losing a level that can go on.
            if (!moves.empty()) break;
            lostByShuffle = true;
            hold.KeepGathered();
            co_return;
        }
        f = false;
        EventCounter();
        ExchangeChips(hold.Holders(), GetRandom());
        co_await NextFrame();
        if (!hold.BoardStands()) co_return;
        moves = FindMoves();
        ready = FindSolutions();
        ++pass;
        co_await NextFrame();
        if (!hold.BoardStands()) co_return;
        // The level ended meanwhile (its time ran out): the board is spread back, play stays off.
        if (LevelOver()) break;
    }

    for (float t = 0; t < 1;) {
        t += glideSpeed * GetTime().GetUnscaledDeltaTime();
        hold.Glide(t, true);
        co_await NextFrame();
        if (!hold.BoardStands()) co_return;
    }
}

Routine SessionAssistant::ShowingHintRoutine() {
    int hintOrder = 0;
    while (true) {
        co_await Utils::WaitFor([this] { return CanIWait(); }, hintDelay);
        // Once per board state: the hint stays until the next event.
        if (eventCount > hintOrder) {
            hintOrder = eventCount;
            ShowHint();
        }
    }
}

Routine SessionAssistant::ShuffleRoutine() {
    int shuffleOrder = 0;
    while (true) {
        co_await Utils::WaitFor([this] { return CanIWait(); }, shuffleDelay);
        if (eventCount > shuffleOrder && !LevelOver()) {
            shuffleOrder = eventCount;
            co_await Shuffle(false);
        }
    }
}

}  // namespace chipfall
