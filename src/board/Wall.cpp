/*
 * Looks up the cells on both sides of the wall and marks each on the side facing the other; if
 * either is absent, neither is marked and the object goes.
 */
#include "board/Wall.h"

#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "platform/SceneObject.h"

namespace chipfall {

void Wall::Initialize() {
    FieldAssistant& board = *FieldAssistant::main;
    Slot* here = board.GetSlot(x, y);
    Slot* there = h ? board.GetSlot(x, y + 1) : board.GetSlot(x + 1, y);
    if (!here || !there) {
        Object().Destroy();
        return;
    }
    if (h) {
        there->SetWall(Side::Bottom);
        here->SetWall(Side::Top);
    } else {
        there->SetWall(Side::Left);
        here->SetWall(Side::Right);
    }
}

}  // namespace chipfall
