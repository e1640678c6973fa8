/*
 * Starts SDL and then SDL_ttf, and stops them in reverse order. A constructor that throws gets no
 * destructor call, so a failed SDL_ttf start shuts SDL down on the spot.
 */
#include "backends/sdl/SdlContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace chipfall {

SdlContext::SdlContext() {
    // SdlInput turns mouse and finger events into each other itself, so SDL's own synthesised
    // copies would count every gesture twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL could not start its video driver: ") + SDL_GetError() +
                                 " (without a display, set SDL_VIDEODRIVER=dummy)");
    }
    if (TTF_Init() != 0) {
        // Copied before SDL_Quit, since the returned pointer refers to SDL's own error text.
        const std::string reason = TTF_GetError();
        SDL_Quit();
        throw std::runtime_error("SDL_ttf could not start: " + reason);
    }
}

SdlContext::~SdlContext() {
    TTF_Quit();
    SDL_Quit();
}

std::string SdlContext::GetVideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives null while no video driver runs, and a string cannot be built from null.
    return driver ? driver : "";
}

bool SdlContext::ShowsWindows() const {
    const std::string driver = GetVideoDriver();
    return driver != "dummy" && driver != "offscreen" && driver != "evdev";
}

void PreferHeadlessVideo() {
    // The final 0 keeps a value that is already set.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
}

}  // namespace chipfall
