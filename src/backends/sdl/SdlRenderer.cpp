/*
 * Turns a draw list, screen text and panels into SDL calls on one renderer. BeginFrame only marks
 * the background as owed, and whichever drawing, reading or presenting call comes first puts it
 * down before its own work. Draw sets the world-to-screen mapping that the item helpers read from
 * members, hands the still items at the head of the list to two kept pictures, and then draws the
 * rest in order. Sprites live in a map by name, and each uploaded picture takes a new revision
 * number, which goes into the description of a kept picture together with the sprite's address.
 */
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

// Clamping before the cast makes out-of-range colours saturate instead of wrapping: 1.2 gives 255,
// and 0.5 gives 127.5, rounded to 128.
Uint8 Byte(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// World text is rendered at a size rounded up to a step and scaled to the exact size, so a label
// that grows in an animation reuses a handful of textures instead of one per frame.
int QuantisedTextSize(float pixels) {
    const int size = static_cast<int>(std::ceil(pixels));
    // 17.2 becomes 18, 30 becomes 32 and 65 becomes 72. Since the result is not below the asked
    // size, the texture is shrunk rather than enlarged.
    const int step = size <= 24 ? 2 : size <= 64 ? 4 : 8;
    return std::max(step, (size + step - 1) / step * step);
}

// White throughout, so that a tint gives the dot its colour; only alpha varies, reaching 0 at a
// distance of size / 2 from the middle, which leaves the corners clear.
std::vector<uint8_t> SoftDot(int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
    const float centre = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - centre, y - centre) / (size / 2.0f);
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            // The square root keeps the dot fuller towards its rim: halfway out, alpha is about
            // 0.71 instead of 0.5.
            rgba[static_cast<size_t>((y * size + x) * 4 + 3)] = Byte(std::sqrt(a));
        }
    }
    return rgba;
}

// One pixel wide, with alpha depending on the row alone. The factor 2.5 leaves a solid middle and
// soft edges: of 16 rows, 3 to 12 are opaque, while row 0 gets 0.0625 * 2.5, about 0.16.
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
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, the flag keeps its default of false and sprites get no
    // pixel copy for turning.
    if (SDL_GetRendererInfo(renderer_, &info) == 0) turnsInSoftware_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    constexpr int dotSize = 32;
    dot_ = MakeTexture(dotSize, dotSize, SoftDot(dotSize));
    constexpr int bandHeight = 16;
    band_ = MakeTexture(1, bandHeight, SoftBand(bandHeight));
}

// Leaves the revision at 0 and the turning pixels empty; AddSprite and Upload fill them in. The
// byte count is checked first because the conversion below reads width * height * 4 bytes through
// a bare pointer.
SdlRenderer::Sprite SdlRenderer::MakeTexture(int width, int height, std::span<const uint8_t> rgba) const {
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw std::invalid_argument("SdlRenderer: a picture of " + std::to_string(width) + " x " +
                                    std::to_string(height) + " pixels needs " +
                                    std::to_string(std::max(width, 0) * std::max(height, 0) * 4) +
                                    " bytes of RGBA, not " + std::to_string(rgba.size()));
    }
    // ARGB is the software renderer's own order: its blending of ARGB onto the screen is the fast one.
    Sprite sprite;
    sprite.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    sprite.width = width;
    sprite.height = height;
    sprite.opaque = true;
    // Looks at every fourth byte, the alpha, and stops at the first one that is not 255.
    for (size_t i = 3; i < rgba.size() && sprite.opaque; i += 4) sprite.opaque = rgba[i] == 255;
    if (!sprite.texture)
        throw std::runtime_error(std::string("SDL could not make a texture: ") + SDL_GetError());
    std::vector<uint8_t> argb(rgba.size());
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), width * 4);
    SDL_UpdateTexture(sprite.texture.get(), nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(sprite.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sprite.texture.get(), SDL_ScaleModeLinear);
    return sprite;
}

// The texture is made before the map is touched, so a throw leaves the earlier sprite of that name
// in place. Replacing the whole Sprite also puts askedPixelsPerUnit back to 0, so WorldSprite asks
// the baker again once the view rests.
void SdlRenderer::AddSprite(const std::string& name, int width, int height, std::span<const uint8_t> rgba) {
    Sprite sprite = MakeTexture(width, height, rgba);
    if (turnsInSoftware_) sprite.pixels = TurnSourcePixels(rgba, width, height);
    // Counting starts at 1, which leaves 0 free for DescribeStill to mean that there is no
    // picture.
    sprite.revision = ++revisions_;
    if (auto found = sprites_.find(name); found != sprites_.end()) {
        found->second = std::move(sprite);
    } else {
        sprites_.emplace(name, std::move(sprite));
    }
}

