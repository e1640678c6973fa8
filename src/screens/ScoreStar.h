// ScoreStar: one of a level's three stars, shown empty when it appears and filled once the score
// reaches its threshold — the session's score (the result pages) or the stored best score of the
// current level (the popup). It looks at most every half second of unscaled time; once filled it
// stays filled until shown again.
#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "screens/StarType.h"

namespace chipfall {

class UIImage;

class ScoreStar : public BehaviourOf<ScoreStar> {
public:
    // The image on this object, found when it is created.
    Ref<UIImage> image;
    float lastUpdate = 0;
    bool filled = false;
    std::string fullStar;
    std::string emptyStar;
    StarType starType = StarType::First;
    bool fromCurrentScore = true;
    // Played on the object's Animation when the star fills, if set: the result pages pop theirs.
    std::string fillClip;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    int Score() const;
};

}  // namespace chipfall
