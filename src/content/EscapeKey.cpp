/*
 * Finds the shown page in a table, looks up that page's button by its path under the UI server's
 * object and clicks it, so Esc does just what a press would.
 */
#include "content/EscapeKey.h"

#include <string_view>

#include "platform/SceneObject.h"
#include "platform/UIButton.h"
#include "screens/UIServer.h"

namespace chipfall {

namespace {
// The button Esc presses on each page: the way back that the page itself offers.
struct Back {
    std::string_view page;
    std::string_view button;
};
constexpr Back backButtons[] = {
    {"Field", "FieldHud/Body/Bar/Pause"},
    {"Pause", "Pause/Body/Card/Resume"},
    {"LevelSelectedPopup", "LevelSelectedPopup/Body/Card/Close"},
    {"BoosterCut", "BoosterCut/Body/Bar/Cancel"},
    {"BoosterFinger", "BoosterFinger/Body/Bar/Cancel"},
    {"BoosterSwitch", "BoosterSwitch/Body/Bar/Cancel"},
};
}  // namespace

bool EscapeKey(UIServer& pages) {
    if (pages.currentPage == "LevelList") return true;
    for (const Back& back : backButtons) {
        if (pages.currentPage != back.page) continue;
        SceneObject* object = pages.Object().FindByPath(back.button);
        // A missing object or button makes the key do nothing. The loop must stop after the click,
        // which may change the page: from "Field" it opens "Pause", whose own row comes next and
        // would resume at once.
        if (UIButton* button = object ? object->GetBehaviour<UIButton>() : nullptr) button->Click();
        break;
    }
    return false;
}

}  // namespace chipfall
