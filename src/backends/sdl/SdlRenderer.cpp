#include "backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/DrawList.h"

namespace chipfall {

namespace {
// The calm gradient shown while no background picture is uploaded: dusk blue to deep teal.
constexpr Color gradientTop{0.20f, 0.27f, 0.42f, 1};
constexpr Color gradientBottom{0.11f, 0.30f, 0.36f, 1};

Uint8 Byte(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// World text is rendered at a size rounded up to a step and scaled to the exact size, so a label
// that grows in an animation reuses a handful of textures instead of one per frame.
int QuantisedTextSize(float pixels) {
    const int size = static_cast<int>(std::ceil(pixels));
    const int step = size <= 24 ? 2 : size <= 64 ? 4 : 8;
    return std::max(step, (size + step - 1) / step * step);
}

std::vector<uint8_t> SoftDot(int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
    const float centre = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - centre, y - centre) / (size / 2.0f);
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            rgba[static_cast<size_t>((y * size + x) * 4 + 3)] = Byte(std::sqrt(a));
        }
    }
    return rgba;
}

std::vector<uint8_t> SoftBand(int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(height * 4), 255);
    for (int y = 0; y < height; ++y) {
        const float across = std::abs((y + 0.5f) / height * 2 - 1);
        rgba[static_cast<size_t>(y * 4 + 3)] = Byte(std::clamp((1 - across) * 2.5f, 0.0f, 1.0f));
    }
    return rgba;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const FontFiles& fonts)
    : renderer_(renderer), text_(renderer, fonts) {
    if (!renderer_) throw std::invalid_argument("SdlRenderer: no SDL renderer to draw with");
    constexpr int dotSize = 32;
    dot_ = MakeTexture(dotSize, dotSize, SoftDot(dotSize));
    constexpr int bandHeight = 16;
    band_ = MakeTexture(1, bandHeight, SoftBand(bandHeight));
}

SdlRenderer::Sprite SdlRenderer::MakeTexture(int width, int height, std::span<const uint8_t> rgba) const {
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw std::invalid_argument("SdlRenderer: a picture of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels needs " +
                                    std::to_string(std::max(width, 0) * std::max(height, 0) * 4) +
                                    " bytes of RGBA, not " + std::to_string(rgba.size()));
    }
    Sprite sprite{TexturePtr(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               width, height)),
                  width, height};
    if (!sprite.texture)
        throw std::runtime_error(std::string("SDL could not make a texture: ") + SDL_GetError());
    SDL_UpdateTexture(sprite.texture.get(), nullptr, rgba.data(), width * 4);
    SDL_SetTextureBlendMode(sprite.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sprite.texture.get(), SDL_ScaleModeLinear);
    return sprite;
}

void SdlRenderer::AddSprite(const std::string& name, int width, int height, std::span<const uint8_t> rgba) {
    Sprite sprite = MakeTexture(width, height, rgba);
    if (auto found = sprites_.find(name); found != sprites_.end()) {
        found->second = std::move(sprite);
    } else {
        sprites_.emplace(name, std::move(sprite));
    }
}

const SdlRenderer::Sprite* SdlRenderer::FindSprite(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : &found->second;
}

WindowSize SdlRenderer::GetOutputSize() const {
    WindowSize size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

void SdlRenderer::BeginFrame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    DrawBackground(GetOutputSize());
}

void SdlRenderer::DrawBackground(WindowSize size) {
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    if (const Sprite* picture = FindSprite(background_)) {
        // Cover the screen, cropping the picture's overhang evenly on both sides.
        const float scale = std::max(w / picture->width, h / picture->height);
        const float pw = picture->width * scale;
        const float ph = picture->height * scale;
        const SDL_FRect target{(w - pw) / 2, (h - ph) / 2, pw, ph};
        SDL_SetTextureColorMod(picture->texture.get(), 255, 255, 255);
        SDL_SetTextureAlphaMod(picture->texture.get(), 255);
        SDL_RenderCopyF(renderer_, picture->texture.get(), nullptr, &target);
        return;
    }
    const SDL_Color top = ToSdlColor(gradientTop);
    const SDL_Color bottom = ToSdlColor(gradientBottom);
    const SDL_Vertex corners[4] = {
        {{0, 0}, top, {0, 0}}, {{w, 0}, top, {0, 0}}, {{0, h}, bottom, {0, 0}}, {{w, h}, bottom, {0, 0}}};
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, nullptr, corners, 4, indices, 6);
}

