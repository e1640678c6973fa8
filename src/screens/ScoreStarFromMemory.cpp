/*
 * Turns a level's stored best score into a star count from 0 to 3. Both HowManyStars end in
 * StarsOf: the member one uses the button above the image, the static one looks the button up by
 * number, so MapStarCounter can count without a star image.
 */
#include "screens/ScoreStarFromMemory.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/UIImage.h"
#include "screens/LevelButton.h"
#include "screens/Progress.h"

namespace chipfall {

namespace {
// Adds one for each threshold passed: a best of 700 against 500, 700 and 900 gives 1 + 0 + 0 = 1.
int StarsOf(const LevelButton& button, int level) {
    const int best = StoredBestScore(button.GetEngine().GetPreferences(), level);
    const LevelProfile& profile = button.profile;
    return int(best > profile.firstStarScore) + int(best > profile.secondStarScore) +
           int(best > profile.thirdStarScore);
}
}  // namespace

void ScoreStarFromMemory::Awake() {
    image = Object().GetBehaviour<UIImage>();
    button = Object().GetBehaviourInParent<LevelButton>();
}

int ScoreStarFromMemory::HowManyStars() const {
    return button ? StarsOf(*button, button->GetNumber()) : 0;
}

int ScoreStarFromMemory::HowManyStars(int level) {
    const auto at = LevelButton::all.find(level);
    return at == LevelButton::all.end() ? 0 : StarsOf(*at->second, level);
}

void ScoreStarFromMemory::OnEnable() {
    if (!image) return;
    // Enabled again first, because an earlier showing with no stars may have switched the image
    // off.
    image->SetEnabled(true);
    switch (HowManyStars()) {
        case 0:
            image->SetEnabled(false);
            break;
        case 1:
            image->sprite = oneStar;
            break;
        case 2:
            image->sprite = twoStar;
            break;
        default:
            image->sprite = threeStar;
            break;
    }
}

}  // namespace chipfall
