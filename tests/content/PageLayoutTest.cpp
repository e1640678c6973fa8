// The pages laid out on the screens the game meets — portrait phones short and tall, a tablet, a
// landscape window, a phone with a notch — keep every picture, text and button on the screen and
// inside the safe area, and the sliding offers start out of sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/LevelButtons.h"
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

INSTANTIATE_TEST_SUITE_P(Screens, PageLayout, ::testing::ValuesIn(screens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chipfall
