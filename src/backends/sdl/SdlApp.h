// SdlApp: the windowed game's frame loop. Each Frame polls the window's events, runs as many
// fixed engine frames as the real time since the last one asks for (at most a few, so that a
// stall does not snowball into a burst of catch-up frames) and draws the engine's draw list
// once. Run repeats it until the window is closed or Esc is pressed (unless the game takes the
// key), then saves the preferences.
// `chipfall play` drives it; a web main loop would call Frame.
#pragma once

#include <functional>
#include <optional>

#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlText.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/Ref.h"

namespace chipfall {

class Camera;
class Engine;
class PreferenceStore;

struct SdlAppOptions {
    SdlWindowOptions window;
    FontFiles fonts;
    double step = 1.0 / 60.0;  // seconds of real time per engine frame
    int maxFramesPerDraw = 5;
    std::optional<bool> touchScreen;  // SDL's own answer unless told
    // The game's own window: opened where the player left it, or as large as the display allows,
    // its place kept in the engine's preferences as the player moves and resizes it. The size
    // and position of `window` are then ignored.
    bool placesWindow = false;
};

class SdlApp {
public:
    // Opens the window, its renderer and fonts, and takes over the engine's input. SDL must
    // have been started (SdlContext) and outlive the app.
    explicit SdlApp(Engine& engine, const SdlAppOptions& options = {});

    // Called before each draw, after the frame's engine frames: the place to fit the camera.
    std::function<void()> beforeDraw;
    // Called after every item of the draw list, whatever its layer, before the frame is shown:
    // the screen-space HUD, which no world object may cover.
    std::function<void(SdlRenderer&)> drawOverlay;
    // Called when Esc is pressed, for the game's own use of the key; tells whether to quit. With
    // none set, Esc quits.
    std::function<bool()> onEscape;
    // Called when F1, the developer's key, is pressed (the developer overlay's toggle).
    std::function<void()> onDeveloperKey;

    // One pass of the loop for `realSeconds` more of real time: events, engine frames, one draw.
    // Tells whether the app goes on (false once quitting was asked for). Returns the frames run
    // in GetLastFrameCount.
    bool Frame(double realSeconds);
    // Frames by the real clock until quitting (the window closed, Esc, or SIGINT or SIGTERM, which
    // SDL turns into a quit event), then saves the preferences; a save that fails is told by the
    // store, and the app quits all the same.
    void Run();
    void RequestQuit() { quit_ = true; }
    bool IsQuitting() const { return quit_; }
    int GetLastFrameCount() const { return lastFrameCount_; }
    // The real time the last Frame was given.
    double GetLastFrameSeconds() const { return lastFrameSeconds_; }

    // The draw of the current state, as Frame does it, without presenting (for screenshots).
    void DrawFrame();
    // The view of the scene's camera (a default view while the scene has none).
    View CurrentView();

    SdlWindow& GetWindow() { return window_; }
    SdlRenderer& GetRenderer() { return renderer_; }
    SdlInput& GetInput() { return input_; }

private:
    static SdlAppOptions WithPlacedWindow(SdlAppOptions options, const PreferenceStore& preferences);
    void PollEvents();
    void KeepFrameOnDisplay();

    Engine& engine_;
    SdlAppOptions options_;
    SdlWindow window_;
    SdlRenderer renderer_;
    SdlInput input_;
    Ref<Camera> camera_;
    double pending_ = 0;
    int lastFrameCount_ = 0;
    double lastFrameSeconds_ = 0;
    bool quit_ = false;
    // The window manager frames the window some time after it opens; until then, or for this
    // many more frames, the frame is checked against the display.
    int frameChecksLeft_ = 120;
};

}  // namespace chipfall
