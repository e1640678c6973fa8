// SdlWindow: the game's window and the SDL renderer that draws into it, owned together since a
// renderer lives and dies with its window. SdlApp opens a visible, resizable one; the screenshot
// command and the tests open a hidden one with the software renderer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/WindowPlacement.h"

struct SDL_Renderer;
struct SDL_Window;

namespace chipfall {

struct SdlWindowOptions {
    // A portrait phone at half the size of the headless virtual screen.
    static constexpr int defaultWidth = 540;
    static constexpr int defaultHeight = 960;

    std::string title = "Chipfall";
    int width = defaultWidth;  // window points
    int height = defaultHeight;
    // The client area's top-left corner in screen points; centred on the first display if not given.
    std::optional<int> x;
    std::optional<int> y;
    // The least the player may shrink it to; no limit when 0 × 0.
    WindowSize minimumSize;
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

    // The client area on the screen, in points.
    ScreenRect GetPlace() const;
    // Moves and resizes the client area.
    void SetPlace(const ScreenRect& place);
    // What the window manager has put round the window; none until it has framed it (SDL reports
    // no frame as well as a frame not known yet as none).
    std::optional<WindowBorders> GetBorders() const;
    // The usable area of the display the window is mostly on.
    std::optional<ScreenRect> GetDisplayArea() const;
    // Maximised, full screen or minimised: not a place to open at next time.
    bool IsSizedByTheSystem() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

// The usable area of every display (without task bars and docks), the first display first.
std::vector<ScreenRect> UsableDisplayAreas();

}  // namespace chipfall
