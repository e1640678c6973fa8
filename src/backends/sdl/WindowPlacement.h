// WindowPlacement: where the game's window opens — the largest portrait window whose frame fits
// the display's usable area, or the place the player last left it while that still fits a
// display — and how that place is kept in the preferences. Pure arithmetic on rectangles in
// screen points; SdlWindowPlacement asks SDL for the displays and applies the result.
#pragma once

#include <optional>
#include <span>

namespace chipfall {

class PreferenceStore;

struct WindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize&) const = default;
};

// A rectangle of the screen in points, y down, as SDL's display bounds and window places are.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
    bool Contains(const ScreenRect& other) const;
};

// What the window manager adds round the window's client area: title bar and frame.
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    bool operator==(const WindowBorders&) const = default;
};

// Below this the board's cells are too small to hit; half the size of a 540 × 960 phone window.
inline constexpr WindowSize minimumWindowSize{270, 480};

// The client area of the largest 9:16 window whose frame (client and `borders`) fits `usable`,
// centred in it. Never smaller than minimumWindowSize, even where that does not fit; then its
// top-left corner is the room's.
ScreenRect FitPortraitWindow(const ScreenRect& usable, const WindowBorders& borders = {});

// The remembered client area when it is at least the minimum size and lies wholly inside one of
// the displays' usable areas; else the fit to the first display. None when there is no display.
std::optional<ScreenRect> ChooseWindowPlace(const std::optional<ScreenRect>& remembered,
                                            std::span<const ScreenRect> usableDisplays);

// Kept under "WindowX", "WindowY", "WindowWidth" and "WindowHeight"; none unless all four are.
std::optional<ScreenRect> RememberedWindow(const PreferenceStore& preferences);
void RememberWindow(PreferenceStore& preferences, const ScreenRect& window);

}  // namespace chipfall
