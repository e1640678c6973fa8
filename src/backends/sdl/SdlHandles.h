// Owning handles for SDL's C objects, so that every texture, surface and font has exactly one
// owner and goes back to SDL when that owner does. Used throughout the SDL backend.
#pragma once

#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;

namespace chipfall {

struct SdlDeleter {
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(_TTF_Font* font) const;
};

using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<_TTF_Font, SdlDeleter>;

}  // namespace chipfall
