// LevelMapOptimizer: keeps a long level map cheap. On an ancestor of the level buttons, it
// switches off the buttons scrolled more than `offset` pixels beyond the screen's edges (with all
// they carry) each time the scroll view moves, and when the map is shown it has the furthest open
// level scroll the map to itself. A window resized moves the buttons on the screen without a
// scroll, so a change of the screen's size is taken as one. The map's content adds it once its
// buttons exist.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

namespace chipfall {

class LevelButton;
class UIScrollView;

class LevelMapOptimizer : public BehaviourOf<LevelMapOptimizer> {
public:
    // Set before the optimizer is created; it listens to its position changes.
    Ref<UIScrollView> scrollRect;
    // Pixels beyond the screen's edges within which buttons stay active.
    int offset = 50;
    // Found when the optimizer is created, lowest on the screen first.
    std::vector<Ref<LevelButton>> levels;

    // Activates the buttons within `offset` of the screen and deactivates the others; the
    // position is not used (the buttons' own places are).
    void OnScroll(Vector2 position);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // The screen's size at the last OnScroll.
    Vector2 screenSize_;
};

}  // namespace chipfall
