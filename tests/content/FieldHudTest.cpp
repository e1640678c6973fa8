// The level screen's plate of readouts on the game's own levels: each level shows its limit's
// readout and its goal's, and nothing of the others, and the readouts tell the level as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/FieldLayout.h"
#include "content/HeadlessGame.h"
#include "content/LevelFile.h"
#include "content/UISprites.h"
#include "obstacles/Block.h"
#include "obstacles/Jelly.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/UICanvas.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "platform/UIWidget.h"
#include "screens/CPanel.h"
#include "screens/StarLevelButton.h"
#include "screens/UIServer.h"
#include "session/SessionAssistant.h"

namespace chipfall {
namespace {

// Paths from the plate down to the readouts, two for limits and five for goals. The first test
// goes through the whole list for each level, so the readouts that should be hidden are looked at
// as well as those that should show. A new readout has to be added here to be covered.
const std::vector<std::string> readouts = {
    "Limit/MovesMask/Moves",   "Limit/TimeMask/Time",    "Goal/TargetScoreMask/TargetScore",
    "Goal/JellyMask/Jelly",    "Goal/BlocksMask/Blocks", "Goal/SugarMask/Sugar",
    "Goal/ColoursMask/Colours"};

// The panel is looked up afresh at each call. The tests build one game after another, and a
// reference kept from an earlier game would point into a scene that is gone.
SceneObject& Plate() {
    return *UIServer::main->GetPanel("FieldHud")->Object().FindByPath("Body/Bar/Plate");
}

std::string TextAt(const std::string& path) {
    const SceneObject* object = Plate().FindByPath(path);
    const UIText* text = object ? object->GetBehaviour<UIText>() : nullptr;
    return text ? text->text : "<none>";
}

template <class Kind>
int Live(const Scene& scene) {
    // Objects already marked for destruction can still be found in the scene, so they are left
    // out; what remains is the number the goal's readout has to show.
    int count = 0;
    scene.ForEachBehaviour<Kind>([&](const Kind& found) { count += !found.Object().IsDestroying(); });
    return count;
}

TEST(FieldHud, EachLevelShowsTheReadoutsOfItsLimitAndItsGoalOnly) {
    const struct {
        const char* file;
        std::vector<std::string> shown;
    } cases[] = {
        {"001.json", {"Limit/MovesMask/Moves", "Goal/TargetScoreMask/TargetScore"}},
        {"002.json", {"Limit/MovesMask/Moves", "Goal/JellyMask/Jelly"}},
        {"003.json", {"Limit/MovesMask/Moves", "Goal/BlocksMask/Blocks"}},
        {"004.json", {"Limit/MovesMask/Moves", "Goal/ColoursMask/Colours"}},
        {"005.json", {"Limit/TimeMask/Time", "Goal/TargetScoreMask/TargetScore"}},
        {"006.json", {"Limit/MovesMask/Moves", "Goal/SugarMask/Sugar"}},
        {"008.json", {"Limit/TimeMask/Time", "Goal/BlocksMask/Blocks"}},
    };
    for (const auto& c : cases) {
        const LevelProfile level = LoadLevelFile(std::filesystem::path(CHIPFALL_LEVELS_DIR) / c.file);
        HeadlessGame run(level, {});
        int64_t framesLeft = 2000;
        ASSERT_TRUE(run.Settle(framesLeft)) << c.file;
        for (const std::string& path : readouts) {
            const SceneObject* readout = Plate().FindByPath(path);
            ASSERT_NE(readout, nullptr) << path;
            // A readout is expected exactly when the level's row lists it: 001.json wants Moves
            // and TargetScore active and the other five not. Activity is asked of the hierarchy,
            // so a readout under a switched-off mask counts as hidden.
            const bool expected = std::find(c.shown.begin(), c.shown.end(), path) != c.shown.end();
            EXPECT_EQ(readout->IsActiveInHierarchy(), expected) << c.file << ": " << path;
        }

        const SessionAssistant& session = *SessionAssistant::main;
        EXPECT_EQ(TextAt("ScoreColumn/Level"), "Level " + std::to_string(level.level)) << c.file;
        // The score text counts up to the session's score over time, so it is compared after three
        // seconds rather than at once.
        run.GetEngine().StepSeconds(3);
        EXPECT_EQ(TextAt("ScoreColumn/Score"), std::to_string(session.score))
            << c.file << ": the count reaches it";
        if (level.limitation == Limitation::Moves) {
            EXPECT_EQ(TextAt("Limit/MovesMask/Moves"), std::to_string(session.movesCount)) << c.file;
        }
        const Scene& scene = run.GetEngine().GetScene();
        switch (level.target) {
            case FieldTarget::Score:
                EXPECT_EQ(TextAt("Goal/TargetScoreMask/TargetScore/Count"),
                          std::to_string(level.firstStarScore));
                break;
            case FieldTarget::Jelly:
                EXPECT_EQ(TextAt("Goal/JellyMask/Jelly/Count"), std::to_string(Live<Jelly>(scene))) << c.file;
                break;
            case FieldTarget::Block:
                EXPECT_EQ(TextAt("Goal/BlocksMask/Blocks/Count"), std::to_string(Live<Block>(scene)))
                    << c.file;
                break;
            case FieldTarget::SugarDrop:
                EXPECT_EQ(TextAt("Goal/SugarMask/Sugar/Count"),
                          std::to_string(session.targetSugarDropsCount));
                break;
            case FieldTarget::Color: {
                int shown = 0;
                const SceneObject& items = *Plate().FindByPath("Goal/ColoursMask/Colours/Items");
                for (size_t i = 0; i < items.GetChildCount(); ++i) {
                    const SceneObject& item = items.GetChild(i);
                    // The item's place among its siblings is also its index in the session's
                    // counts, so child i must show exactly when count i is above zero. The text of
                    // a hidden item is not read.
                    const int left = session.countOfEachTargetCount[i];
                    EXPECT_EQ(item.IsActiveSelf(), left > 0) << c.file << ": colour " << i;
                    if (left > 0) {
                        EXPECT_EQ(item.FindChild("Count")->GetBehaviour<UIText>()->text,
                                  std::to_string(left));
                    }
                    shown += item.IsActiveSelf();
                }
                EXPECT_EQ(shown, 2) << "the level asks for two colours";
                break;
            }
        }
    }
}

// Steps until `page` shows with no clip playing and no page waiting.
bool ShowAndWait(HeadlessGame& run, const std::string& page) {
    UIServer::main->RequestPage(page);
    // The three conditions belong together: the page may already be current while its clip still
    // runs, or another request may be waiting behind it. Going on before then would act on a page
    // in the middle of a change. The result is false if 600 frames are not enough.
    return run.GetEngine().StepUntil(
        [&] {
            return UIServer::main->currentPage == page && CPanel::uiAnimation == 0 &&
                   UIServer::main->GetRequestedPage().empty();
        },
        600);
}

TEST(FieldHud, ARestartFromThePausePageStartsTheReadoutsAgainFromTheNewLevelsScore) {
    HeadlessGame run(LoadLevelFile(std::filesystem::path(CHIPFALL_LEVELS_DIR) / "001.json"), {});
    int64_t framesLeft = 2000;
    ASSERT_TRUE(run.Settle(framesLeft));
    SessionAssistant& session = *SessionAssistant::main;
    // A score past the first two stars, as if earned: the readouts roll up to it.
    session.score = 650;
    // Four seconds leave time for the text to roll up to 650 and for the stars passed on the way,
    // at 300 and 600, to finish popping in.
    run.GetEngine().StepSeconds(4);
    ASSERT_EQ(TextAt("ScoreColumn/Score"), "650");
    const SceneObject& bar = *Plate().FindByPath("ScoreColumn/ScoreBar");
    // Children of the bar without a "Star", or whose star does not show the filled sprite, are
    // skipped. The scale is checked while counting, so this may be called only once the pop-in has
    // ended.
    const auto filledStars = [&] {
        int filled = 0;
        for (size_t i = 0; i < bar.GetChildCount(); ++i) {
            const SceneObject* star = bar.GetChild(i).FindChild("Star");
            if (!star || star->GetBehaviour<UIImage>()->sprite != starSprite) continue;
            ++filled;
            EXPECT_FLOAT_EQ(star->GetLocalScale().x, 1) << "popped in and settled at its size";
        }
        return filled;
    };
    EXPECT_EQ(filledStars(), 2) << "300 and 600 of 650";

    // Restart: the popup over the paused board, then its start button.
    ASSERT_TRUE(ShowAndWait(run, "Pause"));
    ASSERT_TRUE(ShowAndWait(run, "LevelSelectedPopup"));
    // The click goes straight to the button's handler. The session reference taken at the start is
    // still used afterwards, so the test relies on the same session object serving both attempts,
    // with score now being the new level's.
    run.GetGame().levelStart->OnClick();
    run.GetEngine().StepSeconds(2);
    ASSERT_EQ(UIServer::main->currentPage, "Field");
    EXPECT_EQ(TextAt("ScoreColumn/Score"), std::to_string(session.score)) << "the new level's score";
    EXPECT_EQ(filledStars(), 0) << "the stars of the attempt before are gone";
}

// Every widget under `object` that is visible now lies inside `band`.
void ExpectWithin(const SceneObject& object, const Rect& band, const std::string& screen) {
    // An inactive object ends the descent, so hidden readouts and what lies under them do not
    // count. An active object without a widget is not measured itself, but its children still are.
    if (!object.IsActiveInHierarchy()) return;
    const RectTransform* rect = object.GetBehaviour<RectTransform>();
    if (rect && object.GetBehaviour<UIWidget>()) {
        const Rect r = rect->GetScreenRect();
        // One pixel of slack on each side: for a band from 0 to 1080, edges at -0.5 and 1080.8
        // pass, while one at -2 fails.
        constexpr float slack = 1;
        EXPECT_GE(r.x, band.x - slack) << screen << " " << object.GetName();
        EXPECT_GE(r.y, band.y - slack) << screen << " " << object.GetName();
        EXPECT_LE(r.Max().x, band.Max().x + slack) << screen << " " << object.GetName();
        EXPECT_LE(r.Max().y, band.Max().y + slack) << screen << " " << object.GetName();
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) ExpectWithin(object.GetChild(i), band, screen);
}

TEST(FieldHud, StaysInTheTopBandOfTheLevelScreenOnPhonesTabletsAndDesktops) {
    const struct {
        const char* name;
        int width, height;
        float topInset;
    } screens[] = {
        {"phone", 1080, 1920, 0},     {"tall_phone", 1080, 2400, 0}, {"tablet", 1536, 2048, 0},
        {"landscape", 1920, 1080, 0}, {"notch", 1170, 2532, 140},
    };
    for (const auto& screen : screens) {
        // One level limited by moves with a colour goal and one limited by time with a score goal,
        // so both limit readouts and the row of colours are measured on each screen.
        for (const char* file : {"004.json", "005.json"}) {
            HeadlessGameOptions options;
            options.screenWidth = screen.width;
            options.screenHeight = screen.height;
            HeadlessGame run(LoadLevelFile(std::filesystem::path(CHIPFALL_LEVELS_DIR) / file), options);
            Input& input = run.GetEngine().GetEngine().GetInput();
            // Set before the game settles, so the layout has frames in which to follow it. On the
            // notch screen the safe area then ends at 2532 - 140 = 2392.
            input.SetSafeAreaInsets(0, 0, 0, screen.topInset);
            int64_t framesLeft = 2000;
            ASSERT_TRUE(run.Settle(framesLeft)) << screen.name;
            const Rect safe = input.GetSafeArea();
            const float scale = run.GetEngine().GetEngine().GetCanvas().GetScaleFactor(input);
            const float top = safe.Max().y;
            // The band hangs from the top of the safe area, not of the screen. The layout's end is
            // in canvas units and the rectangles are in screen pixels, hence the scale: at a
            // factor of 1.5, an end at 200 units would lie 300 pixels down.
            const Rect band =
                Rect::FromMinMax({safe.x, top - FieldLayout::hud.End() * scale}, {safe.Max().x, top});
            ExpectWithin(*UIServer::main->GetPanel("FieldHud")->Object().FindChild("Body"), band,
                         std::string(screen.name) + " " + file);
        }
    }
}

}  // namespace
}  // namespace chipfall
