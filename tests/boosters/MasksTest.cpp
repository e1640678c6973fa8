// The switches that show a level screen's readouts only on the levels they fit: by the level's
// limit (LimitationMask) and by its goal (ModeMask).
#include <gtest/gtest.h>

#include <vector>

#include "backends/headless/HeadlessEngine.h"
#include "board/LevelProfile.h"
#include "boosters/LimitationMask.h"
#include "boosters/ModeMask.h"
#include "platform/SceneObject.h"

namespace chipfall {
namespace {

// A mask on a holder switched off as a panel is, with two children that start shown.
template <class Mask>
struct MaskFixture {
    // The panel is off before the mask is added, so the mask is first enabled in ShownAfterEnable,
    // after the test has filled in its list. The children hang under the mask's object, not
    // directly under the panel.
    explicit MaskFixture(Scene& scene) {
        panel = &scene.CreateObject("Panel");
        panel->SetActive(false);
        SceneObject& object = scene.CreateObject("Mask", panel);
        mask = &object.AddBehaviour<Mask>();
        for (const char* name : {"A", "B"}) children.push_back(&scene.CreateObject(name, &object));
    }
    // Shows the panel again and tells how many children the mask left shown.
    int ShownAfterEnable() {
        // Switching off first makes every call a fresh enabling. From the second case on the panel
        // is already on, and SetActive(true) alone would change nothing.
        panel->SetActive(false);
        panel->SetActive(true);
        int shown = 0;
        for (const SceneObject* child : children) shown += child->IsActiveSelf();
        EXPECT_TRUE(mask->Object().IsActiveSelf()) << "the mask's own object stays active";
        return shown;
    }

    // Plain pointers to things the scene made: the fixture frees none of them, and they are good
    // only while the engine lives, so the engine is declared first in each test.
    SceneObject* panel = nullptr;
    Mask* mask = nullptr;
    std::vector<SceneObject*> children;
};

// Resets the static level pointer however the test ends, so that the next test does not find the
// address of a dead local profile.
struct LevelGuard {
    ~LevelGuard() { LevelProfile::main = nullptr; }
};

TEST(ModeMask, ShowsItsChildrenExactlyOnTheGoalsItListsAndNeverWhenEmptyOrWithoutALevel) {
    HeadlessEngine engine;
    MaskFixture<ModeMask> fixture(engine.GetScene());
    const LevelGuard guard;
    LevelProfile level;
    const struct {
        std::vector<FieldTarget> mask;
        FieldTarget target;
        bool level;
        int shown;
    } cases[] = {
        {{FieldTarget::Jelly}, FieldTarget::Jelly, true, 2},
        {{FieldTarget::Jelly}, FieldTarget::Block, true, 0},
        {{FieldTarget::Score, FieldTarget::Color}, FieldTarget::Color, true, 2},
        {{}, FieldTarget::Score, true, 0},
        {{FieldTarget::Score}, FieldTarget::Score, false, 0},
    };
    for (const auto& c : cases) {
        fixture.mask->visibleMask = c.mask;
        level.target = c.target;
        // The last row lists the very goal the profile has, so its 0 can come only from the
        // missing level. The third row must show both children again after the second hid them.
        LevelProfile::main = c.level ? &level : nullptr;
        EXPECT_EQ(fixture.ShownAfterEnable(), c.shown)
            << "goal " << static_cast<int>(c.target) << ", mask of " << c.mask.size() << ", level " << c.level;
    }
}

TEST(LimitationMask, ShowsItsChildrenExactlyOnTheLimitsItListsAndNeverWhenEmptyOrWithoutALevel) {
    HeadlessEngine engine;
    MaskFixture<LimitationMask> fixture(engine.GetScene());
    const LevelGuard guard;
    LevelProfile level;
    const struct {
        std::vector<Limitation> mask;
        Limitation limit;
        bool level;
        int shown;
    } cases[] = {
        {{Limitation::Moves}, Limitation::Moves, true, 2},
        {{Limitation::Moves}, Limitation::Time, true, 0},
        {{Limitation::Time, Limitation::Moves}, Limitation::Time, true, 2},
        {{}, Limitation::Moves, true, 0},
        {{Limitation::Moves}, Limitation::Moves, false, 0},
    };
    // The same rules for the limit. The third row finds its limit in a list of two, and the fourth
    // has an empty list, which means shown on no level, not on every level.
    for (const auto& c : cases) {
        fixture.mask->visibleMask = c.mask;
        level.limitation = c.limit;
        LevelProfile::main = c.level ? &level : nullptr;
        EXPECT_EQ(fixture.ShownAfterEnable(), c.shown)
            << "limit " << static_cast<int>(c.limit) << ", mask of " << c.mask.size() << ", level " << c.level;
    }
}

}  // namespace
}  // namespace chipfall
