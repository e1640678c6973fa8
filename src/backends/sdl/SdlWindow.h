// SdlWindow: the game's window and the SDL renderer that draws into it, owned together since a
// renderer lives and dies with its window. SdlApp opens a visible, resizable one; the screenshot
// command and the tests open a hidden one with the software renderer.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace chipfall {

struct WindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize&) const = default;
};

struct SdlWindowOptions {
    // A portrait phone at half the size of the headless virtual screen.
    static constexpr int defaultWidth = 540;
    static constexpr int defaultHeight = 960;

    std::string title = "Chipfall";
    int width = defaultWidth;  // window points
    int height = defaultHeight;
    bool resizable = true;
    bool hidden = false;
    // Screenshots and tests draw with the software renderer, whose pixels are the same on every
    // machine; the game asks for an accelerated one with vsync and falls back to software.
    bool software = false;
};

class SdlWindow {
public:
    // Throws std::runtime_error with SDL's reason when no window or renderer can be made.
    explicit SdlWindow(const SdlWindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* GetWindow() const { return window_; }
    SDL_Renderer* GetRenderer() const { return renderer_; }
    uint32_t GetId() const;
    // In window points, the unit of mouse positions.
    WindowSize GetPointSize() const;
    // In pixels, what is drawn: more than the points on a high-DPI screen.
    WindowSize GetPixelSize() const;
    // Presenting waits for the display, so the frame loop need not sleep.
    bool HasVsync() const { return vsync_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace chipfall
