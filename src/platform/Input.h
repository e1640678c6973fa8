// Input: the touches, mouse buttons and screen size of the current frame. A backend feeds it once
// per frame through the engine's readInput hook (after the engine has aged last frame's state with
// BeginFrame); behaviours read it through Engine::GetInput. Positions are screen pixels with the
// origin at the bottom-left corner and y growing upwards, the convention Camera expects.
#pragma once

#include <array>
#include <vector>

#include "platform/Rect.h"
#include "platform/Vector2.h"

namespace chipfall {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Until a backend reports a real screen, the screen is the portrait phone of headless runs.
    static constexpr int defaultScreenWidth = 1080;
    static constexpr int defaultScreenHeight = 1920;
    // Left, right, middle.
    static constexpr int mouseButtonCount = 3;

    // Touches in the order they began: index 0 is the oldest finger still reported. A touch that
    // ended or was cancelled is reported once more, with that phase, in the frame it happened.
    int GetTouchCount() const { return static_cast<int>(touches_.size()); }
    // An index outside 0 .. GetTouchCount() - 1 throws std::out_of_range.
    const Touch& GetTouch(int index) const;

    // Button 0 is the left one. Down and up hold for the one frame in which the button changed;
    // a press and a release within one frame report both, and the button is not held.
    bool GetMouseButtonDown(int button) const { return Valid(button) && down_[Index(button)]; }
    bool GetMouseButton(int button) const { return Valid(button) && held_[Index(button)]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && up_[Index(button)]; }
    Vector2 GetMousePosition() const { return mousePosition_; }

    int GetScreenWidth() const { return screenWidth_; }
    int GetScreenHeight() const { return screenHeight_; }
    Vector2 GetScreenSize() const {
        return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    }
    // The device is a touch screen: readers follow touches rather than the mouse.
    bool IsTouchScreen() const { return touchScreen_; }
    // The part of the screen no notch, rounded corner or system bar covers; the whole screen
    // unless the backend reports insets.
    Rect GetSafeArea() const;
    // The wheel's turn this frame (y > 0 away from the player, x > 0 to the right), in notches.
    Vector2 GetMouseScrollDelta() const { return scrollDelta_; }
    // The press now held (or released this frame) began on a UI widget, which took it: readers of
    // the world behind the UI ignore it. Set by the UI canvas every frame before behaviours run.
    bool IsPointerOnUI() const { return pointerOnUI_; }

    // Called by the engine at the top of each frame's input phase: touches that ended last frame
    // go, the others become stationary until moved, and the mouse's down/up edges clear.
    void BeginFrame();

    // Backend side. Sizes below 1 pixel throw std::invalid_argument.
    void SetScreenSize(int width, int height);
    void SetTouchScreen(bool touchScreen) { touchScreen_ = touchScreen; }
    // Pixels covered at each edge; negative insets count as 0. They stay valid across resizes.
    void SetSafeAreaInsets(float left, float bottom, float right, float top);
    void AddMouseScroll(Vector2 notches) { scrollDelta_ = scrollDelta_ + notches; }
    void SetPointerOnUI(bool onUI) { pointerOnUI_ = onUI; }
    void SetMousePosition(Vector2 position) { mousePosition_ = position; }
    // Records the edge when the state changes; repeating the current state changes nothing.
    // Buttons outside 0 .. mouseButtonCount - 1 are ignored.
    void SetMouseButton(int button, bool pressed);
    // A finger that is not down yet begins; one that is down moves there.
    void TouchDown(int fingerId, Vector2 position);
    // Unknown or ending fingers are ignored. A touch that began this frame stays Began.
    void TouchMove(int fingerId, Vector2 position);
    // A touch that began this frame keeps Began now and ends next frame, so no tap is lost.
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);

private:
    struct TouchState {
        Touch touch;
        bool endPending = false;
        TouchPhase pendingPhase = TouchPhase::Ended;
    };

    static bool Valid(int button) { return button >= 0 && button < mouseButtonCount; }
    static size_t Index(int button) { return static_cast<size_t>(button); }
    TouchState* FindLive(int fingerId);
    void End(int fingerId, Vector2 position, bool keepPosition, TouchPhase phase);

    std::vector<TouchState> touches_;
    std::array<bool, mouseButtonCount> down_{};
    std::array<bool, mouseButtonCount> held_{};
    std::array<bool, mouseButtonCount> up_{};
    Vector2 mousePosition_;
    int screenWidth_ = defaultScreenWidth;
    int screenHeight_ = defaultScreenHeight;
    bool touchScreen_ = false;
    Rect insets_;  // left, bottom, right, top in x, y, width, height
    Vector2 scrollDelta_;
    bool pointerOnUI_ = false;
};

}  // namespace chipfall
