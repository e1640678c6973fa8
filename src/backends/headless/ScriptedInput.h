// ScriptedInput: the headless input source. A test or a tool queues pointer events — press at a
// screen point, drag to a point over a number of frames, release, wait — with the mouse or a
// finger, and the script feeds the engine's Input one step per frame through the readInput hook.
// Points are screen pixels, bottom-left origin, y up (see Input).
#pragma once

#include <deque>

#include "platform/Vector2.h"

namespace chipfall {

class Engine;

class ScriptedInput {
public:
    enum class Pointer { Mouse, Touch };

    // Takes over the engine's readInput hook for as long as it lives, and reports a screen of the
    // given size (the virtual portrait phone unless told). Touch scripts on a mouse device work:
    // whether readers follow touches is the Input's own touch-screen flag.
    explicit ScriptedInput(Engine& engine, int screenWidth = 1080, int screenHeight = 1920);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Each call appends one event; events run in order, and an event of n frames takes the next
    // n frames. A script that presses twice, or drags or releases while up, is a mistake in the
    // script: std::logic_error when queued.
    ScriptedInput& Wait(int frames);
    // One frame: the pointer goes down at `at` (left button, or a new finger).
    ScriptedInput& Press(Vector2 at, Pointer pointer = Pointer::Mouse);
    // `frames` frames (at least one): the pointer moves in a straight line from where it is and
    // reaches `to` in the last of them.
    ScriptedInput& DragTo(Vector2 to, int frames);
    // One frame: the pointer goes up where it is.
    ScriptedInput& Release();
    // Press at `from`, drag to `to` over `frames` frames, release.
    ScriptedInput& Swipe(Vector2 from, Vector2 to, int frames, Pointer pointer = Pointer::Mouse);

    // Every queued event has been fed.
    bool IsDone() const { return events_.empty(); }
    bool IsPressed() const { return pressed_; }
    Vector2 GetPosition() const { return position_; }

private:
    enum class Kind { Wait, Press, Drag, Release };
    struct Event {
        Event(Kind kind_, Pointer pointer_, Vector2 to_, int frames_)
            : kind(kind_), pointer(pointer_), to(to_), frames(frames_) {}

        Kind kind;
        Pointer pointer;
        Vector2 to;
        int frames;
        int done = 0;
        // Where a drag starts: the pointer's place when its first frame comes.
        Vector2 from;
    };

    // The frame's step of the first event.
    void Feed();
    void Apply(Event& event);

    Engine& engine_;
    std::deque<Event> events_;
    // The state the queued script ends in, to refuse impossible scripts when they are written.
    bool scriptPressed_ = false;
    Pointer scriptPointer_ = Pointer::Mouse;
    // The state fed so far.
    bool pressed_ = false;
    Pointer pointer_ = Pointer::Mouse;
    Vector2 position_;
    int fingerId_ = -1;
};

}  // namespace chipfall
