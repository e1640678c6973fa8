// The UI half of SdlRenderer: images (plain, filled, nine-sliced) and texts of the screen-space
// widgets, each cut to its clip rect by cutting its quads; SDL's clip rect only trims the fraction
// of a texel that a copy along whole texels reaches past its cut.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/SdlRenderer.h"
#include "platform/DrawList.h"

namespace chipfall {

namespace {
SDL_FRect Cut(const SDL_FRect& a, const SDL_FRect& b) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w);
    const float bottom = std::min(a.y + a.h, b.y + b.h);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// The pixels whose centres a rectangle covers: quads that share an edge share it to the pixel,
// with neither a gap nor a seam drawn twice between them.
SDL_Rect CoveredPixels(float x, float y, float w, float h) {
    const int left = static_cast<int>(std::lround(x));
    const int top = static_cast<int>(std::lround(y));
    return {left, top, static_cast<int>(std::lround(x + w)) - left, static_cast<int>(std::lround(y + h)) - top};
}

// Along one axis: the whole texels [first, last) a copy takes, and where (at, length, in pixels)
// they go for the shown part [shownAt, shownAt + shownLength] of the texture's [from, to].
struct Span {
    int first = 0;
    int last = 0;
    float at = 0;
    float length = 0;
};

Span TexelSpan(float from, float to, int size, float shownAt, float shownLength, float texelsPerPixel) {
    // A hair of slack so that a part on whole texels is not widened by a rounding error.
    constexpr float slack = 1e-3f;
    Span span;
    span.first = std::clamp(static_cast<int>(std::floor(from + slack)), 0, size);
    span.last = std::clamp(static_cast<int>(std::ceil(to - slack)), 0, size);
    if (span.last > span.first && texelsPerPixel > 0) {
        span.at = shownAt - (from - float(span.first)) / texelsPerPixel;
        span.length = float(span.last - span.first) / texelsPerPixel;
        return span;
    }
    // Thinner than a texel — the stretched middle of a nine-slice whose kept edges meet, as a
    // pill's does: the texel there is stretched over the whole part.
    if (size < 1) return span;
    span.first = std::clamp(static_cast<int>(std::floor((from + to) / 2)), 0, size - 1);
    span.last = span.first + 1;
    span.at = shownAt;
    span.length = shownLength;
    return span;
}
}  // namespace

