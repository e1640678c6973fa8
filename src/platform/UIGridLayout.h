// UIGridLayout: lays the active children of its object out in rows of at most `columns` (0: all in
// one row), each row centred on the object's rect and the rows stacked about its middle, `cell`
// canvas units apart from middle to middle; inactive children take no room. It looks again after
// each frame's updates, so a child shown or hidden during the frame closes the grid up before it
// is drawn. The children are anchored at the middle of the rect.
//
// Usage: a bar of goal items that each show only while their count is above 0.
#pragma once

#include "platform/Behaviour.h"
#include "platform/Vector2.h"

namespace chipfall {

class UIGridLayout : public BehaviourOf<UIGridLayout> {
public:
    Vector2 cell{100, 100};
    int columns = 0;

    // Places the children now.
    void Arrange();

protected:
    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
};

}  // namespace chipfall
