/*
 * Compares each frame's list of entries with the last one and with the list the kept texture was
 * drawn from, to choose between copying, redrawing and drawing directly. A frame runs Describe,
 * filling of the list, then Decide; after Redraw, Target must follow, as it records the size that
 * the next Decide checks.
 */
#include "backends/sdl/SdlStillPicture.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace chipfall {

std::vector<SdlStillPicture::Entry>& SdlStillPicture::Describe() {
    current_.clear();
    return current_;
}

// A still scene at a steady size gives DrawDirectly on its first frame, Redraw on the second and
// Copy from the third.
SdlStillPicture::Use SdlStillPicture::Decide(WindowSize output) {
    Use use = Use::DrawDirectly;
    if (kept_ && output == size_ && current_ == shown_) {
        use = Use::Copy;
    } else if (current_ == previous_ && output == previousSize_) {
        // Unchanged since the last frame: likely to stay so for many more, worth keeping.
        use = Use::Redraw;
        shown_ = current_;
        kept_ = true;
    }
    // Comes after the comparisons, since it leaves the older list in current_ until Describe
    // clears it; swapping reuses both buffers.
    std::swap(previous_, current_);
    previousSize_ = output;
    return use;
}

SDL_Texture* SdlStillPicture::Target(SDL_Renderer* renderer, WindowSize output) {
    if (!texture_ || output != size_) {
        // The screen's own format, so that copying the picture onto it is a plain copy of rows.
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
        if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
        texture_.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, output.width, output.height));
        if (!texture_) {
            texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             output.width, output.height));
        }
        if (!texture_) throw std::runtime_error(std::string("SDL could not make a texture to draw into: ") + SDL_GetError());
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        size_ = output;
    }
    return texture_.get();
}

void SdlStillPicture::Forget() {
    kept_ = false;
    previous_.clear();
    shown_.clear();
}

}  // namespace chipfall
