// BoosterList: the row of booster buttons on the level screen. Each time it is enabled it shows,
// of its direct children, only the buttons whose limitation mask lists the current level's limit;
// before any level is chosen it leaves them as they are.
#pragma once

#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace chipfall {

enum class Limitation : int32_t;

class BoosterList : public BehaviourOf<BoosterList> {
public:
    // Every (limit, child) that shows the child, from the children's BoosterButtons.
    std::vector<std::pair<Limitation, Ref<SceneObject>>> limitationPairs;

    BoosterList() = default;
    // A copy finds its own children when it is created.
    BoosterList(const BoosterList& other) : BehaviourOf(other) {}

    void Initialize();
    void Refresh();

protected:
    void Awake() override { Initialize(); }
    void OnEnable() override { Refresh(); }
};

}  // namespace chipfall
