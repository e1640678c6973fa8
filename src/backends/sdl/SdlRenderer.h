// SdlRenderer: draws the engine's draw list into an SDL renderer through the scene's orthographic
// camera — sprites from textures uploaded once, lines and trails as textured ribbons, particles
// and world-space text — over a background that fills the screen, then the UI's images and texts
// in screen pixels (SdlRendererUI.cpp), plus screen-space text and panels for the HUD. SdlApp
// draws with it once per shown frame; screenshots read its pixels back.
//
// What makes a software-drawn frame cheap: the background and the still layers under the board's
// chips are kept in a picture of the screen's size (SdlStillPicture) and copied; world sprites are
// baked again at the size they are drawn once the camera rests, so they are copied one texel to
// one pixel; a turn too small to see is not drawn; a visible one is drawn by SdlTurn.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlStillPicture.h"
#include "backends/sdl/SdlStrip.h"
#include "backends/sdl/SdlText.h"
#include "backends/sdl/SdlTurn.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/Color.h"
#include "platform/Rect.h"
#include "platform/Vector3.h"

struct SDL_Renderer;

namespace chipfall {

class DrawList;
struct DrawItem;

// What the camera sees: the centre of the view and half its height in world units.
struct View {
    Vector3 eye;
    float orthographicSize = 5;

    bool operator==(const View&) const = default;
};

// Straight RGBA8, rows from the top: the byte order stbi_write_png takes.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Bakes the picture of a world sprite for a view of so many pixels per world unit, or gives none
// where the uploaded picture is meant to be drawn as it is (a picture stretched by design).
using SpriteBaker = std::function<std::optional<Pixels>(std::string_view name, float pixelsPerUnit)>;

class SdlRenderer {
public:
    enum class Align { Left, Center, Right };

    // Opens the fonts (a missing one is a start-up error naming its path; see SdlText).
    explicit SdlRenderer(SDL_Renderer* renderer, const FontFiles& fonts = {});

    // Uploads a picture (straight RGBA8, rows from the top, width × height × 4 bytes) as the
    // texture of a sprite name, filtered linearly; a later upload of the name replaces it.
    void AddSprite(const std::string& name, int width, int height, std::span<const uint8_t> rgba);
    bool HasSprite(std::string_view name) const { return FindSprite(name) != nullptr; }
    // World sprites are baked again by `baker` at the pixels per unit of the view once the camera
    // rests at a new zoom (and on first sight, for names never uploaded).
    void SetSpriteBaker(SpriteBaker baker) { baker_ = std::move(baker); }
    // The sprites of layers up to `lastLayer` that open the draw list (the board's cells) are kept
    // in a picture with the background while they stay still; -1 keeps the background alone. The
    // sprites after them up to `restingLayer` (the chips) are kept in a second picture over the
    // first while they rest too.
    void SetStillLayers(int lastLayer, int restingLayer = -1) {
        stillLayers_ = lastLayer;
        restingLayers_ = restingLayer;
    }
    // After a renderer lost its textures' contents: the kept pictures are drawn again.
    void ForgetStillPicture() {
        ground_.Forget();
        resting_.Forget();
    }
    // The sprite drawn behind everything, scaled to cover the whole screen with its aspect kept;
    // while it has no texture a calm gradient is drawn instead.
    void SetBackground(std::string sprite) { background_ = std::move(sprite); }

    WindowSize GetOutputSize() const;
    // Starts a frame on the background, which is drawn by the first of Draw, the screen-space
    // drawing, ReadPixels and Present.
    void BeginFrame();
    // Every item of the list in its order, seen through `view`. Sprites with no texture are
    // skipped; particles without one and trails are drawn with soft built-in shapes.
    void Draw(const DrawList& list, const View& view);
    // Screen space, pixels from the top-left corner: text whose line is centred vertically on y.
    void DrawScreenText(std::string_view text, float x, float y, float pixelSize, Color color,
                        Align align = Align::Left, bool bold = false);
    // A filled rectangle with rounded corners, for panels behind screen text.
    void FillRoundedRect(float x, float y, float width, float height, float radius, Color color);
    // What has been drawn since BeginFrame; read it before Present.
    Pixels ReadPixels();
    void Present();