Vector2 SdlRenderer::ToScreen(Vector3 world) const {
    return {screenCentre_.x + (world.x - eye_.x) * pixelsPerUnit_,
            screenCentre_.y - (world.y - eye_.y) * pixelsPerUnit_};
}

void SdlRenderer::Draw(const DrawList& list, const View& view) {
    const WindowSize size = GetOutputSize();
    if (size.width < 1 || size.height < 1 || !(view.orthographicSize > 0)) return;
    pixelsPerUnit_ = static_cast<float>(size.height) / (2 * view.orthographicSize);
    screenCentre_ = {size.width / 2.0f, size.height / 2.0f};
    eye_ = view.eye;
    outputHeight_ = static_cast<float>(size.height);
    for (const DrawItem& item : list.items) {
        switch (item.kind) {
            case DrawItem::Kind::Sprite:
                if (const Sprite* sprite = FindSprite(item.sprite)) DrawSprite(item, *sprite);
                break;
            case DrawItem::Kind::Particle: {
                const Sprite* sprite = FindSprite(item.sprite);
                DrawSprite(item, sprite ? *sprite : dot_);
                break;
            }
            case DrawItem::Kind::Line:
            case DrawItem::Kind::Trail:
                DrawStrip(item);
                break;
            case DrawItem::Kind::Text:
                DrawText(item);
                break;
            case DrawItem::Kind::UIImage:
                DrawUIImage(item);
                break;
            case DrawItem::Kind::UIText:
                DrawUIText(item);
                break;
        }
    }
}

