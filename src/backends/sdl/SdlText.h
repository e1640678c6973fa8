// SdlText: the two faces of DejaVu Sans and the textures of the texts drawn with them. A text is
// rendered once per (string, pixel size, colour, face) and kept among the most recently used, so
// a label that does not change costs one texture copy per frame. SdlRenderer owns one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "backends/sdl/SdlHandles.h"

struct SDL_Renderer;

namespace chipfall {

struct FontFiles {
    static constexpr const char* regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    std::filesystem::path regular = regularPath;
    std::filesystem::path bold = boldPath;
};

struct Rgb8 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    bool operator==(const Rgb8&) const = default;
};

// A rendered text, its size in pixels. Owned by the cache: valid until the cache's next Get.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class SdlText {
public:
    static constexpr size_t defaultCapacity = 64;

    // Opens both faces. A face that is missing or unreadable is a start-up error
    // (std::runtime_error) that names its path and how to get it.
    SdlText(SDL_Renderer* renderer, const FontFiles& files = {}, size_t capacity = defaultCapacity);

    // The texture of `text` in `colour` at `pixelSize` (the font's size in pixels). Empty text
    // gives no texture. The least recently used texture goes once the cache is full. A wrap width
    // above 0 breaks the text into lines no wider than that many pixels, aligned as `wrapAlign`
    // says (0 left, 1 centre, 2 right).
    TextTexture Get(std::string_view text, int pixelSize, Rgb8 colour, bool bold = false, int wrapWidth = 0,
                    int wrapAlign = 0);

    size_t GetCachedCount() const { return entries_.size(); }
    // How many texts have been rendered rather than found in the cache.
    size_t GetRenderCount() const { return renders_; }

private:
    struct KeyView {
        std::string_view text;
        int pixelSize;
        Rgb8 colour;
        bool bold;
        int wrapWidth;
        int wrapAlign;
        bool operator==(const KeyView&) const = default;
    };
    struct Key {
        std::string text;
        int pixelSize;
        Rgb8 colour;
        bool bold;
        int wrapWidth;
        int wrapAlign;
        KeyView View() const { return {text, pixelSize, colour, bold, wrapWidth, wrapAlign}; }
    };
    struct Entry {
        Key key;
        TexturePtr texture;
        int width = 0;
        int height = 0;
    };
    using Entries = std::list<Entry>;
    // Looked up by views so that a cache hit allocates nothing.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& key) const;
        size_t operator()(const Key& key) const { return (*this)(key.View()); }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return ViewOf(a) == ViewOf(b);
        }
        static KeyView ViewOf(const KeyView& key) { return key; }
        static KeyView ViewOf(const Key& key) { return key.View(); }
    };

    static FontPtr Open(const std::filesystem::path& path);
    Entry Render(const KeyView& key);

    SDL_Renderer* renderer_;
    FontPtr regular_;
    FontPtr bold_;
    size_t capacity_;
    // Most recently used first.
    Entries entries_;
    std::unordered_map<Key, Entries::iterator, KeyHash, KeyEqual> index_;
    size_t renders_ = 0;
};

}  // namespace chipfall
