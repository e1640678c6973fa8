// ScoreBubble: the floating label that shows the points a chip scored, in a bright version of the
// chip's colour. Chip::SetScore spawns one through Bubbling; it removes itself when its animation
// (which the template plays by itself) has ended.
#pragma once

#include <array>

#include "platform/Behaviour.h"
#include "platform/Color.h"

namespace chipfall {

class Animation;
class SceneObject;
class TextLabel;

class ScoreBubble : public BehaviourOf<ScoreBubble> {
public:
    static constexpr std::array<Color, 6> colors = {
        Color{1, 0.3f, 0.3f, 1}, Color{0.3f, 1, 0.3f, 1}, Color{0.3f, 0.8f, 1, 1},
        Color{1, 1, 0.3f, 1},    Color{1, 0.3f, 1, 1},    Color{1, 0.6f, 0.3f, 1},
    };

    Ref<TextLabel> text;
    Ref<Animation> animationc;
    int colorID = 0;
    int score = 0;

    // A new copy of the registry item "ScoreBubble" at the position of `trans`.
    static ScoreBubble& Bubbling(int score, SceneObject& trans, int id);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace chipfall