// Moves the fields over one by one because askedPixelsPerUnit, which WorldSprite has just set,
// must survive. Assigning the whole Sprite would reset it to 0 and have the baker called again on
// the next lookup at rest.
void SdlRenderer::Upload(Sprite& sprite, const Pixels& picture) {
    Sprite made = MakeTexture(picture.width, picture.height, picture.rgba);
    sprite.texture = std::move(made.texture);
    sprite.width = made.width;
    sprite.height = made.height;
    sprite.opaque = made.opaque;
    sprite.pixels = turnsInSoftware_ ? TurnSourcePixels(picture.rgba, picture.width, picture.height) : std::vector<uint32_t>{};
    sprite.revision = ++revisions_;
}

// An entry without a texture counts as missing, since WorldSprite leaves such entries behind for
// names the baker declined. The pointer stays good while other names are added, because an
// unordered_map does not move its elements.
const SdlRenderer::Sprite* SdlRenderer::FindSprite(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto found = sprites_.find(name);
    return found == sprites_.end() || !found->second.texture ? nullptr : &found->second;
}

const SdlRenderer::Sprite* SdlRenderer::WorldSprite(std::string_view name) {
    if (name.empty()) return nullptr;
    auto found = sprites_.find(name);
    if (!baker_) return found == sprites_.end() || !found->second.texture ? nullptr : &found->second;
    // A name never seen is baked at once, whatever the camera does; one already shown waits for the
    // camera to rest, so that a glide does not bake every sprite again on every frame.
    const bool unseen = found == sprites_.end();
    // The empty entry stays even if the baker gives nothing, so the name counts as seen from now
    // on and is asked for again only at a new zoom with the view at rest.
    if (unseen) found = sprites_.emplace(std::string(name), Sprite{}).first;
    Sprite& sprite = found->second;
    if (sprite.askedPixelsPerUnit != pixelsPerUnit_ && (unseen || viewAtRest_)) {
        // Noted before the baker answers, so that a refusal is not asked for again at the same
        // zoom. A refused sprite keeps whatever texture it had.
        sprite.askedPixelsPerUnit = pixelsPerUnit_;
        if (const std::optional<Pixels> picture = baker_(name, pixelsPerUnit_)) Upload(sprite, *picture);
    }
    return sprite.texture ? &sprite : nullptr;
}

