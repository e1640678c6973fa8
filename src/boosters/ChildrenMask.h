// ChildrenMask: what the level screen's visibility switches share — they show or hide every direct
// child of their object by one test of their own (the level's limit, its goal, an item count),
// made in Refresh each time the object is enabled. The mask's own object stays active, so it can
// look again the next time it is shown.
#pragma once

#include "platform/Behaviour.h"

namespace chipfall {

class ChildrenMask : public Behaviour {
public:
    // Makes the mask's test and shows or hides the children by it.
    virtual void Refresh() = 0;
    // Activates or deactivates every direct child.
    void SetVisible(bool visible);

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace chipfall
