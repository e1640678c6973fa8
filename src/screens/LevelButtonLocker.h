// LevelButtonLocker: the lock of a level on the map. Level n opens once level n − 1 has been won
// (stored "Complete_" + (n − 1)); places 0 and 1 are always open. Each time it is shown it works
// the lock out again, shows the locked or the unlocked elements and lets its button be pressed
// only while open.
#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class LevelButton;
class SceneObject;
class UIButton;

class LevelButtonLocker : public BehaviourOf<LevelButtonLocker> {
public:
    // On the same object, found when it is created.
    Ref<LevelButton> level;
    Ref<UIButton> button;
    // The level number, recorded each time the locker is shown; 0 before.
    int num = 0;
    bool alwaysUnlocked = false;
    std::vector<Ref<SceneObject>> lockedElements;
    std::vector<Ref<SceneObject>> unlockedElements;

    bool IsLocked() const;

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace chipfall