    SdlText& GetText() { return text_; }

private:
    struct Sprite {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        bool opaque = false;
        // A new one for every picture uploaded, so the still picture knows when it is out of date.
        uint64_t revision = 0;
        // Of the view the baker last baked it for, or was asked to and declined (0: never).
        float askedPixelsPerUnit = 0;
        // Premultiplied copy of the pixels, for turning in software.
        std::vector<uint32_t> pixels;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    const Sprite* FindSprite(std::string_view name) const;
    // The sprite of a world item, baked again first when the view asks for it.
    const Sprite* WorldSprite(std::string_view name);
    Sprite MakeTexture(int width, int height, std::span<const uint8_t> rgba) const;
    void Upload(Sprite& sprite, const Pixels& picture);
    void DrawPendingBackground();
    // A sprite's whole picture into `target` (screen pixels, y down), tinted by `color`.
    void CopySprite(const Sprite& sprite, const SDL_FRect& target, Color color);
    void DrawBackground(WindowSize size);
    // The still part of the list from its start (kept, redrawn or drawn directly); the index of
    // the first item after it.
    size_t DrawStillPart(const DrawList& list, WindowSize size, const View& view);
    // Adds the sprites from `from` on up to `lastLayer` to `still`; the index after them.
    size_t DescribeStill(const DrawList& list, size_t from, int lastLayer, std::vector<SdlStillPicture::Entry>& still);
    // The background and the first `end` items, from their kept picture where it holds, into the
    // target drawn to.
    void DrawGround(const DrawList& list, size_t end, WindowSize size, bool hidden);
    void DrawWorldItem(const DrawItem& item);
    // An opaque upright sprite over the whole screen: nothing under it shows.
    bool HidesTheScreen(const DrawItem& item);
    void DrawSprite(const DrawItem& item, const Sprite& sprite);
    void DrawTurned(const DrawItem& item, const Sprite& sprite, Vector2 centre, float width, float height,
                    float clockwiseDegrees);
    void DrawStrip(const DrawItem& item);
    void DrawText(const DrawItem& item);
    Vector2 ToScreen(Vector3 world) const;
    // UI items: rects in y-up screen pixels, turned over into SDL's y-down ones.
    void DrawUIImage(const DrawItem& item);
    void DrawUIText(const DrawItem& item);
    SDL_FRect ToSdl(const Rect& rect) const;
    // One textured (or, without a texture, plain) quad cut to `clip`, the texture's part cut with
    // it; uv is the part of the texture in 0–1.
    void DrawQuad(SDL_Texture* texture, SDL_FRect target, SDL_FRect uv, const SDL_FRect& clip, Color color);

    SDL_Renderer* renderer_;
    SdlText text_;
    std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
    std::string background_;
    SpriteBaker baker_;
    uint64_t revisions_ = 0;
    int stillLayers_ = -1;
    int restingLayers_ = -1;
    SdlStillPicture ground_;
    SdlStillPicture resting_;
    bool backgroundPending_ = false;
    // The software renderer turns sprites slowly: SdlTurn does it instead, through this texture.
    bool turnsInSoftware_ = false;
    TexturePtr turnTexture_;
    WindowSize turnTextureSize_;
    // Built-in pictures: a soft round dot for particles with no sprite, and a band that is
    // opaque in the middle and fades to both edges for trails.
    Sprite dot_;
    Sprite band_;
    // The mapping of the frame being drawn.
    float pixelsPerUnit_ = 1;
    Vector2 screenCentre_;
    Vector3 eye_;
    int outputWidth_ = 0;
    float outputHeight_ = 0;
    // The view of the last frame: a view that has not changed since is at rest.
    std::optional<View> lastView_;
    bool viewAtRest_ = true;
    // Reused every frame so that drawing allocates nothing once warmed up.
    SdlStrip strip_;
    std::vector<StripPoint> stripPoints_;
    std::vector<SDL_Vertex> shape_;
    std::vector<int> fanIndices_;
};

}  // namespace chipfall
