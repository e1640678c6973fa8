// The sprites of SdlRenderer: copied one texel to one pixel where they are drawn at their baked
// size, stretched where they are not, turned by SdlTurn on the software renderer (by SDL on the
// others) where a turn can be seen.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/SdlRenderer.h"
#include "platform/DrawList.h"

namespace chipfall {

namespace {
// A turn closer than this to upright is drawn upright: it moves no edge by a visible amount.
constexpr float smallestVisibleTurn = 0.5f;

// The turn in degrees clockwise on the screen, in (-180, 180]: the world turns counter-clockwise
// with y up, the screen's y runs down, so it is the same turn with the sign changed.
float ScreenTurn(float worldDegrees) {
    float turn = -std::remainder(worldDegrees, 360.0f);
    if (turn <= -180) turn += 360;
    return std::fabs(turn) < smallestVisibleTurn ? 0 : turn;
}

void SetTint(SDL_Texture* texture, const Color& color) {
    const SDL_Color tint = ToSdlColor(color);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}
}  // namespace

void SdlRenderer::CopySprite(const Sprite& sprite, const SDL_FRect& target, Color color) {
    SDL_Texture* texture = sprite.texture.get();
    SetTint(texture, color);
    // Blending an opaque picture changes nothing but the cost.
    const bool solid = sprite.opaque && ToSdlColor(color).a == 255;
    SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const float right = static_cast<float>(outputWidth_);
    const float bottom = static_cast<float>(outputHeight_);
    if (target.x >= 0 && target.y >= 0 && target.x + target.w <= right && target.y + target.h <= bottom) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &target);
        return;
    }
    // SDL's software renderer stretches a picture that reaches past the screen through a surface
    // of its whole stretched size (54 MB for a background four times its baked size); only the
    // texels on the screen are taken here, cut along whole texels so that nothing moves.
    const float texelWidth = target.w / static_cast<float>(sprite.width);
    const float texelHeight = target.h / static_cast<float>(sprite.height);
    const int left = std::clamp(static_cast<int>(std::floor(-target.x / texelWidth)), 0, sprite.width);
    const int top = std::clamp(static_cast<int>(std::floor(-target.y / texelHeight)), 0, sprite.height);
    const int end = std::clamp(static_cast<int>(std::ceil((right - target.x) / texelWidth)), 0, sprite.width);
    const int foot = std::clamp(static_cast<int>(std::ceil((bottom - target.y) / texelHeight)), 0, sprite.height);
    if (end <= left || foot <= top) return;
    const SDL_Rect part{left, top, end - left, foot - top};
    const SDL_FRect shown{target.x + left * texelWidth, target.y + top * texelHeight, part.w * texelWidth,
                          part.h * texelHeight};
    SDL_RenderCopyF(renderer_, texture, &part, &shown);
}

bool SdlRenderer::HidesTheScreen(const DrawItem& item) {
    const Sprite* sprite = item.kind == DrawItem::Kind::Sprite ? WorldSprite(item.sprite) : nullptr;
    if (!sprite || !sprite->opaque || ToSdlColor(item.color).a != 255 || ScreenTurn(item.rotationDegrees) != 0) return false;
    const Vector2 centre = ToScreen(item.position);
    const float w = item.width * pixelsPerUnit_;
    const float h = item.height * pixelsPerUnit_;
    // A pixel to spare for the edges a stretched copy may leave soft or short.
    return centre.x - w / 2 <= -1 && centre.y - h / 2 <= -1 && centre.x + w / 2 >= outputWidth_ + 1 &&
           centre.y + h / 2 >= outputHeight_ + 1;
}

void SdlRenderer::DrawSprite(const DrawItem& item, const Sprite& sprite) {
    if (item.color.a <= 0 || item.width <= 0 || item.height <= 0) return;
    const Vector2 centre = ToScreen(item.position);
    const float w = item.width * pixelsPerUnit_;
    const float h = item.height * pixelsPerUnit_;
    const float turn = ScreenTurn(item.rotationDegrees);
    if (turn == 0 && !item.flipX && !item.flipY) {
        // Within a pixel of its baked size it is copied at that size, on whole pixels: a plain copy
        // rather than a resampling, for a shift of half a pixel at most.
        SDL_FRect target{centre.x - w / 2, centre.y - h / 2, w, h};
        if (std::fabs(w - sprite.width) <= 1 && std::fabs(h - sprite.height) <= 1) {
            target = {std::round(centre.x - sprite.width / 2.0f), std::round(centre.y - sprite.height / 2.0f),
                      static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
        }
        CopySprite(sprite, target, item.color);
        return;
    }
    if (turnsInSoftware_ && !sprite.pixels.empty()) {
        DrawTurned(item, sprite, centre, w, h, turn);
        return;
    }
    const SDL_FRect target{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_Texture* texture = sprite.texture.get();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SetTint(texture, item.color);
    int flip = SDL_FLIP_NONE;
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (item.flipY) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(renderer_, texture, nullptr, &target, turn, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawTurned(const DrawItem& item, const Sprite& sprite, Vector2 centre, float width,
                             float height, float clockwiseDegrees) {
    const TurnSource source{sprite.pixels, sprite.width, sprite.height};
    const TurnPlacement placement{centre, width, height, clockwiseDegrees, item.flipX, item.flipY,
                                  outputWidth_, static_cast<int>(outputHeight_)};
    const TurnArea area = AreaOf(source, placement);
    if (area.width < 1 || area.height < 1) return;
    if (!turnTexture_ || area.width > turnTextureSize_.width || area.height > turnTextureSize_.height) {
        // Grown in steps, so a chip growing as it flies does not make a new texture every frame.
        const int w = std::max(area.width, turnTextureSize_.width) + 32;
        const int h = std::max(area.height, turnTextureSize_.height) + 32;
        turnTexture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        if (!turnTexture_) return;
        SDL_SetTextureBlendMode(turnTexture_.get(), SDL_BLENDMODE_BLEND);
        turnTextureSize_ = {w, h};
    }
    const SDL_Rect part{0, 0, area.width, area.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(turnTexture_.get(), &part, &pixels, &pitch) != 0) return;
    TurnInto(source, placement, item.color, area, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(turnTexture_.get());
    const SDL_Rect target{area.left, area.top, area.width, area.height};
    SDL_RenderCopy(renderer_, turnTexture_.get(), &part, &target);
}

}  // namespace chipfall
