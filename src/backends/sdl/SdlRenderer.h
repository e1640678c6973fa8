// SdlRenderer: draws the engine's draw list into an SDL renderer through the scene's orthographic
// camera — sprites from textures uploaded once, lines and trails as textured ribbons, particles
// and world-space text — over a background that fills the screen, then the UI's images and texts
// in screen pixels (SdlRendererUI.cpp), plus screen-space text and panels for the HUD. SdlApp
// draws with it once per shown frame; screenshots read its pixels back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/SdlStrip.h"
#include "backends/sdl/SdlText.h"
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
};

// Straight RGBA8, rows from the top: the byte order stbi_write_png takes.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class SdlRenderer {
public:
    enum class Align { Left, Center, Right };

    // Opens the fonts (a missing one is a start-up error naming its path; see SdlText).
    explicit SdlRenderer(SDL_Renderer* renderer, const FontFiles& fonts = {});

    // Uploads a picture (straight RGBA8, rows from the top, width × height × 4 bytes) as the
    // texture of a sprite name, filtered linearly; a later upload of the name replaces it.
    void AddSprite(const std::string& name, int width, int height, std::span<const uint8_t> rgba);
    bool HasSprite(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
    // The sprite drawn behind everything, scaled to cover the whole screen with its aspect kept;
    // while it has no texture a calm gradient is drawn instead.
    void SetBackground(std::string sprite) { background_ = std::move(sprite); }

    WindowSize GetOutputSize() const;
    // Clears to the background.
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
    Pixels ReadPixels() const;
    void Present();

    SdlText& GetText() { return text_; }

private:
    struct Sprite {
        TexturePtr texture;
        int width = 0;
        int height = 0;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    const Sprite* FindSprite(std::string_view name) const;
    Sprite MakeTexture(int width, int height, std::span<const uint8_t> rgba) const;
    void DrawBackground(WindowSize size);
    void DrawSprite(const DrawItem& item, const Sprite& sprite);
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
    // Built-in pictures: a soft round dot for particles with no sprite, and a band that is
    // opaque in the middle and fades to both edges for trails.
    Sprite dot_;
    Sprite band_;
    // The mapping of the frame being drawn.
    float pixelsPerUnit_ = 1;
    Vector2 screenCentre_;
    Vector3 eye_;
    float outputHeight_ = 0;
    // Reused every frame so that drawing allocates nothing once warmed up.
    SdlStrip strip_;
    std::vector<StripPoint> stripPoints_;
    std::vector<SDL_Vertex> shape_;
    std::vector<int> fanIndices_;
};

}  // namespace chipfall
