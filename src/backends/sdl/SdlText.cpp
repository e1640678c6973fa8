/*
 * Renders strings with a regular or bold face and caches the textures, dropping the least recently
 * used first. Get looks its key up in index_, whose iterators point into entries_, a list in order
 * of use; a miss goes through Render and lands at the front. List and index must change together,
 * or an iterator would dangle. SDL_ttf must be initialised before construction, which opens both
 * faces.
 */
#include "backends/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace chipfall {

size_t SdlText::KeyHash::operator()(const KeyView& key) const {
    size_t hash = std::hash<std::string_view>{}(key.text);
    const size_t rest = static_cast<size_t>(key.pixelSize) << 25 ^ static_cast<size_t>(key.colour.r) << 17 ^
                        static_cast<size_t>(key.colour.g) << 9 ^ static_cast<size_t>(key.colour.b) << 1 ^
                        static_cast<size_t>(key.bold) ^ static_cast<size_t>(key.wrapWidth) << 40 ^
                        static_cast<size_t>(key.wrapAlign) << 58;
    // Mixes the other fields into the text's hash; a collision costs only a comparison, as
    // KeyEqual checks every field.
    return hash ^ (rest + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
}

// A capacity of 0 becomes 1, because Get would otherwise evict from an empty list.
SdlText::SdlText(SDL_Renderer* renderer, const FontFiles& files, size_t capacity)
    : renderer_(renderer),
      regular_(Open(files.regular)),
      bold_(Open(files.bold)),
      capacity_(std::max<size_t>(capacity, 1)) {}

FontPtr SdlText::Open(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error(
            "font not found: " + path.string() +
            " (the package fonts-dejavu-core provides it; scripts/setup.sh installs it)");
    }
    // The size is set for each text before it is rendered.
    FontPtr font(TTF_OpenFont(path.c_str(), 16));
    if (!font) throw std::runtime_error("font " + path.string() + " could not be read: " + TTF_GetError());
    return font;
}

TextTexture SdlText::Get(std::string_view text, int pixelSize, Rgb8 colour, bool bold, int wrapWidth,
                         int wrapAlign) {
    if (text.empty() || pixelSize < 1) return {};
    wrapWidth = std::max(wrapWidth, 0);
    // Alignment counts only when wrapping, so a width of 0 with alignment 2 shares the entry of
    // alignment 0.
    const KeyView key{text, pixelSize, colour,
                      bold, wrapWidth, wrapWidth > 0 ? std::clamp(wrapAlign, 0, 2) : 0};
    if (auto found = index_.find(key); found != index_.end()) {
        // Splicing relinks the node without invalidating iterators, so the index needs no update.
        entries_.splice(entries_.begin(), entries_, found->second);
        const Entry& entry = *found->second;
        return {entry.texture.get(), entry.width, entry.height};
    }
    if (entries_.size() >= capacity_) {
        // The index entry goes first, while the key in the list's last node still exists.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    // A failed render is cached too, with a null texture, so it is not retried while its entry
    // lasts.
    entries_.push_front(Render(key));
    index_.emplace(entries_.front().key, entries_.begin());
    const Entry& entry = entries_.front();
    return {entry.texture.get(), entry.width, entry.height};
}

SdlText::Entry SdlText::Render(const KeyView& key) {
    ++renders_;
    Entry entry{{std::string(key.text), key.pixelSize, key.colour, key.bold, key.wrapWidth, key.wrapAlign},
                nullptr,
                0,
                0};
    TTF_Font* font = key.bold ? bold_.get() : regular_.get();
    // Size and wrap alignment are state of the shared font, so they are set anew for each render.
    TTF_SetFontSize(font, key.pixelSize);
    // The text string is kept in the entry, which is NUL-terminated, unlike the view.
    const SDL_Color colour{key.colour.r, key.colour.g, key.colour.b, 255};
    SurfacePtr surface;
    if (key.wrapWidth > 0) {
        TTF_SetFontWrappedAlign(font, key.wrapAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                      : key.wrapAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_LEFT);
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, entry.key.text.c_str(), colour,
                                                     static_cast<Uint32>(key.wrapWidth)));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(font, entry.key.text.c_str(), colour));
    }
    // A text the font cannot render draws nothing rather than stopping the game.
    if (!surface) return entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!entry.texture) return entry;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    // Set only on success; a failed entry keeps a size of 0 by 0.
    entry.width = surface->w;
    entry.height = surface->h;
    return entry;
}

}  // namespace chipfall
