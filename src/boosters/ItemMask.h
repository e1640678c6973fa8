// ItemMask: shows its children only while the player's count of an item passes a test — the "+"
// over a booster button at 0, the count's badge from 1. It looks when it starts, each time it is
// enabled and whenever ItemCounter::RefreshAll runs. Its own object stays active.
#pragma once

#include <cstdint>
#include <string>

#include "boosters/ChildrenMask.h"

namespace chipfall {

enum class ComparisonOperator : int32_t { Less = 0, Greater = 1, Equal = 2, EqualLess = 3, EqualGreater = 4 };

// c compared with v by `op`; any value outside the enumeration fails.
bool Compare(int c, ComparisonOperator op, int v);

class ItemMask : public BehaviourOf<ItemMask, ChildrenMask> {
public:
    std::string itemID;
    ComparisonOperator mustBe = ComparisonOperator::EqualGreater;
    int value = 0;

    void Refresh() override;

protected:
    void Start() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace chipfall
