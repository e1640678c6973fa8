/*
 * Eases a slider towards the session's score, measured against the third star's score. OnEnable
 * sets the starting point and the full-bar score, and Update moves on from there each frame.
 */
#include "screens/ScoreBar.h"

#include <cmath>

#include "board/LevelProfile.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/UISlider.h"
#include "screens/ScoreCounter.h"
#include "session/SessionAssistant.h"

namespace chipfall {

void ScoreBar::Awake() {
    slider = Object().GetBehaviour<UISlider>();
}

void ScoreBar::OnEnable() {
    if (SessionAssistant::main) current = static_cast<float>(SessionAssistant::main->score);
    if (LevelProfile::main) max = LevelProfile::main->thirdStarScore;
}

void ScoreBar::Update() {
    if (!SessionAssistant::main) return;
    target = static_cast<float>(SessionAssistant::main->score);
    // A gap of 300 at 0.02 s gives a step of 2. At a gap of 10 the step is about 0.07, and
    // rounding up turns it into a whole point, so the bar does not creep ever slower near the
    // score.
    const double step = GetTime().GetDeltaTime() * (double(target) - current) / 3;
    current = static_cast<float>(std::ceil(ScoreCounter::MoveTowards(current, target, step)));
    // Levels always have a third star above 0; a bar without one stays empty.
    const float value = max > 0 ? current / static_cast<float>(max) : 0.0f;
    if (slider && value != slider->GetValue()) slider->SetValue(value);
}

}  // namespace chipfall
