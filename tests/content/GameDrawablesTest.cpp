/*
 * Plays a fixture level and checks frame by frame that the scene's own list of drawables equals
 * one made by walking the whole tree. The walk is the slow, independent answer: it takes an
 * object's behaviours first and then its children in order, so both membership and order are
 * compared. A second test checks that headless play fills the draw list just when the options ask
 * for it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "board/LevelProfile.h"
#include "content/HeadlessGame.h"
#include "content/LevelFile.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace chipfall {
namespace {

// Every live component that draws, found by walking the whole tree: what the scene's registry
// of drawables must hold, in this order.
void CollectLiveDrawables(const SceneObject& object, std::vector<const Behaviour*>& out) {
    for (size_t i = 0; i < object.GetBehaviourCount(); ++i) {
        const Behaviour& behaviour = object.GetBehaviourAt(i);
        if (behaviour.GetDrawableKind() != DrawableKind::None && behaviour.IsActiveAndEnabled())
            out.push_back(&behaviour);
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) CollectLiveDrawables(object.GetChild(i), out);
}

std::vector<const Behaviour*> WalkedDrawables(Scene& scene) {
    std::vector<const Behaviour*> walked;
    for (size_t i = 0; i < scene.GetRootCount(); ++i) CollectLiveDrawables(scene.GetRoot(i), walked);
    return walked;
}

TEST(GameDrawables, TheRegistryHoldsExactlyTheLiveDrawablesInTreeOrderThroughBombsAndCascades) {
    HeadlessGameOptions options;
    options.drawList = true;
    HeadlessGame game(
        LoadLevelFile(std::filesystem::path(CHIPFALL_FIXTURES_DIR) / "levels" / "many_bombs_b.json"),
        options);
    Scene& scene = game.GetEngine().GetScene();
    const DrawList& list = game.GetEngine().GetEngine().GetDrawList();
    auto check = [&] {
        const std::vector<Behaviour*>& registered = scene.GetDrawablesInSceneOrder();
        const std::vector<const Behaviour*> walked = WalkedDrawables(scene);
        // The registry holds non-const pointers, so they are copied into a vector of the walked
        // list's type to be compared. A failed ASSERT inside the lambda leaves the lambda alone,
        // and the test goes on to later frames.
        ASSERT_EQ(std::vector<const Behaviour*>(registered.begin(), registered.end()), walked)
            << "frame " << game.GetEngine().GetTime().GetFrameCount();
    };
    int64_t framesLeft = 5000;
    size_t mostItems = 0;
    // Each swap comes after its 240 frames: the first round checks the untouched board, the second
    // what the first swap set off. The check right after a swap looks at the registry before
    // another frame can put it in order.
    for (const SwapRequest& swap : {SwapRequest{6, 10, Side::Top}, SwapRequest{3, 2, Side::Right}}) {
        for (int frame = 0; frame < 240; ++frame) {
            game.GetEngine().StepFrame();
            mostItems = std::max(mostItems, list.items.size());
            check();
        }
        game.Swap(swap);
        check();
    }
    ASSERT_TRUE(game.Settle(framesLeft));
    check();
    EXPECT_GT(mostItems, 144u) << "the board, its chips and the blasts' effects were drawn";
}

TEST(GameDrawables, HeadlessPlayBuildsNoDrawListUnlessAsked) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        HeadlessGameOptions options;
        options.drawList = asked;
        HeadlessGame game(LevelProfile{}, options);
        game.GetEngine().StepFrame();
        EXPECT_EQ(game.GetEngine().GetEngine().IsBuildingDrawList(), asked);
        EXPECT_EQ(game.GetEngine().GetEngine().GetDrawList().items.empty(), !asked);
    }
}

}  // namespace
}  // namespace chipfall
