/*
 * Checks the tree of scene objects: how positions, rotations and scales combine down a chain of
 * parents, how objects are moved and ordered under a parent, and how objects and behaviours are
 * found. Most tests build a small tree and ask it directly, since transforms, parents and lookups
 * follow a change at once. Frames are stepped only where something has to be freed, as weak
 * handles turn empty at the end of the frame and not at the removal.
 */
#include <gtest/gtest.h>

#include "backends/headless/HeadlessEngine.h"
#include "support/RecordingBehaviour.h"

namespace chipfall {
namespace {

using testing::CallLog;
using testing::RecordingBehaviour;

// Compares with a tolerance because rotations in float are not exact: a quarter turn can leave a
// tiny remainder where the true result is 0.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

class SceneObjects : public ::testing::Test {
protected:
    // Declared first: the engine is torn down before it, and teardown still writes to it.
    CallLog log;
    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(SceneObjects, WorldPositionComposesTranslationRotationAndScaleOfTheChain) {
    SceneObject& board = scene.CreateObject("Slots");
    board.SetLocalPosition({1, 2, 0});
    board.SetLocalEulerAngles({0, 0, 90});
    board.SetLocalScale({2, 2, 1});
    SceneObject& cell = scene.CreateObject("Slot_0x0", &board);
    cell.SetLocalPosition({1, 0, 0});

    // (1, 0) scaled to (2, 0), turned a quarter to (0, 2), moved by (1, 2).
    ExpectNear(cell.GetPosition(), {1, 4, 0});
    EXPECT_FLOAT_EQ(cell.GetEulerAngles().z, 90);
    ExpectNear(cell.GetLossyScale(), {2, 2, 1});

    // Sets the world position, from which the local one is worked back through the parent. The
    // target is the board's own position, so the cell lands on its origin.
    cell.SetPosition({1, 2, 0});
    ExpectNear(cell.GetLocalPosition(), {0, 0, 0});
}

TEST_F(SceneObjects, ReparentingKeepsTheWorldPosition) {
    SceneObject& from = scene.CreateObject("Slot_1x1");
    from.SetLocalPosition({-0.7f, 0.7f, 0});
    SceneObject& to = scene.CreateObject("Slot_1x0");
    to.SetLocalPosition({0.7f, -0.7f, 0});
    to.SetLocalScale({0.5f, 0.5f, 1});
    SceneObject& chip = scene.CreateObject("Chip_Red", &from);
    chip.SetLocalPosition({0.1f, 0.2f, 0});

    const Vector3 before = chip.GetPosition();
    // The chip stands at (-0.6, 0.9) in the world. Under the new parent at (0.7, -0.7) with scale
    // 0.5 that makes a local position of (-2.6, 3.2) and a local scale of 2.
    chip.SetParent(&to);
    ExpectNear(chip.GetPosition(), before);
    ExpectNear(chip.GetLossyScale(), {1, 1, 1});
    EXPECT_EQ(chip.GetParent(), &to);
    EXPECT_EQ(from.GetChildCount(), 0u);

    chip.SetParent(nullptr);
    ExpectNear(chip.GetPosition(), before);
    EXPECT_EQ(chip.GetParent(), nullptr);
}

TEST_F(SceneObjects, ReparentingWithoutKeepingTheWorldPositionKeepsTheLocalOne) {
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B");
    b.SetLocalPosition({5, 0, 0});
    SceneObject& c = scene.CreateObject("C", &a);
    c.SetLocalPosition({1, 1, 0});
    // With false the local (1, 1) stays and the world position moves: (5, 0) plus (1, 1) gives (6,
    // 1).
    c.SetParent(&b, false);
    ExpectNear(c.GetPosition(), {6, 1, 0});
}

// Either call would close the tree into a ring. The refusal leaves the tree as it was, with b
// still under a.
TEST_F(SceneObjects, ParentingIntoOwnSubtreeIsRefused) {
    SceneObject& a = scene.CreateObject("A");
    SceneObject& b = scene.CreateObject("B", &a);
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
    EXPECT_THROW(a.SetParent(&a), std::invalid_argument);
    EXPECT_EQ(b.GetParent(), &a);
}

TEST_F(SceneObjects, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& a = scene.CreateObject("a", &root);
    SceneObject& b = scene.CreateObject("b", &root);
    SceneObject& c = scene.CreateObject("c", &root);
    EXPECT_EQ(b.GetSiblingIndex(), 1u);

    // Moves c to the front and shifts the others back, giving c, a, b.
    c.SetSiblingIndex(0);
    EXPECT_EQ(&root.GetChild(0), &c);
    EXPECT_EQ(&root.GetChild(1), &a);
    EXPECT_EQ(&root.GetChild(2), &b);
    // An index past the end means the last place, whereas GetChild with such an index throws.
    c.SetSiblingIndex(99);
    EXPECT_EQ(&root.GetChild(2), &c);
    EXPECT_THROW(root.GetChild(3), std::out_of_range);
    EXPECT_EQ(root.FindChild("b"), &b);
}

TEST_F(SceneObjects, ReparentedObjectBecomesTheLastChild) {
    SceneObject& root = scene.CreateObject("Root");
    scene.CreateObject("first", &root);
    SceneObject& moved = scene.CreateObject("moved");
    moved.SetParent(&root);
    EXPECT_EQ(moved.GetSiblingIndex(), 1u);
}

TEST_F(SceneObjects, FindByNameSeesActiveObjectsAndFollowsRenames) {
    SceneObject& cell = scene.CreateObject("Slot_3x4");
    EXPECT_EQ(scene.Find("Slot_3x4"), &cell);

    cell.SetActive(false);
    EXPECT_EQ(scene.Find("Slot_3x4"), nullptr);
    // Unlike Find, FindAll also returns inactive objects.
    EXPECT_EQ(scene.FindAll("Slot_3x4").size(), 1u);
    cell.SetActive(true);

    cell.SetName("Slot_4x4");
    EXPECT_EQ(scene.Find("Slot_3x4"), nullptr);
    EXPECT_EQ(scene.Find("Slot_4x4"), &cell);
}

TEST_F(SceneObjects, FindByNamePrefersANamesakeThatIsNotBeingDestroyed) {
    SceneObject& old = scene.CreateObject("Slots");
    old.Destroy();
    // With no other object of that name, one that is being destroyed is still found; the
    // replacement takes over as soon as it exists.
    EXPECT_EQ(scene.Find("Slots"), &old) << "still there until the end of the frame";
    SceneObject& replacement = scene.CreateObject("Slots");
    EXPECT_EQ(scene.Find("Slots"), &replacement);
}

// The inactive one is older, so taking the first match by age would give the wrong object.
TEST_F(SceneObjects, FindByNameSkipsAnInactiveNamesakeForAnActiveOne) {
    SceneObject& dormant = scene.CreateObject("Chip_Red");
    dormant.SetActive(false);
    SceneObject& live = scene.CreateObject("Chip_Red");
    EXPECT_EQ(scene.Find("Chip_Red"), &live);
}

struct Marker : BehaviourOf<Marker> {
    // Tells the two markers apart, so a test can see which one a search found.
    int value = 0;
};
struct Other : BehaviourOf<Other> {};

TEST_F(SceneObjects, BehavioursAreFoundOnTheObjectItsDescendantsItsAncestorsAndTheScene) {
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& middle = scene.CreateObject("Middle", &root);
    SceneObject& leaf = scene.CreateObject("Leaf", &middle);
    root.AddBehaviour<Other>();
    middle.AddBehaviour<Marker>().value = 1;
    leaf.AddBehaviour<Marker>().value = 2;

    // Looks at the object alone; the searches below go down or up the tree, beginning with the
    // object they are called on.
    EXPECT_EQ(root.GetBehaviour<Marker>(), nullptr);
    EXPECT_EQ(root.GetBehaviourInChildren<Marker>()->value, 1);
    EXPECT_EQ(root.GetBehavioursInChildren<Marker>().size(), 2u);
    EXPECT_EQ(leaf.GetBehaviourInParent<Marker>()->value, 2) << "the object itself comes first";
    EXPECT_NE(leaf.GetBehaviourInParent<Other>(), nullptr);
    EXPECT_EQ(scene.FindBehaviours<Marker>().size(), 2u);

    // Takes the leaf out of reach as well, since it hangs below an inactive object. Passing true
    // brings inactive ones back into the search.
    middle.SetActive(false);
    EXPECT_EQ(root.GetBehaviourInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetBehaviourInChildren<Marker>(true)->value, 1);
    EXPECT_EQ(scene.FindBehaviour<Marker>(), nullptr);
    EXPECT_EQ(scene.FindBehaviours<Marker>(true).size(), 2u);
}

TEST_F(SceneObjects, WeakHandlesReadAsNoneOnceTheBehaviourIsGone) {
    SceneObject& object = scene.CreateObject("A");
    Ref<Marker> marker(object.AddBehaviour<Marker>());
    // A handle to the base type follows the same behaviour and turns empty together with the
    // first.
    Ref<Behaviour> asBase = marker;
    object.RemoveBehaviour(*marker);
    // Removal waits for the end of the frame, so the behaviour still exists here.
    EXPECT_TRUE(marker);
    engine.StepFrame();
    EXPECT_FALSE(marker);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(marker.Get(), nullptr);
}

TEST_F(SceneObjects, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    SceneObject& shelf = scene.CreateObject("Shelf");
    shelf.SetActive(false);
    SceneObject& item = scene.CreateObject("Item");
    item.AddBehaviour<RecordingBehaviour>(log, "i");
    // Drops the Awake and OnEnable from adding the behaviour, so the checks see only what
    // reparenting causes.
    log.clear();

    item.SetParent(&shelf);
    EXPECT_EQ(testing::Drain(log), CallLog{"i.OnDisable"});
    // The item's own switch stayed on under the shelf, so leaving it is enough to enable the
    // behaviour again.
    item.SetParent(nullptr);
    EXPECT_EQ(testing::Drain(log), CallLog{"i.OnEnable"});
}

}  // namespace
}  // namespace chipfall
