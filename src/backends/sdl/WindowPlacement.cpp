#include "backends/sdl/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

#include "platform/PreferenceStore.h"

namespace chipfall {

namespace {
constexpr const char* keyX = "WindowX";
constexpr const char* keyY = "WindowY";
constexpr const char* keyWidth = "WindowWidth";
constexpr const char* keyHeight = "WindowHeight";
}  // namespace

bool ScreenRect::Contains(const ScreenRect& other) const {
    // In 64 bits: a hand-edited preference file may hold any integers.
    const auto right = [](const ScreenRect& r) { return static_cast<int64_t>(r.x) + r.width; };
    const auto bottom = [](const ScreenRect& r) { return static_cast<int64_t>(r.y) + r.height; };
    return other.x >= x && other.y >= y && right(other) <= right(*this) && bottom(other) <= bottom(*this);
}

ScreenRect FitPortraitWindow(const ScreenRect& usable, const WindowBorders& borders) {
    const int roomWidth = usable.width - borders.left - borders.right;
    const int roomHeight = usable.height - borders.top - borders.bottom;
    // Rounded down both ways, so the window never spills over by a point.
    int height = roomHeight;
    int width = height * 9 / 16;
    if (width > roomWidth) {
        width = roomWidth;
        height = width * 16 / 9;
    }
    if (width < minimumWindowSize.width || height < minimumWindowSize.height) {
        width = minimumWindowSize.width;
        height = minimumWindowSize.height;
    }
    // A window larger than the room keeps its top-left corner on it: the title bar and the score
    // stay in reach, the overhang goes off the right and the bottom.
    return {usable.x + borders.left + std::max(0, (roomWidth - width) / 2),
            usable.y + borders.top + std::max(0, (roomHeight - height) / 2), width, height};
}

std::optional<ScreenRect> ChooseWindowPlace(const std::optional<ScreenRect>& remembered,
                                            std::span<const ScreenRect> usableDisplays) {
    if (usableDisplays.empty()) return std::nullopt;
    if (remembered && remembered->width >= minimumWindowSize.width &&
        remembered->height >= minimumWindowSize.height &&
        std::any_of(usableDisplays.begin(), usableDisplays.end(),
                    [&](const ScreenRect& display) { return display.Contains(*remembered); })) {
        return remembered;
    }
    return FitPortraitWindow(usableDisplays.front());
}

std::optional<ScreenRect> RememberedWindow(const PreferenceStore& preferences) {
    for (const char* key : {keyX, keyY, keyWidth, keyHeight}) {
        if (!preferences.HasKey(key)) return std::nullopt;
    }
    return ScreenRect{preferences.GetInt(keyX, 0), preferences.GetInt(keyY, 0),
                      preferences.GetInt(keyWidth, 0), preferences.GetInt(keyHeight, 0)};
}

void RememberWindow(PreferenceStore& preferences, const ScreenRect& window) {
    preferences.SetInt(keyX, window.x);
    preferences.SetInt(keyY, window.y);
    preferences.SetInt(keyWidth, window.width);
    preferences.SetInt(keyHeight, window.height);
}

}  // namespace chipfall
