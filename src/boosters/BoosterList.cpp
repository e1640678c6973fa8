/*
 * Collects pairs of limit and child once, then uses them at each refresh to choose which children
 * are active.
 */
#include "boosters/BoosterList.h"

#include "board/LevelProfile.h"
#include "boosters/BoosterButton.h"
#include "platform/SceneObject.h"

namespace chipfall {

void BoosterList::Initialize() {
    SceneObject& list = Object();
    for (size_t i = 0; i < list.GetChildCount(); ++i) {
        SceneObject& child = list.GetChild(i);
        const BoosterButton* button = child.GetBehaviour<BoosterButton>();
        if (!button) continue;
        // A button listing two limits gets two pairs, so either limit shows it.
        for (Limitation limit : button->limitationMask) limitationPairs.emplace_back(limit, &child);
    }
}

void BoosterList::Refresh() {
    const LevelProfile* level = LevelProfile::main;
    if (!level) return;
    SceneObject& list = Object();
    // Everything is hidden first, so children without a BoosterButton stay hidden too.
    for (size_t i = 0; i < list.GetChildCount(); ++i) list.GetChild(i).SetActive(false);
    for (const auto& [limit, child] : limitationPairs) {
        if (limit == level->limitation && child) child->SetActive(true);
    }
}

}  // namespace chipfall
