#include <cmath>
#include <optional>
#include <string>

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/Utils.h"
#include "chips/Chip.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {

std::string SlotName(int x, int y) {
    return "Slot_" + std::to_string(x) + "x" + std::to_string(y);
}

SlotForChip* HolderAt(const Scene& scene, int x, int y) {
    SceneObject* object = scene.Find(SlotName(x, y));
    return object ? object->GetBehaviour<SlotForChip>() : nullptr;
}

// Scores, crushes and hits what lies under one matched chip. The neighbour damage is left out for
// a chip in a blocker's cell: there the blocker takes the hit through DestroyChip instead.
void CrushMatched(Chip& chip, Slot& slot, float factor) {
    FieldAssistant& board = *FieldAssistant::main;
    chip.SetScore(factor);
    if (!slot.GetBlock()) board.BlockCrush(slot.x, slot.y, true);
    chip.DestroyChip();
    board.JellyCrush(slot.x, slot.y);
}

// The resolution of `s` took none of its chips out of play when its origin still analyses exactly
// as before: every chip it counted is still there and matchable (each shielded by a blocker, or
// not destroyable).
bool NothingCrushed(const Scene& scene, const SessionAssistant::Solution& s) {
    SlotForChip* holder = HolderAt(scene, s.x, s.y);
    if (!holder) return false;
    const auto again = holder->MatchAnaliz();
    return again && *again == s;
}

// Each cell's solution, cells in the order x, then y.
template <class Visit>
void VisitSolutions(Visit&& visit) {
    const FieldAssistant* board = FieldAssistant::main;
    // The cells of a removed board are gone once the frame of its removal has ended.
    if (!board || !board->slotFolder) return;
    const int width = FieldAssistant::width();
    const int height = FieldAssistant::height();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const Slot* slot = board->GetSlot(x, y);
            if (!slot || !slot->slotForChip) continue;
            if (auto solution = slot->slotForChip->MatchAnaliz()) visit(*solution);
        }
    }
}

}  // namespace

std::vector<SessionAssistant::Solution> SessionAssistant::FindSolutions() const {
    std::vector<Solution> found;
    VisitSolutions([&](const Solution& solution) { found.push_back(solution); });
    return found;
}

void SessionAssistant::MatchSolution(const Solution& s) {
    ++eventCount;
    FieldAssistant& board = *FieldAssistant::main;
    const Scene& scene = GetScene();
    SlotForChip* originHolder = HolderAt(scene, s.x, s.y);
    Chip* o = originHolder ? originHolder->GetChip() : nullptr;
    if (!o || !o->IsMatcheble()) return;

    const float factor = std::ldexp(1.0f, s.count - 3) / static_cast<float>(s.count);
    const int width = FieldAssistant::width();
    const int height = FieldAssistant::height();
    int best = -1;
    int bestX = -1;
    int bestY = -1;

    // The board is walked afresh rather than by the stored run lengths; unlike the analysis, a
    // cell object without a Slot is stepped over.
    auto walk = [&](int dx, int dy) {
        for (int i = s.x + dx, j = s.y + dy; i >= 0 && i < width && j >= 0 && j < height; i += dx, j += dy) {
            SceneObject* object = scene.Find(SlotName(i, j));
            if (!object) return;
            Slot* slot = object->GetBehaviour<Slot>();
            if (!slot) continue;
            Chip* k = slot->GetChip();
            if (!k || k->id != o->id || !k->IsMatcheble()) return;
            if (k->movementID > best) {
                best = k->movementID;
                bestX = i;
                bestY = j;
            }
            CrushMatched(*k, *slot, factor);
        }
    };
    if (s.h) {
        walk(1, 0);
        walk(-1, 0);
    }
    if (s.v) {
        walk(0, 1);
        walk(0, -1);
    }

    // The bomb goes where a chip moved most recently; the origin needs a strictly higher id.
    const bool originLast = o->movementID > best;
    const int bombX = originLast ? s.x : bestX;
    const int bombY = originLast ? s.y : bestY;
    CrushMatched(*o, *originHolder->slot, factor);

    if (s.count < 4) return;
    Slot* bombSlot = board.GetSlot(bombX, bombY);
    if (!bombSlot) return;
    const Vector3 position = bombSlot->Object().GetPosition();
    if (s.h && s.v) {
        board.GetNewCrossBomb(bombX, bombY, position, s.id);
    } else if (s.count >= 5) {
        board.GetNewColorBomb(bombX, bombY, position, s.id);
    } else {
        board.GetNewBomb(bombX, bombY, position, s.id);
    }
}

Routine SessionAssistant::FindingSolutionsRoutine() {
    while (true) {
        if (!isPlaying) {
            co_await NextFrame();
            continue;
        }
        // The first of the richest solutions, found without making the list of them all.
        std::optional<Solution> richest;
        VisitSolutions([&](const Solution& s) {
            if (!richest || s.potencial > richest->potencial) richest = s;
        });
        if (!richest) {
            co_await Utils::WaitFor([this] { return CanIMatch(); }, 0.1f);
            continue;
        }
        const Solution chosen = *richest;
        MatchSolution(chosen);
        // The loop goes straight on in the same frame because a resolution normally takes its
        // chips out of play. When every chip of the match survived it (each shielded by a blocker,
        // such as a crushed branch that stays until the end of the frame, or not destroyable),
        // looking again at once would find the same match for ever and the frame would never end;
        // the board gets its quiet moment first, as when nothing is left to match.
        if (NothingCrushed(GetScene(), chosen)) co_await Utils::WaitFor([this] { return CanIMatch(); }, 0.1f);
    }
}

}  // namespace chipfall
