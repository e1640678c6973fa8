// ScoreStarFromMemory: the stars a level shows on the map, from its stored best score. On a star
// image inside a level button; each time it is shown it counts the thresholds the best score
// passes (strictly: a score equal to a threshold earns no star here) and shows that many stars,
// or nothing for none.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class LevelButton;
class UIImage;

class ScoreStarFromMemory : public BehaviourOf<ScoreStarFromMemory> {
public:
    ScoreStarFromMemory() = default;
    // A copy finds its image and button on its own object.
    ScoreStarFromMemory(const ScoreStarFromMemory& other)
        : BehaviourOf(other), oneStar(other.oneStar), twoStar(other.twoStar), threeStar(other.threeStar) {}

    // Found when it is created: the image on this object and the nearest level button up the tree.
    Ref<UIImage> image;
    Ref<LevelButton> button;
    std::string oneStar;
    std::string twoStar;
    std::string threeStar;

    // The stars of its button's level; 0 without a button.
    int HowManyStars() const;
    // The stars of level `level`; 0 when no button has that number.
    static int HowManyStars(int level);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace chipfall