void SdlRenderer::DrawSprite(const DrawItem& item, const Sprite& sprite) {
    if (item.color.a <= 0 || item.width <= 0 || item.height <= 0) return;
    const Vector2 centre = ToScreen(item.position);
    const float w = item.width * pixelsPerUnit_;
    const float h = item.height * pixelsPerUnit_;
    const SDL_FRect target{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_Texture* texture = sprite.texture.get();
    SDL_SetTextureColorMod(texture, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(texture, Byte(item.color.a));
    int flip = SDL_FLIP_NONE;
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (item.flipY) flip |= SDL_FLIP_VERTICAL;
    // The world turns counter-clockwise with y up; the screen's y runs down, so SDL's clockwise
    // angle is the same turn with the sign changed.
    SDL_RenderCopyExF(renderer_, texture, nullptr, &target, -item.rotationDegrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawStrip(const DrawItem& item) {
    stripPoints_.clear();
    for (size_t i = 0; i < item.points.size(); ++i) {
        const float width = i < item.pointWidths.size() ? item.pointWidths[i] : 0.1f;
        const Color color = i < item.pointColors.size() ? item.pointColors[i] : item.color;
        stripPoints_.push_back({ToScreen(item.points[i]), width * pixelsPerUnit_, color});
    }
    strip_.Build(stripPoints_);
    if (strip_.Indices().empty()) return;
    const Sprite* texture = FindSprite(item.sprite);
    if (!texture) texture = &band_;
    SDL_SetTextureColorMod(texture->texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture->texture.get(), 255);
    SDL_RenderGeometry(renderer_, texture->texture.get(), strip_.Vertices().data(),
                       static_cast<int>(strip_.Vertices().size()), strip_.Indices().data(),
                       static_cast<int>(strip_.Indices().size()));
}

void SdlRenderer::DrawText(const DrawItem& item) {
    const float pixels = item.fontSize * pixelsPerUnit_;
    if (item.text.empty() || item.color.a <= 0 || pixels < 1) return;
    // Floating numbers are read over chips of every colour, their own included: a bold face
    // over a soft dark shadow keeps them legible on all of them.
    const int rendered = QuantisedTextSize(pixels);
    const TextTexture shadow = text_.Get(item.text, rendered, {10, 14, 30}, true);
    const TextTexture text =
        text_.Get(item.text, rendered, {Byte(item.color.r), Byte(item.color.g), Byte(item.color.b)}, true);
    if (!text.texture || !shadow.texture) return;
    const float scale = pixels / static_cast<float>(rendered);
    const float w = text.width * scale;
    const float h = text.height * scale;
    const Vector2 anchor = ToScreen(item.position);
    const float left = item.alignment == 0 ? anchor.x : item.alignment == 2 ? anchor.x - w : anchor.x - w / 2;
    const float drop = std::max(1.0f, pixels * 0.06f);
    const SDL_FRect under{left + drop * 0.5f, anchor.y - h / 2 + drop, w, h};
    SDL_SetTextureAlphaMod(shadow.texture, Byte(item.color.a * 0.6f));
    SDL_RenderCopyExF(renderer_, shadow.texture, nullptr, &under, -item.rotationDegrees, nullptr,
                      SDL_FLIP_NONE);
    const SDL_FRect target{left, anchor.y - h / 2, w, h};
    SDL_SetTextureAlphaMod(text.texture, Byte(item.color.a));
    SDL_RenderCopyExF(renderer_, text.texture, nullptr, &target, -item.rotationDegrees, nullptr,
                      SDL_FLIP_NONE);
}

void SdlRenderer::DrawScreenText(std::string_view text, float x, float y, float pixelSize, Color color,
                                 Align align, bool bold) {
    const int size = static_cast<int>(std::lround(pixelSize));
    const TextTexture rendered = text_.Get(text, size, {Byte(color.r), Byte(color.g), Byte(color.b)}, bold);
    if (!rendered.texture) return;
    const float w = static_cast<float>(rendered.width);
    const float h = static_cast<float>(rendered.height);
    const float left = align == Align::Left ? x : align == Align::Right ? x - w : x - w / 2;
    const SDL_FRect target{std::round(left), std::round(y - h / 2), w, h};
    SDL_SetTextureAlphaMod(rendered.texture, Byte(color.a));
    SDL_RenderCopyF(renderer_, rendered.texture, nullptr, &target);
}

void SdlRenderer::FillRoundedRect(float x, float y, float width, float height, float radius, Color color) {
    radius = std::clamp(radius, 0.0f, std::min(width, height) / 2);
    const SDL_Color colour = ToSdlColor(color);
    // A fan from the centre round the outline: four quarter circles joined by straight edges.
    constexpr int stepsPerCorner = 8;
    shape_.clear();
    shape_.push_back({{x + width / 2, y + height / 2}, colour, {0, 0}});
    const float cornerX[4] = {x + width - radius, x + radius, x + radius, x + width - radius};
    const float cornerY[4] = {y + radius, y + radius, y + height - radius, y + height - radius};
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= stepsPerCorner; ++step) {
            // Counter-clockwise on screen from the top-right corner's right end.
            const float angle =
                (corner + static_cast<float>(step) / stepsPerCorner) * std::numbers::pi_v<float> / 2;
            shape_.push_back(
                {{cornerX[corner] + radius * std::cos(angle), cornerY[corner] - radius * std::sin(angle)},
                 colour,
                 {0, 0}});
        }
    }
    std::vector<int>& indices = fanIndices_;
    indices.clear();
    const int outline = static_cast<int>(shape_.size()) - 1;
    for (int i = 1; i <= outline; ++i) indices.insert(indices.end(), {0, i, i == outline ? 1 : i + 1});
    SDL_RenderGeometry(renderer_, nullptr, shape_.data(), static_cast<int>(shape_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

Pixels SdlRenderer::ReadPixels() const {
    Pixels pixels;
    const WindowSize size = GetOutputSize();
    pixels.width = size.width;
    pixels.height = size.height;
    pixels.rgba.resize(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4);
    // ABGR8888 is R, G, B, A in memory on a little-endian machine; RGBA32 names that order anywhere.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                             size.width * 4) != 0) {
        throw std::runtime_error(std::string("SDL could not read the frame's pixels: ") + SDL_GetError());
    }
    return pixels;
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace chipfall
