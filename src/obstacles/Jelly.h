// Jelly: the layer under a cell's chip, with the number of layers left. Board construction sets
// `level` before the jelly is first shown; matches and blasts hit it with the named message
// "JellyCrush" (FieldAssistant::JellyCrush, match resolution).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"

namespace chipfall {

class SpriteRenderer;

class Jelly : public BehaviourOf<Jelly> {
public:
    int level = 1;
    // The picture for level L is entry L − 1.
    std::vector<std::string> sprites;
    Ref<SpriteRenderer> sr;

    Jelly() = default;
    // A copy takes the configured level and pictures; its sprite display is its own, found at start.
    Jelly(const Jelly& other) : BehaviourOf(other), level(other.level), sprites(other.sprites) {}

    // Removes one layer. Every delivery counts, with no event guard: a cell hit twice in one event
    // loses two layers.
    void JellyCrush();

protected:
    void Start() override;
    void OnMessage(std::string_view message) override;
};

}  // namespace chipfall