SDL_FRect SdlRenderer::ToSdl(const Rect& rect) const {
    return {rect.x, outputHeight_ - rect.y - rect.height, rect.width, rect.height};
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, SDL_FRect target, SDL_FRect uv, const SDL_FRect& clip,
                           Color color) {
    if (target.w <= 0 || target.h <= 0) return;
    const SDL_FRect shown = Cut(target, clip);
    if (shown.w <= 0 || shown.h <= 0) return;
    const SDL_Color colour = ToSdlColor(color);
    // Copies and fills rather than triangles: SDL's software renderer fills a textured triangle
    // pixel by pixel, several times slower than it copies a rectangle.
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        const SDL_Rect filled = CoveredPixels(shown.x, shown.y, shown.w, shown.h);
        SDL_RenderFillRect(renderer_, &filled);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // The texture's part follows the cut in proportion, taken in whole texels: the copy then
    // reaches a fraction of a texel past the cut, which the clip rect takes back off.
    const float texelsAcross = uv.w * width / target.w;
    const float texelsDown = uv.h * height / target.h;
    const float u0 = uv.x * width + (shown.x - target.x) * texelsAcross;
    const float u1 = uv.x * width + (shown.x + shown.w - target.x) * texelsAcross;
    const float v0 = uv.y * height + (shown.y - target.y) * texelsDown;
    const float v1 = uv.y * height + (shown.y + shown.h - target.y) * texelsDown;
    const Span across = TexelSpan(u0, u1, width, shown.x, shown.w, texelsAcross);
    const Span down = TexelSpan(v0, v1, height, shown.y, shown.h, texelsDown);
    if (across.last <= across.first || down.last <= down.first) return;
    const SDL_Rect part{across.first, down.first, across.last - across.first, down.last - down.first};
    const SDL_Rect placed = CoveredPixels(across.at, down.at, across.length, down.length);
    const SDL_Rect cut = CoveredPixels(shown.x, shown.y, shown.w, shown.h);
    if (cut.w <= 0 || cut.h <= 0 || placed.w <= 0 || placed.h <= 0) return;
    const bool spills = placed.x < cut.x || placed.y < cut.y || placed.x + placed.w > cut.x + cut.w ||
                        placed.y + placed.h > cut.y + cut.h;
    if (spills) SDL_RenderSetClipRect(renderer_, &cut);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    SDL_RenderCopy(renderer_, texture, &part, &placed);
    if (spills) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawUIImage(const DrawItem& item) {
    SDL_Texture* texture = nullptr;
    if (!item.sprite.empty()) {
        const Sprite* sprite = FindSprite(item.sprite);
        // A picture that was never baked draws nothing, as in the world.
        if (!sprite) return;
        texture = sprite->texture.get();
    }
    SDL_FRect target = ToSdl(item.rect);
    const SDL_FRect clip = ToSdl(item.clip);
    if (!texture || !item.sliced) {
        if (texture && item.preserveAspect && item.width > 0 && item.height > 0) {
            const float fit = std::min(target.w / item.width, target.h / item.height);
            const float w = item.width * fit;
            const float h = item.height * fit;
            target = {target.x + (target.w - w) / 2, target.y + (target.h - h) / 2, w, h};
        }
        DrawQuad(texture, target, {0, 0, 1, 1}, clip, item.color);
        return;
    }
    // Nine slices: the corners keep their size, the edges stretch one way, the middle both.
    const float edge = std::min({item.slicePixels, target.w / 2, target.h / 2});
    const float border = item.sliceBorder;
    const float xs[4] = {target.x, target.x + edge, target.x + target.w - edge, target.x + target.w};
    const float ys[4] = {target.y, target.y + edge, target.y + target.h - edge, target.y + target.h};
    const float us[4] = {0, border, 1 - border, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            DrawQuad(texture, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                     {us[column], us[row], us[column + 1] - us[column], us[row + 1] - us[row]}, clip,
                     item.color);
        }
    }
}

void SdlRenderer::DrawUIText(const DrawItem& item) {
    const int pixels = static_cast<int>(std::lround(item.fontSize));
    if (item.text.empty() || pixels < 1) return;
    const SDL_FRect box = ToSdl(item.rect);
    const int wrapWidth = item.wrap ? std::max(1, static_cast<int>(box.w)) : 0;
    // Rendered white and tinted per vertex, so that a fading or recoloured label keeps its texture.
    const TextTexture text =
        text_.Get(item.text, pixels, {255, 255, 255}, item.bold, wrapWidth, item.alignment);
    if (!text.texture) return;
    const float w = static_cast<float>(text.width);
    const float h = static_cast<float>(text.height);
    // Whole pixels, so that glyphs stay as sharp as they were rendered.
    const float left = std::round(item.alignment == 0   ? box.x
                                  : item.alignment == 2 ? box.x + box.w - w
                                                        : box.x + (box.w - w) / 2);
    const float top = std::round(item.verticalAlignment == 2   ? box.y
                                 : item.verticalAlignment == 0 ? box.y + box.h - h
                                                               : box.y + (box.h - h) / 2);
    const SDL_FRect clip = ToSdl(item.clip);
    if (item.shadow) {
        const float drop = std::max(1.0f, std::round(pixels * 0.06f));
        const Color shade{0.04f, 0.05f, 0.12f, item.color.a * 0.6f};
        DrawQuad(text.texture, {left + drop * 0.5f, top + drop, w, h}, {0, 0, 1, 1}, clip, shade);
    }
    DrawQuad(text.texture, {left, top, w, h}, {0, 0, 1, 1}, clip, item.color);
}

}  // namespace chipfall
