#include "screens/LevelMapOptimizer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/UIScrollView.h"
#include "screens/LevelButton.h"

namespace chipfall {

namespace {
// Pixels from the bottom edge of the screen to the middle of the button.
float ScreenHeightOf(const LevelButton& button) {
    const RectTransform* rect = button.Object().GetBehaviour<RectTransform>();
    return rect ? rect->GetScreenRect().Center().y : button.Object().GetPosition().y;
}
}  // namespace

void LevelMapOptimizer::Awake() {
    levels.clear();
    std::vector<LevelButton*> found = Object().GetBehavioursInChildren<LevelButton>();
    std::stable_sort(found.begin(), found.end(), [](const LevelButton* a, const LevelButton* b) {
        return ScreenHeightOf(*a) < ScreenHeightOf(*b);
    });
    levels.assign(found.begin(), found.end());
    // The scroll view may outlive the optimizer: the listener holds it weakly.
    if (scrollRect) {
        scrollRect->onValueChanged.push_back([self = Ref<LevelMapOptimizer>(this)](Vector2 position) {
            if (self) self->OnScroll(position);
        });
    }
}

void LevelMapOptimizer::OnEnable() {
    for (const Ref<LevelButton>& level : levels) {
        if (level) level->ShowItIfItCurrentLevel();
    }
    // The scroll view reports a move only from its next frame on; until then the map would draw
    // every button.
    OnScroll({});
}

void LevelMapOptimizer::LateUpdate() {
    if (GetEngine().GetInput().GetScreenSize() != screenSize_) OnScroll({});
}

void LevelMapOptimizer::OnScroll(Vector2 /*position*/) {
    screenSize_ = GetEngine().GetInput().GetScreenSize();
    const float below = -float(offset);
    const float above = float(GetEngine().GetInput().GetScreenHeight() + offset);
    size_t i = 0;
    for (; i < levels.size(); ++i) {
        if (!levels[i]) continue;
        if (ScreenHeightOf(*levels[i]) >= below) break;
        levels[i]->Object().SetActive(false);
    }
    for (; i < levels.size(); ++i) {
        if (!levels[i]) continue;
        if (ScreenHeightOf(*levels[i]) >= above) break;
        levels[i]->Object().SetActive(true);
    }
    for (; i < levels.size(); ++i) {
        if (levels[i]) levels[i]->Object().SetActive(false);
    }
}

}  // namespace chipfall
