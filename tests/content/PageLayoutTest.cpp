// The pages laid out on the screens the game meets — portrait phones short and tall, a tablet, a
// landscape window, a phone with a notch — keep every picture, text and button on the screen and
// inside the safe area, and the sliding offers start out of sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/LevelButtons.h"
#include "content/PageWidgets.h"
#include "content/Pages.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIWidget.h"
#include "screens/CPanel.h"
#include "screens/LevelButton.h"
#include "screens/UIServer.h"
#include "support/BoardText.h"
#include "support/GameBoard.h"

namespace chipfall {
namespace {

struct Screen {
    const char* name;
    int width;
    int height;
    float topInset = 0;
};

const Screen screens[] = {
    {"phone", 1080, 1920},      {"tall_phone", 1080, 2400},        {"tablet", 1536, 2048},
    {"landscape", 1920, 1080},  {"small_window", 432, 768},        {"notch", 1170, 2532, 140},
};

class PageLayout : public ::testing::TestWithParam<Screen> {};

// Every widget of the page's body, visible now, lies inside `area` (its drop shadows aside). A
// backdrop that covers the whole screen may reach past the safe area, and what a clipping rect
// (a scroll view) holds runs past it on purpose: only the rect itself is checked.
void ExpectInside(const SceneObject& object, const Rect& area, const std::string& page, const Rect& screen) {
    if (!object.IsActiveInHierarchy()) return;
    const RectTransform* own = object.GetBehaviour<RectTransform>();
    for (size_t i = 0; i < object.GetBehaviourCount(); ++i) {
        const auto* widget = dynamic_cast<const UIWidget*>(&object.GetBehaviourAt(i));
        const RectTransform* rect = own;
        if (!widget || !rect) continue;
        const Rect r = rect->GetScreenRect();
        if (Rect::Intersect(r, screen) == screen) break;
        constexpr float slack = 1;
        EXPECT_GE(r.x, area.x - slack) << page << " " << object.GetName();
        EXPECT_GE(r.y, area.y - slack) << page << " " << object.GetName();
        EXPECT_LE(r.x + r.width, area.x + area.width + slack) << page << " " << object.GetName();
        EXPECT_LE(r.y + r.height, area.y + area.height + slack) << page << " " << object.GetName();
        break;
    }
    if (own && own->clipChildren) return;
    for (size_t i = 0; i < object.GetChildCount(); ++i) ExpectInside(object.GetChild(i), area, page, screen);
}

TEST_P(PageLayout, EveryPageStaysOnTheScreenInsideItsSafeArea) {
    const Screen& screen = GetParam();
    testing::GameBoard game;
    Input& input = game.engine.GetEngine().GetInput();
    input.SetScreenSize(screen.width, screen.height);
    input.SetSafeAreaInsets(0, 0, 0, screen.topInset);
    std::vector<LevelProfile> levels(12, testing::BoardText::ToProfile("1 2 3\n4 5 6\n1 2 3"));
    AddLevelButtons(game.game, levels);
    LevelProfile::main = &LevelButton::all.at(1)->profile;
    const Rect safe = input.GetSafeArea();

    for (const UIServer::Page& page : PageTable()) {
        UIServer::main->RequestPage(page.name);
        ASSERT_TRUE(game.engine.StepUntil(
            [&] {
                return UIServer::main->currentPage == page.name && CPanel::uiAnimation == 0 &&
                       UIServer::main->GetRequestedPage().empty();
            },
            600))
            << page.name;
        for (const std::string& panel : page.panels) {
            if (panel.front() == '?') continue;
            const SceneObject* body = UIServer::main->GetPanel(panel)->Object().FindChild("Body");
            if (body) ExpectInside(*body, safe, page.name, Rect{0, 0, float(screen.width), float(screen.height)});
        }
    }
}

TEST_P(PageLayout, AnOfferSlidesInFromOutOfSight) {
    const Screen& screen = GetParam();
    testing::GameBoard game;
    game.engine.GetEngine().GetInput().SetScreenSize(screen.width, screen.height);
    game.engine.StepFrames(30);
    UIServer::main->RequestPage("NoMoreMoves");
    game.engine.StepFrame();
    const SceneObject& card = *UIServer::main->GetPanel("NoMoreMoves")->Object().FindByPath("Body/Card");
    const Rect start = card.GetBehaviour<RectTransform>()->GetScreenRect();
    EXPECT_LT(start.y + start.height, 0.0f) << "the card starts below the screen";
}

// The start popup's card is as tall as what it shows: the best score follows the goal sentence
// closely on a level without colour goals, and the colour rows, one or two, sit between the two
// without touching either, the card staying inside the screen.
TEST_P(PageLayout, TheStartPopupsBestScoreFollowsTheGoalWithOrWithoutColourRows) {
    const Screen& screen = GetParam();
    struct Case {
        const char* name;
        std::vector<int> colours;  // chips wanted of each colour slot; empty: a score level
    };
    // No row, one row and two rows of three.
    const Case cases[] = {{"score", {}}, {"two_colours", {15, 15}}, {"five_colours", {15, 15, 9, 12, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::GameBoard game;
        Input& input = game.engine.GetEngine().GetInput();
        input.SetScreenSize(screen.width, screen.height);
        input.SetSafeAreaInsets(0, 0, 0, screen.topInset);
        LevelProfile level = testing::BoardText::ToProfile("1 2 3\n4 5 6\n1 2 3");
        if (!c.colours.empty()) level.target = FieldTarget::Color;
        for (size_t slot = 0; slot < c.colours.size(); ++slot)
            level.SetTargetCount(static_cast<int32_t>(slot), c.colours[slot]);
        LevelProfile::main = &level;
        UIServer::main->RequestPage("LevelSelectedPopup");
        ASSERT_TRUE(game.engine.StepUntil(
            [] { return UIServer::main->currentPage == "LevelSelectedPopup" && CPanel::uiAnimation == 0; },
            600));
        game.engine.StepFrame();

        SceneObject& card = *UIServer::main->GetPanel("LevelSelectedPopup")->Object().FindByPath("Body/Card");
        const float unit = RectOf(card).PixelsPerUnit().y;
        const auto rectOf = [&](const char* path) {
            return card.FindByPath(path)->GetBehaviour<RectTransform>()->GetScreenRect();
        };
        const Rect goal = rectOf("Goal");
        const Rect best = rectOf("BestCaption");
        // y grows upwards: a rect's top is y + height.
        float above = goal.y;
        SceneObject& colours = *card.FindChild("Colours");
        size_t shown = 0;
        for (size_t i = 0; i < colours.GetChildCount(); ++i) {
            SceneObject& item = colours.GetChild(i);
            if (!item.IsActiveInHierarchy()) continue;
            ++shown;
            const Rect r = item.GetBehaviour<RectTransform>()->GetScreenRect();
            EXPECT_LE(r.y + r.height, goal.y + 1) << "a colour row runs into the goal sentence";
            above = std::min(above, r.y);
        }
        EXPECT_EQ(shown, c.colours.size());
        const float gap = (above - (best.y + best.height)) / unit;
        EXPECT_GE(gap, 0.0f) << "the best score runs into what is above it";
        EXPECT_LE(gap, 60.0f) << "an empty gap above the best score";
        const Rect safe = input.GetSafeArea();
        const Rect face = RectOf(card).GetScreenRect();
        EXPECT_GE(face.y, safe.y - 1);
        EXPECT_LE(face.y + face.height, safe.y + safe.height + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PageLayout, ::testing::ValuesIn(screens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipfall
