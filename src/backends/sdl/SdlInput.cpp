#include "backends/sdl/SdlInput.h"

#include <algorithm>

#include "platform/Engine.h"

namespace chipfall {

namespace {
// SDL numbers buttons left 1, middle 2, right 3; the Input numbers them left, right, middle.
int ButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Other buttons have no index, and Mouse drops them.
            return -1;
    }
}
}  // namespace

SdlInput::SdlInput(Engine& engine, WindowSize points, WindowSize pixels, std::optional<bool> touchScreen)
    : engine_(engine), points_(points), pixels_(pixels) {
    touchScreen_ = touchScreen.value_or(SDL_GetNumTouchDevices() > 0);
    Input& input = engine_.GetInput();
    input.SetTouchScreen(touchScreen_);
    input.SetScreenSize(std::max(pixels_.width, 1), std::max(pixels_.height, 1));
    // The size has just been passed on, so the first Feed need not repeat it.
    screenChanged_ = false;
    // The hook holds `this`, so the object must stay where it is until the destructor clears the
    // hook.
    engine_.GetHooks().readInput = [this] { Feed(); };
}

SdlInput::~SdlInput() {
    engine_.GetHooks().readInput = nullptr;
}

void SdlInput::SetWindowSize(WindowSize points, WindowSize pixels) {
    // An empty size is ignored and the last usable one kept.
    if (points.width < 1 || points.height < 1 || pixels.width < 1 || pixels.height < 1) return;
    points_ = points;
    pixels_ = pixels;
    // Feed passes the new size on, so Input changes only when the engine reads it.
    screenChanged_ = true;
}

// Scales window points to pixels and flips y. In a 400x800 window with 800x1600 pixels, (100, 200)
// becomes (200, 1200).
Vector2 SdlInput::FromPoints(float x, float y) const {
    const float sx = static_cast<float>(pixels_.width) / static_cast<float>(std::max(points_.width, 1));
    const float sy = static_cast<float>(pixels_.height) / static_cast<float>(std::max(points_.height, 1));
    return {x * sx, static_cast<float>(pixels_.height) - y * sy};
}

// Fingers come as fractions of the window: (0.25, 0.25) on 800x1600 pixels becomes (200, 1200).
Vector2 SdlInput::FromFraction(float x, float y) const {
    return {x * static_cast<float>(pixels_.width), (1 - y) * static_cast<float>(pixels_.height)};
}

void SdlInput::Push(Action action) {
    // Moves between two edges only matter where they end.
    if (!pending_.empty() && !IsEdge(action.kind) && pending_.back().kind == action.kind &&
        pending_.back().id == action.id && pending_.back().mirror == action.mirror) {
        // Only the newest action is compared, by finger and mirror mark too, so two fingers moving
        // in turn keep separate entries and the order holds.
        pending_.back().position = action.position;
        return;
    }
    pending_.push_back(action);
}

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            Mouse(event);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Finger(event);
            return true;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports the opposite sign; this turns it back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Summed rather than queued, so the next Feed delivers the whole scroll at once.
            wheel_ = wheel_ + Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip;
            return true;
        }
        default:
            return false;
    }
}

void SdlInput::Mouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        // SDL's own copy of a finger; Finger makes the mouse of a finger itself.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        const Vector2 at = FromPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        Push({Kind::MouseMove, 0, at});
        if (touchScreen_ && mouseHeld_) Push({Kind::TouchMove, mouseFingerId, at, true});
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    const int button = ButtonIndex(event.button.button);
    if (button < 0) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const Vector2 at = FromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    Push({down ? Kind::MouseDown : Kind::MouseUp, button, at});
    if (touchScreen_ && button == 0 && mouseHeld_ != down) {
        Push({down ? Kind::TouchDown : Kind::TouchUp, mouseFingerId, at, true});
    }
    if (button == 0) mouseHeld_ = down;
}

void SdlInput::Finger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // SDL's own copy of the mouse; Mouse makes the finger of the mouse itself.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    const Vector2 at = FromFraction(finger.x, finger.y);
    if (event.type == SDL_FINGERDOWN) {
        // A second press of a finger already down is ignored, keeping its number.
        if (fingers_.count(finger.fingerId)) return;
        // Each touch gets a new number of its own, in place of SDL's 64-bit finger id.
        const int id = nextFingerId_++;
        fingers_[finger.fingerId] = id;
        Push({Kind::TouchDown, id, at});
        // Further fingers touch without moving the mouse. When this one lifts, the next new press
        // takes over, not a finger already down.
        if (!touchScreen_ && !mouseFinger_) {
            mouseFinger_ = finger.fingerId;
            Push({Kind::MouseDown, 0, at, true});
        }
        return;
    }
    auto found = fingers_.find(finger.fingerId);
    // A finger whose press was not recorded has no number to report under.
    if (found == fingers_.end()) return;
    const int id = found->second;
    const bool drivesMouse = mouseFinger_ == finger.fingerId;
    if (event.type == SDL_FINGERMOTION) {
        Push({Kind::TouchMove, id, at});
        if (drivesMouse) Push({Kind::MouseMove, 0, at, true});
        return;
    }
    // The number was copied out above, as erasing ends the use of `found`.
    fingers_.erase(found);
    Push({Kind::TouchUp, id, at});
    if (drivesMouse) {
        mouseFinger_.reset();
        Push({Kind::MouseUp, 0, at, true});
    }
}

void SdlInput::Feed() {
    Input& input = engine_.GetInput();
    // Passed on before any position, so the positions below meet the size they were made for.
    if (screenChanged_) {
        input.SetScreenSize(pixels_.width, pixels_.height);
        screenChanged_ = false;
    }
    input.AddMouseScroll(wheel_);
    wheel_ = {};
    // One step of the gesture per frame: a press, or the moves up to the next press or release,
    // or a release — each with its stand-ins. A reader thus sees every press, sees the pointer
    // held where it was dragged, and sees the release, however fast the events came.
    bool applied = false;
    while (!pending_.empty()) {
        // Only looked at here; it leaves the queue after the checks, so an action that ends this
        // call is the first of the next.
        const Action action = pending_.front();
        // Mirrors skip the checks and so follow their original at once.
        if (!action.mirror) {
            // A press or release must come first in its call, and the next check lets no other
            // original follow it. Press, move, move, release thus takes three calls: the press,
            // both moves, the release.
            if (applied && IsEdge(action.kind)) break;
            if (applied && IsEdge(lastPrimary_)) break;
            lastPrimary_ = action.kind;
            applied = true;
        }
        pending_.pop_front();
        switch (action.kind) {
            case Kind::MouseMove:
                input.SetMousePosition(action.position);
                break;
            case Kind::MouseDown:
            case Kind::MouseUp:
                // The position goes first, so the button changes where the event happened.
                input.SetMousePosition(action.position);
                input.SetMouseButton(action.id, action.kind == Kind::MouseDown);
                break;
            case Kind::TouchDown:
                input.TouchDown(action.id, action.position);
                break;
            case Kind::TouchMove:
                input.TouchMove(action.id, action.position);
                break;
            case Kind::TouchUp:
                input.TouchUp(action.id, action.position);
                break;
        }
    }
}

}  // namespace chipfall
