#include <string>

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/Chip.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "session/MoveSearch.h"
#include "session/SessionAssistant.h"

namespace chipfall {

namespace {

Chip* ChipOfCell(const Scene& scene, int x, int y) {
    SceneObject* object = scene.Find("Slot_" + std::to_string(x) + "x" + std::to_string(y));
    Slot* slot = object ? object->GetBehaviour<Slot>() : nullptr;
    return slot ? slot->GetChip() : nullptr;
}

// The analysis of one cell of a pair, adding its match to the move; tells whether the cell's chip
// is of a special kind (an empty holder counts as a plain chip).
bool AnalyseCell(const FieldAssistant& builder, int x, int y, bool second, SessionAssistant::Move& move) {
    const Slot* slot = builder.GetSlot(x, y);
    const SlotForChip* holder = slot ? slot->slotForChip : nullptr;
    const Chip* chip = holder ? holder->GetChip() : nullptr;
    const bool special = chip && chip->chipType != "SimpleChip";
    if (!holder) return special;
    if (std::optional<SessionAssistant::Solution> s = holder->MatchAnaliz()) {
        if (!second || !move.solution || move.potencial < s->potencial) move.solution = s;
        move.potencial += s->potencial;
    }
    return special;
}

// The pair rules, read from the board description alone.
bool Pairable(const Field& field, int ax, int ay, int bx, int by, bool wall) {
    if (!field.slots(ax, ay) || !field.slots(bx, by)) return false;
    if (field.blocks(ax, ay) >= 1 || field.blocks(bx, by) >= 1) return false;
    const int a = field.chips(ax, ay);
    const int b = field.chips(bx, by);
    return a != b && a != -1 && b != -1 && !wall;
}

}  // namespace

void SessionAssistant::AnalizSwap(const Move& move) {
    const Scene& scene = GetScene();
    Chip* first = ChipOfCell(scene, move.fromX, move.fromY);
    Chip* second = ChipOfCell(scene, move.toX, move.toY);
    if (!first || !second) return;
    SlotForChip* firstHolder = first->parentSlot.Get();
    SlotForChip* secondHolder = second->parentSlot.Get();
    if (!firstHolder || !secondHolder) return;
    firstHolder->SetChip(*second);
    secondHolder->SetChip(*first);
}

std::vector<SessionAssistant::Move> SessionAssistant::FindMovesReference() {
    std::vector<Move> moves;
    const FieldAssistant* builder = SearchableBoard();
    if (!builder) return moves;
    const Field& field = *builder->field;
    // The grids' own size: the board was built from the current level, whose size it has.
    const int w = field.width;
    const int h = field.height;

    const auto consider = [&](int x, int y, int toX, int toY) {
        Move move{x, y, toX, toY, std::nullopt, 0};
        AnalizSwap(move);
        const bool firstSpecial = AnalyseCell(*builder, x, y, false, move);
        const bool secondSpecial = AnalyseCell(*builder, toX, toY, true, move);
        AnalizSwap(move);
        // Two special chips side by side combine when swapped, even without a match.
        if (move.potencial != 0 || (firstSpecial && secondSpecial)) moves.push_back(move);
    };
    for (int x = 0; x < w - 1; ++x) {
        for (int y = 0; y < h; ++y) {
            if (Pairable(field, x, y, x + 1, y, field.wallsV(x, y))) consider(x, y, x + 1, y);
        }
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h - 1; ++y) {
            if (Pairable(field, x, y, x, y + 1, field.wallsH(x, y))) consider(x, y, x, y + 1);
        }
    }
    return moves;
}

}  // namespace chipfall
