/*
 * Pairs each handle type with the SDL call that frees it; an empty unique_ptr never calls its
 * deleter.
 */
#include "backends/sdl/SdlHandles.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace chipfall {

void SdlDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

void SdlDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void SdlDeleter::operator()(_TTF_Font* font) const {
    TTF_CloseFont(font);
}

}  // namespace chipfall
