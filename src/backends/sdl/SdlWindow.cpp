/*
 * Opens a window with a renderer bound to it, then answers questions about its geometry by asking
 * SDL afresh on each call. The constructor either leaves both handles set or throws, so the
 * methods use them unchecked. Places, borders and display areas are in screen points; only the
 * renderer's output size is in pixels.
 */
#include "backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <stdexcept>

namespace chipfall {

SdlWindow::SdlWindow(const SdlWindowOptions& options) {
    if (options.width < 1 || options.height < 1) {
        throw std::invalid_argument("SdlWindow: a window of " + std::to_string(options.width) + " x " +
                                    std::to_string(options.height) + " points; give at least 1 x 1");
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ =
        SDL_CreateWindow(options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
                         options.y.value_or(SDL_WINDOWPOS_CENTERED), options.width, options.height, flags);
    if (!window_) throw std::runtime_error(std::string("SDL could not open a window: ") + SDL_GetError());
    // Both sides must be positive for a limit to apply: 270 x 0 sets none.
    if (options.minimumSize.width > 0 && options.minimumSize.height > 0)
        SDL_SetWindowMinimumSize(window_, options.minimumSize.width, options.minimumSize.height);

    if (!options.software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_) {
            SDL_RendererInfo info;
            // Asking for vsync does not guarantee it, so the flag is read back from the renderer;
            // it stays false on the software path.
            vsync_ =
                SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        }
    }
    // Reached with no renderer either because software was asked for or because the accelerated
    // one failed.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        // Copied before the window is destroyed, since later SDL calls may replace the error text.
        // The destructor does not run when a constructor throws, so the window is released here.
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("SDL could not make a renderer for the window: " + reason);
    }
    // Applies to fills and lines, whose alpha would otherwise be ignored; textures carry a blend
    // mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlWindow::~SdlWindow() {
    // The renderer goes first because it draws into the window.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

uint32_t SdlWindow::GetId() const {
    return SDL_GetWindowID(window_);
}

WindowSize SdlWindow::GetPointSize() const {
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

WindowSize SdlWindow::GetPixelSize() const {
    WindowSize size;
    if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) return GetPointSize();
    return size;
}

ScreenRect SdlWindow::GetPlace() const {
    ScreenRect place;
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.width, &place.height);
    return place;
}

void SdlWindow::SetPlace(const ScreenRect& place) {
    SDL_SetWindowSize(window_, place.width, place.height);
    SDL_SetWindowPosition(window_, place.x, place.y);
}

std::optional<WindowBorders> SdlWindow::GetBorders() const {
    WindowBorders borders;
    if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
        return std::nullopt;
    if (borders == WindowBorders{}) return std::nullopt;
    return borders;
}

std::optional<ScreenRect> SdlWindow::GetDisplayArea() const {
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect area;
    // A negative index means SDL found no display, and the test stops before using it.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0) return std::nullopt;
    return ScreenRect{area.x, area.y, area.w, area.h};
}

bool SdlWindow::IsSizedByTheSystem() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    return (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) != 0;
}

std::vector<ScreenRect> UsableDisplayAreas() {
    std::vector<ScreenRect> areas;
    const int count = SDL_GetNumVideoDisplays();
    // A failed count is negative, so the loop is skipped and the list stays empty, for which
    // ChooseWindowPlace returns no place.
    for (int display = 0; display < count; ++display) {
        SDL_Rect area;
        // Displays without a usable area are left out, so positions in the list may differ from
        // SDL's display indices.
        if (SDL_GetDisplayUsableBounds(display, &area) == 0 && area.w > 0 && area.h > 0)
            areas.push_back({area.x, area.y, area.w, area.h});
    }
    return areas;
}

}  // namespace chipfall
