/*
 * Checks where the game's window opens: fitted to a display as a 9:16 portrait, or put back where
 * it was left. The first three tests pass plain rectangles and a PreferenceStore of their own to
 * the placement functions, with no window involved. The last one opens SdlApp three times on one
 * engine, so a place travels from one window through the engine's preferences to the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "SdlTestWindow.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/sdl/SdlApp.h"
#include "backends/sdl/WindowPlacement.h"
#include "platform/PreferenceStore.h"

namespace chipfall {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay outside the
// unnamed namespace below. There a failed comparison would no longer print its rectangles in this
// form.
void PrintTo(const ScreenRect& rect, std::ostream* out) {
    *out << rect.width << " x " << rect.height << " at " << rect.x << ", " << rect.y;
}

namespace {

struct Fit {
    std::string display;
    // The part of the display that windows may use; a top panel of 27 points makes it start at y =
    // 27.
    ScreenRect usable;
    WindowBorders borders;
    // The area inside the borders, so a title bar of 30 points moves its y down by 30.
    ScreenRect window;
};

// The side with less room decides and fractions are dropped. Under the panel, 741 - 30 - 2 leaves
// a height of 709, and 709 * 9 / 16 = 398.8 gives a width of 398. The frame is then 402 wide and
// starts at (1366 - 402) / 2 = 482, which puts the window itself at x = 484.
TEST(WindowPlacement, OpensAsTheLargestPortraitWindowTheDisplayHasRoomFor) {
    const std::vector<Fit> fits = {
        // The laptop on which the fixed 540 × 960 window opened 96 points above the screen.
        {"1366x768", {0, 0, 1366, 768}, {}, {467, 0, 432, 768}},
        {"1366x768 under a top panel, with a title bar",
         {0, 27, 1366, 741},
         {30, 2, 2, 2},
         {484, 57, 398, 709}},
        {"1920x1080", {0, 0, 1920, 1080}, {}, {656, 0, 607, 1080}},
        {"1080x1920 portrait", {0, 0, 1080, 1920}, {}, {0, 0, 1080, 1920}},
        {"800x600", {0, 0, 800, 600}, {}, {231, 0, 337, 600}},
        {"3840x2160", {0, 0, 3840, 2160}, {}, {1312, 0, 1215, 2160}},
        {"second display, right of the first", {1920, 0, 1280, 1024}, {}, {2272, 0, 576, 1024}},
        {"tall and narrow: the width decides", {0, 0, 400, 1600}, {}, {0, 444, 400, 711}},
        {"too small for the game: the minimum", {0, 0, 320, 240}, {}, {25, 0, 270, 480}},
    };
    for (const Fit& fit : fits) {
        const ScreenRect window = FitPortraitWindow(fit.usable, fit.borders);
        EXPECT_EQ(window, fit.window) << fit.display;
        // A display smaller than the minimum gets a window that hangs over its edge, so the frame
        // check is skipped for it. In the 320 x 240 row the window is 480 high and starts at y =
        // 0, which keeps its top in view.
        if (fit.usable.width >= minimumWindowSize.width && fit.usable.height >= minimumWindowSize.height) {
            // Grows the window by its borders again, because the whole frame has to fit, not just
            // the inside.
            const ScreenRect frame{window.x - fit.borders.left, window.y - fit.borders.top,
                                   window.width + fit.borders.left + fit.borders.right,
                                   window.height + fit.borders.top + fit.borders.bottom};
            EXPECT_TRUE(fit.usable.Contains(frame)) << fit.display;
            // 9:16 to the rounding of a point.
            EXPECT_NEAR(window.width * 16.0 / window.height, 9.0, 0.05) << fit.display;
        }
    }
}

TEST(WindowPlacement, ARememberedPlaceIsTakenOnlyWhileItFitsADisplay) {
    const std::vector<ScreenRect> displays = {{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    // The fallback is the fit for the first display in the list, here 432 x 768 at 467, 0.
    const ScreenRect fitted = FitPortraitWindow(displays[0]);
    struct Case {
        std::string name;
        std::optional<ScreenRect> remembered;
        ScreenRect expected;
    };
    const std::vector<Case> cases = {
        {"nothing remembered", std::nullopt, fitted},
        {"on the first display", ScreenRect{100, 50, 300, 600}, {100, 50, 300, 600}},
        {"on the second display", ScreenRect{2000, 40, 500, 900}, {2000, 40, 500, 900}},
        {"on a display that has gone", ScreenRect{3500, 40, 500, 900}, fitted},
        {"across two displays", ScreenRect{1200, 40, 400, 700}, fitted},
        {"hanging over the top", ScreenRect{100, -96, 540, 960}, fitted},
        {"below the minimum size", ScreenRect{100, 50, 100, 200}, fitted},
        {"out of every range", ScreenRect{INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX}, fitted},
    };
    // A remembered place must lie wholly on one display: 1200 + 400 = 1600 passes the right edge
    // of the first at 1366, so that case falls back. In the last case x + width exceeds the range
    // of an int, and it still has to count as outside.
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseWindowPlace(c.remembered, displays), c.expected) << c.name;
    }
    EXPECT_EQ(ChooseWindowPlace(ScreenRect{100, 50, 300, 600}, {}), std::nullopt) << "no display";
}

TEST(WindowPlacement, ThePlaceIsKeptInThePreferencesUnderItsFourKeys) {
    PreferenceStore preferences;
    EXPECT_EQ(RememberedWindow(preferences), std::nullopt);
    RememberWindow(preferences, {12, 34, 300, 560});
    EXPECT_EQ(preferences.GetInt("WindowX", 0), 12);
    EXPECT_EQ(preferences.GetInt("WindowY", 0), 34);
    EXPECT_EQ(preferences.GetInt("WindowWidth", 0), 300);
    EXPECT_EQ(preferences.GetInt("WindowHeight", 0), 560);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(RememberedWindow(preferences), (ScreenRect{12, 34, 300, 560}));

    PreferenceStore partial;
    partial.SetInt("WindowX", 5);
    partial.SetInt("WindowY", 5);
    partial.SetInt("WindowWidth", 300);
    EXPECT_EQ(RememberedWindow(partial), std::nullopt) << "without a height there is no place";
}

// SDL's dummy video driver has one display of 1024 × 768 and moves windows when told.
TEST(WindowPlacement, TheGamesWindowOpensFittedAndReopensWhereItWasLeft) {
    // Comes before SdlContext, since SDL picks its video driver when it is initialised.
    testing::UseDummyDrivers();
    HeadlessEngine engine;
    SdlContext sdl;
    const std::vector<ScreenRect> displays = UsableDisplayAreas();
    ASSERT_FALSE(displays.empty());
    SdlAppOptions options;
    options.window = testing::HiddenSoftwareWindow();
    options.window.resizable = true;
    options.placesWindow = true;
    // Fits the dummy display, as 40 + 360 = 400 and 30 + 640 = 670, yet differs from the fitted
    // place.
    const ScreenRect moved{40, 30, 360, 640};
    {
        SdlApp app(engine.GetEngine(), options);
        EXPECT_EQ(app.GetWindow().GetPlace(), FitPortraitWindow(displays.front()));
        app.GetWindow().SetPlace(moved);
        app.Frame(1.0 / 60);
    }
    // Read after the first app is gone, so the place has to outlive its window.
    EXPECT_EQ(RememberedWindow(engine.GetEngine().GetPreferences()), moved);
    {
        SdlApp app(engine.GetEngine(), options);
        EXPECT_EQ(app.GetWindow().GetPlace(), moved);
    }
    // A place off every display, from a monitor since unplugged, is forgotten for the fit.
    RememberWindow(engine.GetEngine().GetPreferences(), {5000, 0, 360, 640});
    SdlApp app(engine.GetEngine(), options);
    EXPECT_EQ(app.GetWindow().GetPlace(), FitPortraitWindow(displays.front()));
}

}  // namespace
}  // namespace chipfall
