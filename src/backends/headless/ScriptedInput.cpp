/*
 * Queues pointer events and plays them into the engine's Input, one step for each call of the
 * readInput hook. Press, DragTo and Release check the script state, which tells where the queue
 * will end, while Apply changes the fed state, which tells what Input has received so far. An
 * event stays at the front of the queue until its frame count is used up.
 */
#include "backends/headless/ScriptedInput.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Engine.h"

namespace chipfall {

ScriptedInput::ScriptedInput(Engine& engine, int screenWidth, int screenHeight) : engine_(engine) {
    engine_.GetInput().SetScreenSize(screenWidth, screenHeight);
    // The hook captures `this`, so the destructor has to clear it.
    engine_.GetHooks().readInput = [this] { Feed(); };
}

ScriptedInput::~ScriptedInput() {
    engine_.GetHooks().readInput = nullptr;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    if (frames > 0) events_.emplace_back(Kind::Wait, scriptPointer_, Vector2{}, frames);
    return *this;
}

ScriptedInput& ScriptedInput::Press(Vector2 at, Pointer pointer) {
    if (scriptPressed_)
        throw std::logic_error("ScriptedInput::Press: the pointer is already down; queue a Release first");
    scriptPressed_ = true;
    scriptPointer_ = pointer;
    events_.emplace_back(Kind::Press, pointer, at, 1);
    return *this;
}

ScriptedInput& ScriptedInput::DragTo(Vector2 to, int frames) {
    if (!scriptPressed_)
        throw std::logic_error("ScriptedInput::DragTo: the pointer is up; queue a Press first");
    events_.emplace_back(Kind::Drag, scriptPointer_, to, std::max(frames, 1));
    return *this;
}

ScriptedInput& ScriptedInput::Release() {
    if (!scriptPressed_)
        throw std::logic_error("ScriptedInput::Release: the pointer is already up; queue a Press first");
    scriptPressed_ = false;
    events_.emplace_back(Kind::Release, scriptPointer_, Vector2{}, 1);
    return *this;
}

ScriptedInput& ScriptedInput::Swipe(Vector2 from, Vector2 to, int frames, Pointer pointer) {
    // Press throws before anything is queued if the pointer is already down, so a refused swipe
    // leaves the queue as it was.
    return Press(from, pointer).DragTo(to, frames).Release();
}

void ScriptedInput::Feed() {
    if (events_.empty()) return;
    Event& event = events_.front();
    Apply(event);
    // Counted after Apply, which therefore sees `done` as 0 on an event's first frame.
    if (++event.done >= event.frames) events_.pop_front();
}

void ScriptedInput::Apply(Event& event) {
    Input& input = engine_.GetInput();
    switch (event.kind) {
        case Kind::Wait:
            return;
        case Kind::Press:
            pressed_ = true;
            pointer_ = event.pointer;
            position_ = event.to;
            if (pointer_ == Pointer::Mouse) {
                input.SetMousePosition(position_);
                input.SetMouseButton(0, true);
            } else {
                // Each touch press takes a new id, counting from 0; the moves and the release that
                // follow reuse it.
                input.TouchDown(++fingerId_, position_);
            }
            return;
        case Kind::Drag:
            // Read now and not when queued, since the events before it decide where the pointer
            // is. A drag from x 0 to 100 over 4 frames then gives 25, 50, 75 and 100.
            if (event.done == 0) event.from = position_;
            // The last step lands on the target exactly, whatever the rounding on the way.
            position_ =
                event.done + 1 >= event.frames
                    ? event.to
                    : Vector2::Lerp(event.from, event.to,
                                    static_cast<float>(event.done + 1) / static_cast<float>(event.frames));
            if (pointer_ == Pointer::Mouse) {
                input.SetMousePosition(position_);
            } else {
                input.TouchMove(fingerId_, position_);
            }
            return;
        case Kind::Release:
            pressed_ = false;
            if (pointer_ == Pointer::Mouse) {
                input.SetMouseButton(0, false);
            } else {
                input.TouchUp(fingerId_, position_);
            }
            return;
    }
}

}  // namespace chipfall
