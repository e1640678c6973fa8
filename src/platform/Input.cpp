/*
 * Turns a backend's raw touch, button and screen reports into state that holds still for one
 * frame. BeginFrame ages what the last frame left; the reports that follow change it through
 * FindLive, which picks the one touch of a finger that can still move or end. A touch therefore
 * passes through Began and its final phase in separate frames, however quickly the finger lifts.
 */
#include "platform/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace chipfall {

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= GetTouchCount()) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(GetTouchCount()) + " touches; check GetTouchCount() first");
    }
    return touches_[static_cast<size_t>(index)].touch;
}

void Input::BeginFrame() {
    // Erasing comes before the pending ends are applied; the other way round, a quick tap would
    // vanish before its end was seen. Down and up in frame 5 read Began in 5, Ended in 6, and the
    // touch is gone in 7.
    std::erase_if(touches_, [](const TouchState& state) {
        return state.touch.phase == TouchPhase::Ended || state.touch.phase == TouchPhase::Canceled;
    });
    for (TouchState& state : touches_) {
        if (state.endPending) {
            state.touch.phase = state.pendingPhase;
            state.endPending = false;
        } else {
            state.touch.phase = TouchPhase::Stationary;
        }
    }
    // held_ is left alone: it carries over until a release is reported.
    down_.fill(false);
    up_.fill(false);
    scrollDelta_ = {};
}

Rect Input::GetSafeArea() const {
    const Vector2 screen = GetScreenSize();
    // Insets wider than the screen leave an empty area at the middle rather than a negative one.
    const float left = std::min(insets_.x, screen.x / 2);
    // Each inset is capped at half on its own: 700 left and 100 right of 1080 become 540 and 100,
    // 440 wide.
    const float right = std::min(insets_.width, screen.x / 2);
    const float bottom = std::min(insets_.y, screen.y / 2);
    const float top = std::min(insets_.height, screen.y / 2);
    return {left, bottom, screen.x - left - right, screen.y - bottom - top};
}

void Input::SetSafeAreaInsets(float left, float bottom, float right, float top) {
    insets_ = {std::max(left, 0.0f), std::max(bottom, 0.0f), std::max(right, 0.0f), std::max(top, 0.0f)};
}

void Input::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("Input::SetScreenSize: " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels; a screen is at least 1 x 1");
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

void Input::SetMouseButton(int button, bool pressed) {
    if (!Valid(button)) return;
    const size_t i = Index(button);
    if (held_[i] == pressed) return;
    held_[i] = pressed;
    (pressed ? down_ : up_)[i] = true;
}

// A touch waiting to end counts as gone, so the same finger can begin a second entry while the
// first is still listed.
Input::TouchState* Input::FindLive(int fingerId) {
    for (TouchState& state : touches_) {
        const TouchPhase phase = state.touch.phase;
        if (state.touch.fingerId == fingerId && !state.endPending && phase != TouchPhase::Ended &&
            phase != TouchPhase::Canceled) {
            return &state;
        }
    }
    return nullptr;
}

void Input::TouchDown(int fingerId, Vector2 position) {
    if (FindLive(fingerId)) {
        TouchMove(fingerId, position);
        return;
    }
    touches_.push_back({Touch{fingerId, position, TouchPhase::Began}});
}

void Input::TouchMove(int fingerId, Vector2 position) {
    TouchState* state = FindLive(fingerId);
    if (!state || state->touch.position == position) return;
    state->touch.position = position;
    if (state->touch.phase != TouchPhase::Began) state->touch.phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, Vector2 position) {
    End(fingerId, position, false, TouchPhase::Ended);
}

void Input::TouchCancel(int fingerId) {
    End(fingerId, {}, true, TouchPhase::Canceled);
}

void Input::End(int fingerId, Vector2 position, bool keepPosition, TouchPhase phase) {
    TouchState* state = FindLive(fingerId);
    if (!state) return;
    if (!keepPosition) state->touch.position = position;
    // The position is already the final one; only the phase waits for BeginFrame.
    if (state->touch.phase == TouchPhase::Began) {
        state->endPending = true;
        state->pendingPhase = phase;
    } else {
        state->touch.phase = phase;
    }
}

}  // namespace chipfall
