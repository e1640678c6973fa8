/*
 * Checks that cached world transforms equal the same values worked out from scratch. The Fresh
 * functions walk up the parents using local values only and give the expected side. For each named
 * case the test builds a Tree, reads it so that the caches are filled, applies the change and
 * compares position, angles, scale and matrix of every object, twice. The reads before the change
 * are essential: on cold caches a missed invalidation would go unseen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "platform/Matrix4.h"

namespace chipfall {
namespace {

// The world transform worked out afresh from the local values up the chain, with nothing cached.
Matrix4 FreshMatrix(const SceneObject& object) {
    // The parent's matrix goes on the left, so a point is taken through the object's own transform
    // first. The test compares matrix elements with no tolerance, so another order of
    // multiplication here could differ in the last bits.
    const Matrix4 local =
        Matrix4::TRS(object.GetLocalPosition(), object.GetLocalEulerAngles(), object.GetLocalScale());
    return object.GetParent() ? FreshMatrix(*object.GetParent()) * local : local;
}
Vector3 FreshPosition(const SceneObject& object) {
    const SceneObject* parent = object.GetParent();
    // Only the parent's matrix is needed: an object's own turn and scale don't move its origin.
    return parent ? FreshMatrix(*parent).TransformPoint(object.GetLocalPosition())
                  : object.GetLocalPosition();
}
Vector3 FreshAngles(const SceneObject& object) {
    const SceneObject* parent = object.GetParent();
    // Angles are added along the chain and not wrapped: shine has 30 - 12 = 18 degrees before any
    // change.
    return parent ? FreshAngles(*parent) + object.GetLocalEulerAngles() : object.GetLocalEulerAngles();
}
Vector3 FreshScale(const SceneObject& object) {
    const SceneObject* parent = object.GetParent();
    // Scales multiply per axis, with turns left out: chip starts at 1.5 × 0.9 = 1.35 by 0.75 × 0.9
    // = 0.675. Shine is turned inside an uneven scale, which skews its matrix in a way that angles
    // and scale can't express, so the test compares the matrix as well.
    return parent ? Vector3::Scale(FreshScale(*parent), object.GetLocalScale()) : object.GetLocalScale();
}

// A board turned and scaled under a root, a cell on it, a chip in the cell with a shine on it, and
// a second root to move things to. Every object is read before each change, so each change meets
// a warm cache.
struct Tree {
    // Members are initialised in the order they are declared below, whatever the order here, so
    // each parent must be declared before its children.
    explicit Tree(Scene& scene)
        : root(scene.CreateObject("Root")),
          board(scene.CreateObject("Board", &root)),
          cell(scene.CreateObject("Cell", &board)),
          chip(scene.CreateObject("Chip", &cell)),
          shine(scene.CreateObject("Shine", &chip)),
          other(scene.CreateObject("Other")) {
        root.SetLocalPosition({0.5f, -1.25f, 0});
        board.SetLocalPosition({-3.5f, 2, 0});
        board.SetLocalEulerAngles({0, 0, 30});
        board.SetLocalScale({1.5f, 0.75f, 1});
        cell.SetLocalPosition({1.4f, 0.7f, 0});
        chip.SetLocalPosition({0.1f, 0.3f, 0});
        chip.SetLocalScale({0.9f, 0.9f, 1});
        shine.SetLocalPosition({0.05f, 0.1f, 0});
        shine.SetLocalEulerAngles({0, 0, -12});
        other.SetLocalPosition({4, 5, 0});
        other.SetLocalScale({2, 2, 1});
    }
    std::vector<SceneObject*> All() { return {&root, &board, &cell, &chip, &shine, &other}; }

    SceneObject& root;
    SceneObject& board;
    SceneObject& cell;
    SceneObject& chip;
    SceneObject& shine;
    SceneObject& other;
};

struct Case {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    std::string name;
    std::function<void(Tree&)> change;
};
// GoogleTest finds this by its name and argument type, and prints the case's name instead of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class WorldTransformCache : public ::testing::TestWithParam<Case> {
protected:
    HeadlessEngine engine;
};

TEST_P(WorldTransformCache, FollowsEveryChangeExactlyAsAWalkUpTheChain) {
    Tree tree(engine.GetScene());
    for (SceneObject* object : tree.All()) object->GetPosition();
    // A position needs only the parent's matrix, so shine, which has no children, is asked for its
    // own matrix separately to have that read before the change too.
    tree.shine.LocalToWorld();
    GetParam().change(tree);
    // Twice: the second read comes from the cache the first one filled.
    for (int read = 0; read < 2; ++read) {
        for (SceneObject* object : tree.All()) {
            SCOPED_TRACE(object->GetName() + (read ? " (cached)" : ""));
            EXPECT_EQ(object->GetPosition(), FreshPosition(*object));
            EXPECT_EQ(object->GetEulerAngles(), FreshAngles(*object));
            EXPECT_EQ(object->GetLossyScale(), FreshScale(*object));
            const Matrix4 cached = object->LocalToWorld();
            const Matrix4 fresh = FreshMatrix(*object);
            for (int i = 0; i < 16; ++i) EXPECT_EQ(cached.At(i / 4, i % 4), fresh.At(i / 4, i % 4)) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, WorldTransformCache,
                         ::testing::Values(Case{"RootMoves",
                                                [](Tree& t) {
                                                    t.root.SetLocalPosition({2, 3, 0});
                                                }},
                                           Case{"BoardTurns",
                                                [](Tree& t) {
                                                    t.board.SetLocalEulerAngles({0, 0, -75});
                                                }},
                                           Case{"BoardScales",
                                                [](Tree& t) {
                                                    t.board.SetLocalScale({0.5f, 2, 1});
                                                }},
                                           Case{"ChipMovesInWorldSpace",
                                                [](Tree& t) {
                                                    t.chip.SetPosition({1, 1, 0});
                                                }},
                                           Case{"ChipMovesThenItsGrandparentMoves",
                                                [](Tree& t) {
                                                    t.chip.SetLocalPosition({0, -0.4f, 0});
                                                    // This read brings chip up to date again while shine
                                                    // has not been read since the move; the board's move
                                                    // must still reach both.
                                                    t.chip.GetPosition();
                                                    t.board.SetLocalPosition({0, 0, 0});
                                                }},
                                           Case{"ShineMovesToAnotherRootKeepingItsPlace",
                                                [](Tree& t) { t.shine.SetParent(&t.other); }},
                                           Case{"ShineMovesToAnotherRootKeepingItsLocalValues",
                                                [](Tree& t) { t.shine.SetParent(&t.other, false); }},
                                           Case{"ChipMovesToAnotherRootWhichThenMoves",
                                                [](Tree& t) {
                                                    t.chip.SetParent(&t.other);
                                                    // Reads shine along its new chain first, so the move
                                                    // of its new root has to be noticed there and not
                                                    // under the old one.
                                                    t.shine.GetPosition();
                                                    t.other.SetLocalPosition({-6, 0, 0});
                                                }},
                                           Case{"CellBecomesARoot",
                                                [](Tree& t) { t.cell.SetParent(nullptr); }},
                                           Case{"OtherRootGoesUnderTheChip",
                                                [](Tree& t) {
                                                    // Other keeps its local values and hangs below root
                                                    // from here on, so the turn gives it 90 + 30 = 120
                                                    // degrees.
                                                    t.other.SetParent(&t.chip, false);
                                                    t.root.SetLocalEulerAngles({0, 0, 90});
                                                }},
                                           Case{"BoardShrinksToNothing",
                                                [](Tree& t) {
                                                    // With no size in x and y, everything below the
                                                    // board falls on the board's own place, (-3, 0.75).
                                                    t.board.SetLocalScale({0, 0, 1});
                                                }},
                                           Case{"ChipIsPlacedUnderAFlatBoard",
                                                [](Tree& t) {
                                                    t.board.SetLocalScale({0, 1, 1});
                                                    // The flat board's matrix has no inverse, and no
                                                    // local position can bring chip to (2, 2). Whatever
                                                    // is stored must still be a number: NaN equals
                                                    // nothing, itself included, and would fail the
                                                    // comparison.
                                                    t.chip.SetPosition({2, 2, 0});
                                                }}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace chipfall
