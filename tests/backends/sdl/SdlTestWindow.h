// SdlTestWindow: SDL started on its dummy drivers (no display, no sound device) with a hidden
// 540 × 960 window drawn by the software renderer, for the SDL backend's tests.
#pragma once

#include <SDL.h>

#include <cstdlib>

#include "backends/sdl/SdlContext.h"
#include "backends/sdl/SdlWindow.h"

namespace chipfall::testing {

// Before anything of SDL starts: the drivers are read when their subsystem starts.
inline void UseDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

inline SdlWindowOptions HiddenSoftwareWindow() {
    SdlWindowOptions options;
    options.hidden = true;
    options.resizable = false;
    options.software = true;
    return options;
}

// A key pressed in `window`, as SDL reports it on the next poll; false when the event was refused.
inline bool PushKeyDown(Uint32 window, SDL_Keycode key, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = window;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    return SDL_PushEvent(&event) == 1;
}

struct SdlStarted {
    SdlStarted() { UseDummyDrivers(); }
};

class SdlTestWindow : private SdlStarted {
public:
    SdlTestWindow() : window(HiddenSoftwareWindow()) {}

    SdlContext context;
    SdlWindow window;
};

}  // namespace chipfall::testing
