// LevelButton: one level on the level map, carrying the level's profile. It takes its level
// number from its place among its siblings (place 0 is the map's start marker) and registers under
// it in `all`, where next level and restart find it. Its button on the same object opens the
// level's popup, and the first text on it or under it shows the number.
#pragma once

#include <map>

#include "board/LevelProfile.h"
#include "platform/Behaviour.h"

namespace chipfall {

class LevelButton : public BehaviourOf<LevelButton> {
public:
    LevelButton() = default;
    LevelButton(const LevelButton& other) : BehaviourOf(other), profile(other.profile) {}

    // Level number -> its button, over the whole map.
    static inline std::map<int, LevelButton*> all;

    LevelProfile profile;

    int GetNumber() const;
    // The player's tap: LoadLevel, unless a panel clip plays.
    void OnClick();
    // Makes this level the current one and opens its start popup.
    void LoadLevel();

protected:
    // Numbers and registers the button, binds its control and writes its label. Throws
    // std::logic_error when the number is taken.
    void Awake() override;
    void OnDestroy() override;

private:
    int registeredAs_ = -1;
};

}  // namespace chipfall