WindowSize SdlRenderer::GetOutputSize() const {
    WindowSize size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

// Nothing is drawn yet because Draw may copy a kept picture that already contains the background,
// and painting it here would be wasted work.
void SdlRenderer::BeginFrame() {
    backgroundPending_ = true;
}

void SdlRenderer::DrawPendingBackground() {
    if (!backgroundPending_) return;
    backgroundPending_ = false;
    DrawBackground(GetOutputSize());
}

// Clears and paints whatever render target is set, which is a kept picture when DrawGround is
// redrawing one.
void SdlRenderer::DrawBackground(WindowSize size) {
    // Draw sets these two as well, but a frame with only screen text or panels comes here without
    // it.
    outputWidth_ = size.width;
    outputHeight_ = static_cast<float>(size.height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    if (const Sprite* picture = FindSprite(background_)) {
        // Cover the screen, cropping the picture's overhang evenly on both sides.
        const float scale = std::max(w / picture->width, h / picture->height);
        // For a 1920 x 1080 screen and a 1000 x 1000 picture the scale is 1.92, giving 1920 x 1920
        // placed at y = -420, so 420 pixels are cut off above and below.
        const float pw = picture->width * scale;
        const float ph = picture->height * scale;
        CopySprite(*picture, {(w - pw) / 2, (h - ph) / 2, pw, ph}, Color::White());
        return;
    }
    const SDL_Color top = ToSdlColor(gradientTop);
    const SDL_Color bottom = ToSdlColor(gradientBottom);
    const SDL_Vertex corners[4] = {
        {{0, 0}, top, {0, 0}}, {{w, 0}, top, {0, 0}}, {{0, h}, bottom, {0, 0}}, {{w, h}, bottom, {0, 0}}};
    // Two triangles sharing the diagonal from top right to bottom left; SDL blends the corner
    // colours between them.
    const int indices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, nullptr, corners, 4, indices, 6);
}

// Valid only after Draw has set the mapping. World y points up and SDL's down, hence the minus:
// with 1080 rows and a half height of 5 there are 108 pixels per unit, so a point 2 units above
// the eye lands at 540 - 216 = 324.
Vector2 SdlRenderer::ToScreen(Vector3 world) const {
    return {screenCentre_.x + (world.x - eye_.x) * pixelsPerUnit_,
            screenCentre_.y - (world.y - eye_.y) * pixelsPerUnit_};
}

void SdlRenderer::Draw(const DrawList& list, const View& view) {
    const WindowSize size = GetOutputSize();
    // Written as a negated comparison so that a NaN size is turned away too, before it reaches the
    // division below. The frame still gets its background.
    if (size.width < 1 || size.height < 1 || !(view.orthographicSize > 0)) {
        DrawPendingBackground();
        return;
    }
    pixelsPerUnit_ = static_cast<float>(size.height) / (2 * view.orthographicSize);
    screenCentre_ = {size.width / 2.0f, size.height / 2.0f};
    eye_ = view.eye;
    outputWidth_ = size.width;
    outputHeight_ = static_cast<float>(size.height);
    // The first frame counts as at rest: a single picture (a screenshot) gets sprites baked for it.
    viewAtRest_ = !lastView_ || *lastView_ == view;
    // Must follow the comparison above; stored earlier, every view would equal itself and count as
    // at rest, and a zoom would bake sprites on each frame.
    lastView_ = view;
    size_t first = 0;
    // Only the first Draw after BeginFrame uses the kept pictures. A second one finds the flag
    // cleared and draws its whole list over what is there.
    if (backgroundPending_) {
        backgroundPending_ = false;
        first = DrawStillPart(list, size, view);
    }
    for (size_t i = first; i < list.items.size(); ++i) DrawWorldItem(list.items[i]);
}

// Takes an unbroken run and stops at the first item that is on a higher layer or not a sprite.
// Skipping over such an item would change the drawing order.
size_t SdlRenderer::DescribeStill(const DrawList& list, size_t from, int lastLayer,
                                  std::vector<SdlStillPicture::Entry>& still) {
    size_t end = from;
    for (; end < list.items.size(); ++end) {
        const DrawItem& item = list.items[end];
        if (item.layer > lastLayer || item.kind != DrawItem::Kind::Sprite) break;
        // This lookup may bake a new texture, so it comes before the revision is read. A missing
        // sprite is still recorded, as null and 0, so that its later arrival changes the
        // description.
        const Sprite* sprite = WorldSprite(item.sprite);
        still.push_back({sprite, sprite ? sprite->revision : 0, item.position, item.width, item.height,
                         item.rotationDegrees, item.color, (item.flipX ? 1 : 0) | (item.flipY ? 2 : 0)});
    }
    return end;
}

// Describes the still items first, then decides whether to copy, redraw or draw directly. The
// returned index tells Draw where its own loop must start.
size_t SdlRenderer::DrawStillPart(const DrawList& list, WindowSize size, const View& view) {
    std::vector<SdlStillPicture::Entry>& ground = ground_.Describe();
    SdlStillPicture::Entry seen;
    seen.position = view.eye;
    seen.width = view.orthographicSize;
    // The view is not an item, so it travels in an entry of its own, with the eye as position and
    // the half height as width; a camera move thus changes the description.
    ground.push_back(seen);
    if (const Sprite* background = FindSprite(background_)) {
        ground.push_back({});
        ground.back().picture = background;
        ground.back().revision = background->revision;
    }
    const size_t groundEnd = DescribeStill(list, 0, stillLayers_, ground);
    // The world's own background picture, where it fills the view, hides the screen's.
    const bool hidden = groundEnd > 0 && HidesTheScreen(list.items.front());
    // Without render targets no picture can be kept, so only the background is drawn here and
    // returning 0 makes Draw handle every item itself.
    if (!SDL_RenderTargetSupported(renderer_)) {
        if (!hidden) DrawBackground(size);
        return 0;
    }
    std::vector<SdlStillPicture::Entry>& resting = resting_.Describe();
    // The second picture contains the ground as well, so its description starts with the ground's;
    // a change below the resting sprites then shows up in both.
    resting = ground;
    const size_t restingEnd = DescribeStill(list, groundEnd, restingLayers_, resting);
    // With no resting sprites the second picture would merely repeat the ground.
    if (restingEnd > groundEnd) {
        const SdlStillPicture::Use use = resting_.Decide(size);
        if (use == SdlStillPicture::Use::Copy) {
            SDL_RenderCopy(renderer_, resting_.Picture(), nullptr, nullptr);
            return restingEnd;
        }
        if (use == SdlStillPicture::Use::Redraw) {
            SDL_SetRenderTarget(renderer_, resting_.Target(renderer_, size));
            DrawGround(list, groundEnd, size, hidden);
            for (size_t i = groundEnd; i < restingEnd; ++i) DrawWorldItem(list.items[i]);
            // Back to the screen before copying, as the picture cannot be the source while it is
            // still the target.
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, resting_.Picture(), nullptr, nullptr);
            return restingEnd;
        }
    }
    // Reached when there is nothing resting or the second picture is not to be used; Draw's loop
    // then draws the sprites from groundEnd on.
    DrawGround(list, groundEnd, size, hidden);
    return groundEnd;
}

