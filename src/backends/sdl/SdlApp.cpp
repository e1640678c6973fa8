/*
 * Turns uneven real time into equal engine steps and draws once per pass. Time collects in
 * pending_ and is spent a whole step at a time, with the remainder carried to the next pass.
 * Events are polled first, so input_ has queued them before the engine steps, while a quit only
 * ends the loop after the pass has been drawn. Window places travel through the engine's
 * preferences: read once before the window opens, written when it moves or changes size.
 */
#include "backends/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"

namespace chipfall {

// Members are built in the order the class declares them, and each needs the one before: window_
// reads options_, and renderer_ and input_ read the open window_.
SdlApp::SdlApp(Engine& engine, const SdlAppOptions& options)
    : engine_(engine),
      options_(options.placesWindow ? WithPlacedWindow(options, engine.GetPreferences()) : options),
      window_(options_.window),
      renderer_(window_.GetRenderer(), options.fonts),
      input_(engine, window_.GetPointSize(), window_.GetPixelSize(), options.touchScreen) {
    // Written as a negation so that a NaN step is refused too.
    if (!(options_.step > 0))
        throw std::invalid_argument("SdlApp: the frame step must be more than 0 seconds");
    // With a cap of 0 the engine would never step, as Frame would drop the waiting time on each
    // pass.
    options_.maxFramesPerDraw = std::max(options_.maxFramesPerDraw, 1);
}

// Works on its own copy of the options. When no place can be chosen, the size and position asked
// for stay as they were.
SdlAppOptions SdlApp::WithPlacedWindow(SdlAppOptions options, const PreferenceStore& preferences) {
    SdlWindowOptions& window = options.window;
    window.minimumSize = minimumWindowSize;
    const std::vector<ScreenRect> displays = UsableDisplayAreas();
    if (const auto place = ChooseWindowPlace(RememberedWindow(preferences), displays)) {
        window.x = place->x;
        window.y = place->y;
        window.width = place->width;
        window.height = place->height;
    }
    return options;
}

// Waits for the borders to be known, then checks once that the client area and its borders fit the
// display, moving or refitting the window if needed.
void SdlApp::KeepFrameOnDisplay() {
    const auto borders = window_.GetBorders();
    if (!borders) return;
    // Cleared as soon as the borders are known, so the window is not pulled back after the player
    // moves it.
    frameChecksLeft_ = 0;
    const auto display = window_.GetDisplayArea();
    if (!display) return;
    // The asked position counts only when both coordinates are set. Otherwise the current place is
    // used, and then only a frame that leaves the display makes the window move.
    const SdlWindowOptions& asked = options_.window;
    const ScreenRect wanted =
        asked.x && asked.y ? ScreenRect{*asked.x, *asked.y, asked.width, asked.height} : window_.GetPlace();
    // The client area grown by its borders: 400x800 at (100, 50) with borders of 30 on top and 2
    // elsewhere gives a frame of 404x832 at (98, 20).
    const ScreenRect frame{wanted.x - borders->left, wanted.y - borders->top,
                           wanted.width + borders->left + borders->right,
                           wanted.height + borders->top + borders->bottom};
    if (!display->Contains(frame)) {
        window_.SetPlace(FitPortraitWindow(*display, *borders));
    } else if (window_.GetPlace() != wanted) {
        // A window manager that put the frame, not the client area, where the window was asked
        // for would move it down a title bar at every start.
        window_.SetPlace(wanted);
    }
}

void SdlApp::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Input looks first, so an event it takes never reaches the switch below.
        if (input_.Handle(event)) continue;
        switch (event.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored, so holding Esc asks the game once. An answer of false
                // cannot take back a quit already asked for.
                if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
                    quit_ = quit_ || !onEscape || onEscape();
                if (event.key.keysym.sym == SDLK_F1 && !event.key.repeat && onDeveloperKey) onDeveloperKey();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // SDL sends these when render target contents are lost, so a picture kept from an
                // earlier frame can no longer be shown.
                renderer_.ForgetStillPicture();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.windowID != window_.GetId()) break;
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    input_.SetWindowSize(window_.GetPointSize(), window_.GetPixelSize());
                // A place the system imposed is not remembered, so it does not replace the one the
                // player chose.
                if ((event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                     event.window.event == SDL_WINDOWEVENT_MOVED) &&
                    options_.placesWindow && !window_.IsSizedByTheSystem()) {
                    RememberWindow(engine_.GetPreferences(), window_.GetPlace());
                }
                break;
            default:
                break;
        }
    }
}

bool SdlApp::Frame(double realSeconds) {
    PollEvents();
    if (options_.placesWindow && frameChecksLeft_ > 0) {
        --frameChecksLeft_;
        KeepFrameOnDisplay();
    }
    // A negative time counts as 0, so pending_ is not pulled back.
    lastFrameSeconds_ = std::max(realSeconds, 0.0);
    // With steps of 1/60 s, a pass of 0.040 s runs two steps and keeps about 0.007 s for the next.
    // A stall of 0.5 s with a cap of 5 runs five steps and drops the other 0.417 s.
    pending_ += lastFrameSeconds_;
    lastFrameCount_ = 0;
    // The small allowance keeps sums of exact steps from falling a rounding error short.
    while (pending_ + 1e-9 >= options_.step && lastFrameCount_ < options_.maxFramesPerDraw) {
        engine_.Step(options_.step);
        // The allowance can leave this a hair below zero, which the next pass makes up for.
        pending_ -= options_.step;
        ++lastFrameCount_;
    }
    // What the cap left over is dropped: after a stall the game goes on from where it was.
    if (pending_ >= options_.step) pending_ = 0;
    DrawFrame();
    renderer_.Present();
    return !quit_;
}

// Looks the camera up only while camera_ is empty, so a scene that gains its camera later is still
// picked up.
View SdlApp::CurrentView() {
    if (!camera_) camera_ = engine_.GetScene().FindBehaviour<Camera>();
    const Camera* camera = camera_.Get();
    if (!camera) return {};
    return {camera->Object().GetPosition(), camera->orthographicSize};
}

void SdlApp::DrawFrame() {
    // Runs before CurrentView is read, so a camera it changes already counts in this draw.
    if (beforeDraw) beforeDraw();
    renderer_.BeginFrame();
    renderer_.Draw(engine_.GetDrawList(), CurrentView());
    if (drawOverlay) drawOverlay(renderer_);
}

void SdlApp::Run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from the start of one pass to the start of the next, so drawing and sleeping
        // are included. The first pass gets almost 0.
        const double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        Frame(elapsed);
        // Without vsync, presenting returns at once; a short sleep keeps the loop from spinning.
        if (!window_.HasVsync()) SDL_Delay(1);
    }
    engine_.GetPreferences().Save();
}

}  // namespace chipfall
