// Jelly: the layer under a cell's chip, with the number of layers left. Board construction sets
// `level` before the jelly is first shown; matches and blasts hit it with the named message
// "JellyCrush".
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace chipfall {

class Jelly : public BehaviourOf<Jelly> {
public:
    int level = 1;
    // The picture for level L is entry L − 1.
    std::vector<std::string> sprites;
};

}  // namespace chipfall