void SdlRenderer::DrawGround(const DrawList& list, size_t end, WindowSize size, bool hidden) {
    const SdlStillPicture::Use use = ground_.Decide(size);
    if (use == SdlStillPicture::Use::DrawDirectly) {
        if (!hidden) DrawBackground(size);
        for (size_t i = 0; i < end; ++i) DrawWorldItem(list.items[i]);
        return;
    }
    if (use == SdlStillPicture::Use::Redraw) {
        // The target may already be the resting picture, when DrawStillPart is redrawing it. Going
        // back to the screen instead would leave that picture without its ground.
        SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, ground_.Target(renderer_, size));
        if (!hidden) DrawBackground(size);
        for (size_t i = 0; i < end; ++i) DrawWorldItem(list.items[i]);
        SDL_SetRenderTarget(renderer_, drawingInto);
    }
    // Serves both a fresh redraw and a picture kept from an earlier frame.
    SDL_RenderCopy(renderer_, ground_.Picture(), nullptr, nullptr);
}

void SdlRenderer::DrawWorldItem(const DrawItem& item) {
    switch (item.kind) {
        case DrawItem::Kind::Sprite:
            // For a still item DescribeStill has already made this lookup in the same frame, so it
            // finds the zoom noted and does not bake again.
            if (const Sprite* sprite = WorldSprite(item.sprite)) DrawSprite(item, *sprite);
            break;
        case DrawItem::Kind::Particle: {
            const Sprite* sprite = WorldSprite(item.sprite);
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

void SdlRenderer::DrawStrip(const DrawItem& item) {
    stripPoints_.clear();
    for (size_t i = 0; i < item.points.size(); ++i) {
        // Widths are in world units and may be fewer than the points; a point without one gets
        // 0.1, and one without a colour takes the item's.
        const float width = i < item.pointWidths.size() ? item.pointWidths[i] : 0.1f;
        const Color color = i < item.pointColors.size() ? item.pointColors[i] : item.color;
        stripPoints_.push_back({ToScreen(item.points[i]), width * pixelsPerUnit_, color});
    }
    strip_.Build(stripPoints_);
    if (strip_.Indices().empty()) return;
    // Looks the name up without baking, so a strip uses the texture as it stands.
    const Sprite* texture = FindSprite(item.sprite);
    if (!texture) texture = &band_;
    // Tint and alpha set on a texture stay until changed. The vertices already carry the colours,
    // so an earlier tint would be applied on top of them.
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
    // Brings the stepped size back to the exact one: 17.2 pixels rendered at 18 are drawn at about
    // 0.96.
    const float scale = pixels / static_cast<float>(rendered);
    const float w = text.width * scale;
    const float h = text.height * scale;
    const Vector2 anchor = ToScreen(item.position);
    const float left = item.alignment == 0 ? anchor.x : item.alignment == 2 ? anchor.x - w : anchor.x - w / 2;
    // The shadow falls by 6% of the text size and half as far to the right, but by at least one
    // pixel: 50-pixel text gets 3 down and 1.5 across.
    const float drop = std::max(1.0f, pixels * 0.06f);
    const SDL_FRect under{left + drop * 0.5f, anchor.y - h / 2 + drop, w, h};
    SDL_SetTextureAlphaMod(shadow.texture, Byte(item.color.a * 0.6f));
    // SDL turns clockwise, so the angle is negated. Each copy turns about its own middle, which
    // keeps the shadow below and to the right at any angle.
    SDL_RenderCopyExF(renderer_, shadow.texture, nullptr, &under, -item.rotationDegrees, nullptr,
                      SDL_FLIP_NONE);
    const SDL_FRect target{left, anchor.y - h / 2, w, h};
    SDL_SetTextureAlphaMod(text.texture, Byte(item.color.a));
    SDL_RenderCopyExF(renderer_, text.texture, nullptr, &target, -item.rotationDegrees, nullptr,
                      SDL_FLIP_NONE);
}

void SdlRenderer::DrawScreenText(std::string_view text, float x, float y, float pixelSize, Color color,
                                 Align align, bool bold) {
    // Has to come before the text, because painting the background later would clear the text
    // away.
    DrawPendingBackground();
    const int size = static_cast<int>(std::lround(pixelSize));
    const TextTexture rendered = text_.Get(text, size, {Byte(color.r), Byte(color.g), Byte(color.b)}, bold);
    if (!rendered.texture) return;
    const float w = static_cast<float>(rendered.width);
    const float h = static_cast<float>(rendered.height);
    const float left = align == Align::Left ? x : align == Align::Right ? x - w : x - w / 2;
    // Whole-pixel corners and the texture's own size copy it one to one, so linear filtering does
    // not blur the letters.
    const SDL_FRect target{std::round(left), std::round(y - h / 2), w, h};
    SDL_SetTextureAlphaMod(rendered.texture, Byte(color.a));
    SDL_RenderCopyF(renderer_, rendered.texture, nullptr, &target);
}

void SdlRenderer::FillRoundedRect(float x, float y, float width, float height, float radius, Color color) {
    DrawPendingBackground();
    // A radius above half the shorter side would make the corner arcs overlap: 200 x 40 with
    // radius 50 is drawn with 20.
    radius = std::clamp(radius, 0.0f, std::min(width, height) / 2);
    const SDL_Color colour = ToSdlColor(color);
    // A fan from the centre round the outline: four quarter circles joined by straight edges.
    constexpr int stepsPerCorner = 8;
    shape_.clear();
    shape_.push_back({{x + width / 2, y + height / 2}, colour, {0, 0}});
    // Arc centres in the order top right, top left, bottom left, bottom right, matching the
    // quarter turns of the angle below.
    const float cornerX[4] = {x + width - radius, x + radius, x + radius, x + width - radius};
    const float cornerY[4] = {y + radius, y + radius, y + height - radius, y + height - radius};
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= stepsPerCorner; ++step) {
            // Counter-clockwise on screen from the top-right corner's right end.
            const float angle =
                (corner + static_cast<float>(step) / stepsPerCorner) * std::numbers::pi_v<float> / 2;
            // The sine is subtracted because y points down. The straight edges need no points of
            // their own: the last point of one corner joins the first of the next.
            shape_.push_back(
                {{cornerX[corner] + radius * std::cos(angle), cornerY[corner] - radius * std::sin(angle)},
                 colour,
                 {0, 0}});
        }
    }
    std::vector<int>& indices = fanIndices_;
    indices.clear();
    const int outline = static_cast<int>(shape_.size()) - 1;
    // Point 0 is the centre and the 36 outline points follow, so the last triangle is 0, 36, 1 and
    // closes the shape.
    for (int i = 1; i <= outline; ++i) indices.insert(indices.end(), {0, i, i == outline ? 1 : i + 1});
    SDL_RenderGeometry(renderer_, nullptr, shape_.data(), static_cast<int>(shape_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

Pixels SdlRenderer::ReadPixels() {
    DrawPendingBackground();
    Pixels pixels;
    const WindowSize size = GetOutputSize();
    pixels.width = size.width;
    pixels.height = size.height;
    // Tightly packed rows, which is the exact byte count WritePng insists on.
    pixels.rgba.resize(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4);
    // ABGR8888 is R, G, B, A in memory on a little-endian machine; RGBA32 names that order anywhere.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                             size.width * 4) != 0) {
        throw std::runtime_error(std::string("SDL could not read the frame's pixels: ") + SDL_GetError());
    }
    return pixels;
}

void SdlRenderer::Present() {
    // A frame in which nothing was drawn still shows the background instead of whatever the back
    // buffer holds.
    DrawPendingBackground();
    SDL_RenderPresent(renderer_);
}

}  // namespace chipfall
