/*
 * Checks the list of things to draw that the engine rebuilds from the scene as a frame is stepped.
 * Items are sorted by layer, then by order within the layer, then by their place in a walk of the
 * scene tree, and the tests change one of these at a time and compare the resulting order of
 * names. Others check what sprites, particles and text put into their items, what keeps a renderer
 * out of the list, and that a rebuild picks up changed names and tables while reusing its memory.
 * The fixture's list refers to the engine's own, so it shows new content after each step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "platform/DrawList.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextLabel.h"

namespace chipfall {
namespace {

class DrawLists : public ::testing::Test {
protected:
    HeadlessEngine engine;
    Scene& scene = engine.GetScene();
    const DrawList& list = engine.GetEngine().GetDrawList();

    // Attaches another renderer on every call, even if the object already has one. The defaults
    // give a visible sprite with order 0 on the Default layer, so a test names just the keys it is
    // about.
    SpriteRenderer& AddSprite(SceneObject& object, std::string layer = "Default", int order = 0,
                              std::string sprite = "Chip_Red") {
        auto& renderer = object.AddBehaviour<SpriteRenderer>();
        renderer.sprite = std::move(sprite);
        renderer.sortingLayerName = std::move(layer);
        renderer.sortingOrder = order;
        return renderer;
    }

    // The objects of this frame's list, in draw order.
    std::vector<std::string> Drawn() {
        // The list is built during the step, so changes made to the scene since the last one show
        // up here. Each call also moves the engine on by a frame.
        engine.StepFrame();
        std::vector<std::string> names;
        for (const DrawItem& item : list.items) names.push_back(item.object->GetName());
        return names;
    }
};

TEST_F(DrawLists, SortsByLayerThenOrderThenSceneOrder) {
    SceneObject& board = scene.CreateObject("Board");
    AddSprite(board, "Slots");
    SceneObject& chip = scene.CreateObject("Chip", &board);
    AddSprite(chip, "Chips", 0);
    SceneObject& jelly = scene.CreateObject("Jelly", &board);
    AddSprite(jelly, "Slots", 0);  // after the board in scene order
    SceneObject& glow = scene.CreateObject("Glow", &chip);
    AddSprite(glow, "Chips", -1);  // under its parent chip despite coming later
    SceneObject& hud = scene.CreateObject("Hud");
    AddSprite(hud, "UI");
    SceneObject& sky = scene.CreateObject("Sky");
    AddSprite(sky, "Background", 100);
    SceneObject& odd = scene.CreateObject("Odd");
    AddSprite(odd, "NoSuchLayer", 5);  // drawn with Default, on top of order 0
    SceneObject& plain = scene.CreateObject("Plain");
    AddSprite(plain);

    // The layer outranks the order, so Sky comes first despite its order of 100. Within Slots,
    // Board and Jelly tie on order 0 and the parent comes first in the tree; within Chips, Glow's
    // -1 puts it below Chip's 0.
    EXPECT_EQ(Drawn(),
              (std::vector<std::string>{"Sky", "Plain", "Odd", "Board", "Jelly", "Glow", "Chip", "Hud"}));
    const auto& items = list.items;
    // Layers are numbered by their place in the table: Background is 0 and UI is 6, with Default,
    // Slots, Chips, Effects and Foreground between them.
    EXPECT_EQ(items.front().layer, 0);
    EXPECT_EQ(items.back().layer, 6);
}

TEST_F(DrawLists, ABoardFullOfEqualKeysKeepsSceneOrder) {
    // Enough items for the sort to partition rather than insert, where ties would come out shuffled.
    SceneObject& board = scene.CreateObject("Slots");
    std::vector<std::string> expected[2];
    for (int i = 0; i < 100; ++i) {
        const std::string name = "Slot_" + std::to_string(i);
        // Alternating orders make the sort move items rather than meet them already in place.
        AddSprite(scene.CreateObject(name, &board), "Slots", i % 2);
        expected[i % 2].push_back(name);
    }
    // expected[0] now holds the 50 even slots, which have order 0, followed by the 50 odd ones
    // with order 1, each half in the order of creation.
    expected[0].insert(expected[0].end(), expected[1].begin(), expected[1].end());
    EXPECT_EQ(Drawn(), expected[0]);
}

TEST_F(DrawLists, SceneOrderFollowsSiblingOrderNotCreationOrder) {
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& a = scene.CreateObject("A", &root);
    SceneObject& b = scene.CreateObject("B", &root);
    AddSprite(a);
    AddSprite(b);
    // The parent gets its renderer last and still draws first, because the tree decides and not
    // the order of attaching.
    AddSprite(root);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Root", "A", "B"}));
    b.SetSiblingIndex(0);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Root", "B", "A"}));
    // The names come out as before, but for another reason: B is now Root's one child and A a root
    // after it.
    a.SetParent(nullptr);  // the last root
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Root", "B", "A"}));
    a.SetSiblingIndex(0);  // the first root
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"A", "Root", "B"}));
    // Layer and order are equal here, so the tree position alone must separate the items.
    EXPECT_LT(list.items[0].sceneOrder, list.items[1].sceneOrder);
}

TEST_F(DrawLists, SceneOrderFollowsReparentingAndBehavioursAttachedLater) {
    SceneObject& board = scene.CreateObject("Board");
    SceneObject& cell = scene.CreateObject("Cell", &board);
    SceneObject& chip = scene.CreateObject("Chip", &cell);
    SceneObject& flight = scene.CreateObject("Flight");
    AddSprite(cell);
    AddSprite(chip);
    AddSprite(flight);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Cell", "Chip", "Flight"}));
    // A second renderer on the first object, attached last, still draws before the later objects.
    AddSprite(board).sprite = "Slot";
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Board", "Cell", "Chip", "Flight"}));
    // A new parent takes the object as its last child, so Chip follows Flight now, and Cell, moved
    // next, follows Chip.
    chip.SetParent(&flight);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Board", "Cell", "Flight", "Chip"}));
    cell.SetParent(&flight);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Board", "Flight", "Chip", "Cell"}));
    // The copy brings its children along in the same order, Chip's at index 0 and Cell's at index
    // 1. It sits under Board and so draws before the original, which is a later root. The new
    // names tell the two sets apart in the list.
    SceneObject& copy = scene.Instantiate(flight, &board);
    copy.SetName("Copy");
    copy.GetChild(0).SetName("CopiedChip");
    copy.GetChild(1).SetName("CopiedCell");
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Board", "Copy", "CopiedChip", "CopiedCell", "Flight",
                                                 "Chip", "Cell"}));
    // Board has no other renderer, so it drops out for the rest of the test, while the objects
    // below it can still draw.
    board.RemoveBehaviour(*board.GetBehaviour<SpriteRenderer>());
    copy.SetActive(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Flight", "Chip", "Cell"}));
    copy.SetActive(true);
    // The copy owns its own children, so destroying the original's subtree leaves all three copied
    // items in place.
    flight.Destroy();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Copy", "CopiedChip", "CopiedCell"}));
}

TEST_F(DrawLists, LayerAndSpriteNamesAreLookedUpAgainWhenTheyOrTheirTablesChange) {
    Engine& core = engine.GetEngine();
    core.GetSprites().Define("Small", {1, 1});
    core.GetSprites().Define("Wide", {2, 0.5f});
    SceneObject& chip = scene.CreateObject("Chip");
    SpriteRenderer& sprite = AddSprite(chip, "Slots", 0, "Small");
    auto& particles = scene.CreateObject("Sparks").AddBehaviour<ParticleSystem>();
    // One particle that lives for 100 seconds gives the system exactly one item in each frame of
    // this test.
    particles.burstCount = 1;
    particles.startLifetime = 100;
    particles.renderer.sortingLayerName = "Chips";
    auto layerOf = [&](DrawItem::Kind kind) {
        for (const DrawItem& item : list.items) {
            if (item.kind == kind) return item.layer;
        }
        // No layer has this number, so a missing item fails the comparison instead of passing as
        // layer 0.
        return -1;
    };
    engine.StepFrame();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(layerOf(DrawItem::Kind::Sprite), 2);
    EXPECT_EQ(layerOf(DrawItem::Kind::Particle), 3);
    EXPECT_EQ(list.items[0].width, 1);

    // Both renderers have been drawn already, so anything remembered under the old names must be
    // given up. The sprite moves from layer 2 to 5 and the particle from 3 to 4, which also makes
    // the sprite the last item.
    sprite.sprite = "Wide";
    sprite.sortingLayerName = "Foreground";
    particles.renderer.sortingLayerName = "Effects";
    engine.StepFrame();
    EXPECT_EQ(layerOf(DrawItem::Kind::Sprite), 5);
    EXPECT_EQ(layerOf(DrawItem::Kind::Particle), 4);
    EXPECT_EQ(list.items.back().width, 2);
    EXPECT_EQ(list.items.back().height, 0.5f);

    // The particle system is not touched here, yet its layer must go from 4 to 1, because Effects
    // is now second in the table. Foreground likewise goes from 5 to 0, which makes the sprite the
    // first item.
    core.GetSortingLayers().Define({"Foreground", "Effects", "Default"});
    sprite.sprite = "Later";
    engine.StepFrame();
    EXPECT_EQ(layerOf(DrawItem::Kind::Sprite), 0) << "the same name, a new list of layers";
    EXPECT_EQ(layerOf(DrawItem::Kind::Particle), 1);
    EXPECT_EQ(list.items[0].width, 0) << "not in the catalog yet";
    // The renderer itself does not change between these two frames, so a failed lookup must not be
    // kept once the catalog has grown.
    core.GetSprites().Define("Later", {3, 4});
    engine.StepFrame();
    EXPECT_EQ(list.items[0].width, 3) << "defined since the last frame";
    EXPECT_EQ(list.items[0].height, 4);
}

TEST_F(DrawLists, OnlyLiveVisibleRenderersOfActiveObjectsDraw) {
    SceneObject& board = scene.CreateObject("Board");
    SceneObject& cell = scene.CreateObject("Cell", &board);
    SceneObject& chip = scene.CreateObject("Chip", &cell);
    AddSprite(board);
    AddSprite(cell);
    SpriteRenderer& chipRenderer = AddSprite(chip);
    SceneObject& blank = scene.CreateObject("Blank");
    AddSprite(blank, "Default", 0, "");
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Board", "Cell", "Chip"}))
        << "an empty sprite draws nothing";

    cell.SetActive(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Board"})) << "an inactive object hides its subtree";
    cell.SetActive(true);
    // Switching off the behaviour and clearing its visible flag are separate ways to hide one
    // renderer; both are undone before the next step, so each is tested alone.
    chipRenderer.SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Board", "Cell"}));
    chipRenderer.SetEnabled(true);
    chipRenderer.visible = false;
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Board", "Cell"}));
    chipRenderer.visible = true;
    chip.Destroy();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Board", "Cell"}))
        << "destroyed in the frame, gone from its list";
}

TEST_F(DrawLists, SpriteItemsCarryTheWorldTransformAndTheScaledCatalogSize) {
    engine.GetEngine().GetSprites().Define("Chip_Red", {0.8f, 0.6f});
    SceneObject& board = scene.CreateObject("Board");
    board.SetLocalPosition({1, 2, 0});
    board.SetLocalEulerAngles({0, 0, 90});
    board.SetLocalScale({2, 3, 1});
    SceneObject& chip = scene.CreateObject("Chip", &board);
    chip.SetLocalPosition({1, 0, 0});
    chip.SetLocalEulerAngles({0, 0, 15});
    // The negative x scale is there to separate mirroring from size: the item keeps the sign in
    // its scale and sets flipX, while its width stays positive.
    chip.SetLocalScale({-0.25f, 1, 1});
    SpriteRenderer& renderer = AddSprite(chip, "Chips", 3);
    renderer.color = {0.3f, 0.8f, 1, 0.5f};
    renderer.flipY = true;

    engine.StepFrame();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Sprite);
    EXPECT_EQ(item.sprite, "Chip_Red");
    EXPECT_EQ(item.object, &chip);
    EXPECT_EQ(item.layer, 3);
    EXPECT_EQ(item.order, 3);
    // (1, 0) scaled to (2, 0), turned to (0, 2), moved to (1, 4).
    EXPECT_NEAR(item.position.x, 1, 1e-5f);
    EXPECT_NEAR(item.position.y, 4, 1e-5f);
    // The parent's 90 degrees plus the chip's own 15.
    EXPECT_FLOAT_EQ(item.rotationDegrees, 105);
    // Scales multiply axis by axis, whatever the turn between them: 2 * -0.25 is -0.5 and 3 * 1 is
    // 3. The catalog size of 0.8 by 0.6 then becomes 0.4 by 1.8.
    EXPECT_FLOAT_EQ(item.scale.x, -0.5f);
    EXPECT_FLOAT_EQ(item.scale.y, 3);
    EXPECT_FLOAT_EQ(item.width, 0.4f);
    EXPECT_FLOAT_EQ(item.height, 1.8f);
    EXPECT_TRUE(item.flipX) << "a negative scale mirrors";
    EXPECT_TRUE(item.flipY);
    EXPECT_EQ(item.color, renderer.color);

    // A name missing from the catalog still yields an item, with size 0, whereas an empty name
    // yields none.
    renderer.sprite = "Unknown";
    engine.StepFrame();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].sprite, "Unknown");
    EXPECT_EQ(list.items[0].width, 0);
    EXPECT_EQ(list.items[0].height, 0);
}

TEST_F(DrawLists, EachLiveParticleIsAnItemOnTheSystemsRendererLayer) {
    SceneObject& blast = scene.CreateObject("Blast");
    blast.SetLocalScale({3, 3, 1});
    auto& system = blast.AddBehaviour<ParticleSystem>();
    system.burstCount = 4;
    system.startSize = 0.25f;
    system.renderer.sortingLayerName = "Effects";
    system.renderer.sortingOrder = 2;
    SceneObject& chip = scene.CreateObject("Chip");
    AddSprite(chip, "Foreground");

    engine.StepFrame();
    // Four particles on Effects, layer 4, then the chip on Foreground, layer 5. The assertion must
    // hold before the items are indexed.
    ASSERT_EQ(list.items.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        const DrawItem& item = list.items[i];
        EXPECT_EQ(item.kind, DrawItem::Kind::Particle);
        EXPECT_EQ(item.layer, 4);
        EXPECT_EQ(item.order, 2);
        EXPECT_EQ(item.sprite, "particle");
        // Particles share layer, order and system, so they keep the order in which the system
        // stores them.
        EXPECT_EQ(item.position, system.GetParticles()[i].position);
        EXPECT_FLOAT_EQ(item.width, 0.25f) << "world-space particles ignore the emitter's scale";
    }
    EXPECT_EQ(list.items[4].object, &chip);

    // The particles have not run out; switching off their system is enough to take all four from
    // the list.
    system.SetEnabled(false);
    engine.StepFrame();
    EXPECT_EQ(list.items.size(), 1u);
}

TEST_F(DrawLists, TextItemsScaleTheirFontWithTheObject) {
    SceneObject& bubble = scene.CreateObject("ScoreBubble");
    bubble.SetLocalScale({2, 1.5f, 1});
    auto& label = bubble.AddBehaviour<TextLabel>();
    label.text = "60";
    label.color = {0.3f, 0.8f, 1, 1};
    label.alignment = TextLabel::Alignment::Right;
    label.sortingLayerName = "UI";

    engine.StepFrame();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.kind, DrawItem::Kind::Text);
    EXPECT_EQ(item.text, "60");
    EXPECT_FLOAT_EQ(item.fontSize, 0.6f);
    // The item stores the alignment as a plain integer, hence the cast.
    EXPECT_EQ(item.alignment, static_cast<int>(TextLabel::Alignment::Right));
    EXPECT_EQ(item.color, label.color);
    EXPECT_EQ(item.layer, 6);
}

TEST_F(DrawLists, TheRenderHookSeesThisFramesListUnlessBuildingIsOff) {
    SceneObject& chip = scene.CreateObject("Chip");
    AddSprite(chip);
    std::vector<size_t> seen;
    Engine& core = engine.GetEngine();
    // The hook refers to locals of this test, so no frame may be stepped once the body has
    // returned.
    core.GetHooks().render = [&] { seen.push_back(core.GetDrawList().items.size()); };

    engine.StepFrame();
    scene.CreateObject("Second").AddBehaviour<SpriteRenderer>().sprite = "Slot";
    engine.StepFrame();
    // Turning the building off empties the list at once, without waiting for a frame. The hook
    // still runs on the next step and records the 0.
    core.SetBuildDrawList(false);
    EXPECT_TRUE(core.GetDrawList().items.empty());
    engine.StepFrame();
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 0}));
}

TEST_F(DrawLists, ReusesItsStorageFromFrameToFrame) {
    DrawList own;
    SceneObject& chip = scene.CreateObject("Chip");
    AddSprite(chip);
    auto& line = chip.AddBehaviour<LineRenderer>();
    line.SetPositionCount(40);
    engine.StepFrame();

    // Builds into a list of the test's own, apart from the engine's, so that nothing but these
    // calls touches its memory. This first build makes the allocations that later ones must reuse.
    BuildDrawList(scene, engine.GetEngine().GetSortingLayers(), engine.GetEngine().GetSprites(), own);
    ASSERT_EQ(own.items.size(), 2u);
    const DrawItem* items = own.items.data();
    // The sprite and the line are on the same object with equal keys, so they keep the order of
    // attaching and the line is item 1.
    const Vector3* points = own.items[1].points.data();
    for (int frame = 0; frame < 3; ++frame) {
        BuildDrawList(scene, engine.GetEngine().GetSortingLayers(), engine.GetEngine().GetSprites(), own);
        ASSERT_EQ(own.items.size(), 2u);
        EXPECT_EQ(own.items.data(), items);
        EXPECT_EQ(own.items[1].points.size(), 40u);
        // Stable items alone would not be enough: clearing a vector keeps its own storage but
        // destroys the elements, and the buffer of 40 points would go with them. The old items
        // therefore have to be overwritten in place.
        EXPECT_EQ(own.items[1].points.data(), points);
    }
}

}  // namespace
}  // namespace chipfall
