/*
 * Builds the popup's task text from the current level's profile. Describe joins one sentence
 * chosen by target with one chosen by limitation, and OnEnable writes the result. Describe is
 * static and takes the level as an argument, so it works without a display object.
 */
#include "screens/TargetDescriptionDisplay.h"

#include "board/LevelProfile.h"
#include "platform/SceneObject.h"
#include "platform/UIText.h"
#include "screens/Timer.h"

namespace chipfall {

namespace {
// A target outside the listed cases gives an empty sentence; Describe still adds the space and the
// limit.
std::string GoalSentence(const LevelProfile& level) {
    switch (level.target) {
        case FieldTarget::Score:
            // The score goal is the first star's score, the same number TargetScoreCounter shows.
            return "You should to get " + std::to_string(level.firstStarScore) + " score points.";
        case FieldTarget::Jelly: return "You should to destroy all jellies in this level.";
        case FieldTarget::Block: return "You should to destroy all blocks in this level.";
        case FieldTarget::Color: return "You should to destroy the certain count of chips of certain color";
        case FieldTarget::SugarDrop: return "You should to drop all sugar chips";
    }
    return {};
}

std::string LimitSentence(const LevelProfile& level) {
    switch (level.limitation) {
        case Limitation::Time:
            // The time limit goes through Timer's own format, while moves are written as a plain
            // number: a moveCount of 30 reads "only 30 moves".
            return "You have only " + Timer::ToTimerFormat(float(level.duraction)) + " of time for doing this.";
        case Limitation::Moves: return "You have only " + std::to_string(level.moveCount) + " moves for doing this.";
    }
    return {};
}
}  // namespace

std::string TargetDescriptionDisplay::Describe(const LevelProfile* level) {
    if (!level) return {};
    return GoalSentence(*level) + " " + LimitSentence(*level);
}

void TargetDescriptionDisplay::Awake() {
    text = Object().GetBehaviour<UIText>();
}

void TargetDescriptionDisplay::OnEnable() {
    if (text) text->text = Describe(LevelProfile::main);
}

}  // namespace chipfall
