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
class PreferenceStore;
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
    // Stores every level of the map as won ("Complete_" + 1 up to the number of level buttons), so
    // each opens the next time its button is shown; saved at once.
    static void UnlockAllLevels(PreferenceStore& store);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace chipfall
