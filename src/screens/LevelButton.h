// LevelButton: one level on the level map, carrying the level's profile. It takes its level
// number from its place among its siblings (place 0 is the map's start marker) and registers under
// it in `all`, where next level and restart find it. Its button on the same object opens the
// level's popup, and the first text on it or under it shows the number. The map's optimizer asks
// it whether it is locked and has it scroll the map to itself when it is the furthest open level.
#pragma once

#include <map>

#include "board/LevelProfile.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

class LevelButtonLocker;
class UIText;

class LevelButton : public BehaviourOf<LevelButton> {
public:
    LevelButton() = default;
    LevelButton(const LevelButton& other) : BehaviourOf(other), profile(other.profile) {}

    // Level number -> its button, over the whole map.
    static inline std::map<int, LevelButton*> all;

    // The lock on the same object, found when it is created (or, added later, when first asked);
    // none leaves the level always open.
    Ref<LevelButtonLocker> locker;
    // The first text on the object or under it, found when it is created; it shows the number.
    Ref<UIText> label;
    LevelProfile profile;

    int GetNumber() const;
    // The player's tap: LoadLevel, unless a panel clip plays.
    void OnClick();
    // Makes this level the current one and opens its start popup.
    void LoadLevel();
    // The locker's answer; false without one.
    bool IsLocked() const;
    // OnClick of level `level`'s button; nothing when the map has no such level.
    static void PlayLevel(int level);
    // When this is the furthest open level (open, with a locked level after it), scrolls the view
    // it lies in so that it stands at the middle of the screen.
    void ShowItIfItCurrentLevel();

protected:
    // Numbers and registers the button, binds its control and writes its label. Throws
    // std::logic_error when the number is taken.
    void Awake() override;
    void OnDestroy() override;

private:
    int registeredAs_ = -1;
};

}  // namespace chipfall
