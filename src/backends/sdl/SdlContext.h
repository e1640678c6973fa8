// SdlContext: SDL's video and event subsystems and SDL_ttf, started for as long as it lives. The
// windowed game, the screenshot command and the tests create one before any window, texture or
// font and let it go last; sound starts and stops its own subsystem (SdlAudioOutput).
#pragma once

#include <string>

namespace chipfall {

class SdlContext {
public:
    // Throws std::runtime_error with SDL's reason when the video driver cannot start.
    SdlContext();
    ~SdlContext();
    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

    // The video driver SDL chose ("x11", "wayland", "dummy", "offscreen", ...).
    std::string GetVideoDriver() const;
    // Whether its windows can be seen: not so on the dummy and offscreen drivers, which SDL also
    // falls back on by itself when there is no display.
    bool ShowsWindows() const;
};

// Makes SDL use its dummy video driver (no display needed, software rendering only) unless the
// environment already names a driver. Call before SdlContext.
void PreferHeadlessVideo();

}  // namespace chipfall
