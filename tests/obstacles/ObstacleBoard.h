// ObstacleBoard: a game board for the obstacle tests — a real board built from a level drawn as
// text, with the hits that matches, bombs and boosters deliver, each inside a board event of its
// own, and the counts of effect copies a hit leaves behind.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/Slot.h"
#include "obstacles/Block.h"
#include "obstacles/Branch.h"
#include "obstacles/Jelly.h"
#include "obstacles/Weed.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "support/GameBoard.h"

namespace chipfall::testing {

class ObstacleBoard : public GameBoard {
public:
    using GameBoard::GameBoard;

    Slot& Cell(int x, int y) { return *Board().GetSlot(x, y); }
    template <class T>
    T* BlockerAt(int x, int y) {
        return dynamic_cast<T*>(Cell(x, y).GetBlock());
    }

    // Opens a new board event, as every match, swap, bomb combination or booster does.
    void NewEvent() { Session().EventCounter(); }
    // A hit on the blockers of a cell (and, with `radius`, of its neighbours) in an event of its own.
    void HitInNewEvent(int x, int y, bool radius) {
        NewEvent();
        Board().BlockCrush(x, y, radius);
    }

    // Resolves the richest match on the board now, the way the resolution loop picks it.
    bool ResolveRichestMatch() {
        const auto found = Session().FindSolutions();
        if (found.empty()) return false;
        const SessionAssistant::Solution* richest = &found.front();
        for (const auto& s : found) {
            if (s.potencial > richest->potencial) richest = &s;
        }
        Session().MatchSolution(*richest);
        return true;
    }

    // Every object of this name, the dormant template included: compare counts before and after.
    size_t Copies(const std::string& name) { return GetScene().FindAll(name).size(); }

    static std::string Picture(const SceneObject& object) {
        const SpriteRenderer* renderer = object.GetBehaviour<SpriteRenderer>();
        return renderer ? renderer->sprite : std::string();
    }

    void ExpectIdle() {
        EXPECT_EQ(Session().animate, 0);
        EXPECT_EQ(Session().matching, 0);
        EXPECT_EQ(Session().gravity, 0);
    }
};

}  // namespace chipfall::testing
