// SdlInput: the window's mouse and finger events turned into the engine's Input. SdlApp hands it
// every polled event; the engine's readInput hook then applies what arrived, in order, one step
// of a gesture per frame so that a quick flick still shows its press, its drag and its release.
//
// Mouse positions come in window points and fingers in 0-1 of the window; both become the
// Input's screen pixels (the renderer's output pixels), origin at the bottom-left, y up. On a
// device without a touch screen a finger also drives the mouse, and on a touch screen the mouse
// also drives a finger, so whichever the game's readers follow, both kinds of gesture reach it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>

#include "backends/sdl/SdlWindow.h"
#include "platform/Vector2.h"

namespace chipfall {

class Engine;

class SdlInput {
public:
    // Takes over the engine's readInput hook for as long as it lives and reports the screen at
    // once, so behaviours created right after see its size and kind. The touch-screen flag is
    // SDL's (any touch device) unless `touchScreen` says otherwise.
    SdlInput(Engine& engine, WindowSize points, WindowSize pixels, std::optional<bool> touchScreen = {});
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Queues a pointer event (the wheel included); false for every other kind of event.
    bool Handle(const SDL_Event& event);
    // The window's size in points (mouse units) and in pixels (the Input's screen) after a resize.
    void SetWindowSize(WindowSize points, WindowSize pixels);

    size_t GetPendingCount() const { return pending_.size(); }

private:
    enum class Kind { MouseMove, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp };
    struct Action {
        Kind kind;
        int id = 0;  // the mouse button or the finger
        Vector2 position;
        // The stand-in of the action before it (a finger's mouse, or the mouse's finger): applied
        // in the same frame as that one.
        bool mirror = false;
    };
    // The id the mouse has when it stands in for a finger: far from SDL's small finger numbers.
    static constexpr int mouseFingerId = 1 << 30;

    void Feed();
    static bool IsEdge(Kind kind) { return kind != Kind::MouseMove && kind != Kind::TouchMove; }
    Vector2 FromPoints(float x, float y) const;
    Vector2 FromFraction(float x, float y) const;
    void Mouse(const SDL_Event& event);
    void Finger(const SDL_Event& event);
    void Push(Action action);

    Engine& engine_;
    WindowSize points_;
    WindowSize pixels_;
    bool touchScreen_ = false;
    bool screenChanged_ = true;
    std::deque<Action> pending_;
    // Wheel notches since the last frame: the whole turn goes to the next frame.
    Vector2 wheel_;
    // The last press, release or move applied, not counting stand-ins.
    Kind lastPrimary_ = Kind::MouseMove;
    std::unordered_map<SDL_FingerID, int> fingers_;
    int nextFingerId_ = 0;
    bool mouseHeld_ = false;
    // On a mouse device: the finger that drives the mouse while it is down.
    std::optional<SDL_FingerID> mouseFinger_;
};

}  // namespace chipfall
