// RandomSprite: gives its object one picture drawn at random from a configured list when the
// object is first enabled, then removes itself (the picture stays). Used on content templates.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace chipfall {

class RandomSprite : public BehaviourOf<RandomSprite> {
public:
    std::vector<std::string> sprites;

protected:
    void Start() override;
};

}  // namespace chipfall
