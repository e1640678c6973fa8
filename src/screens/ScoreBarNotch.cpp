/*
 * Places a star's mark along the score bar in proportion to its threshold, using the level current
 * at the time of enabling.
 */
#include "screens/ScoreBarNotch.h"

#include "board/LevelProfile.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"

namespace chipfall {

void ScoreBarNotch::Awake() {
    rect = Object().GetBehaviour<RectTransform>();
}

void ScoreBarNotch::OnEnable() {
    const LevelProfile* level = LevelProfile::main;
    if (!rect || !level || level->thirdStarScore <= 0) return;
    const RectTransform* bar = rect->GetParentRect();
    if (!bar) return;
    const float share =
        static_cast<float>(StarThreshold(star, level)) / static_cast<float>(level->thirdStarScore);
    // Threshold 500 of 1000 on a bar 400 wide, with a mark 20 wide: 0.5 * 400 - 10 = 190.
    rect->anchoredPosition.x = share * bar->GetSize().x - 0.5f * rect->GetSize().x;
}

}  // namespace chipfall
