// The Esc key in the window: the game's handler decides, and without one Esc quits.
#include <SDL.h>
#include <gtest/gtest.h>

#include "SdlTestWindow.h"
#include "backends/headless/HeadlessEngine.h"
#include "backends/sdl/SdlApp.h"

namespace chipfall {
namespace {

// The key is addressed to one window by its id, so a test with two apps can choose which of them
// gets it.
void PressEscape(Uint32 window, bool repeat = false) {
    ASSERT_TRUE(testing::PushKeyDown(window, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, repeat)) << SDL_GetError();
}

TEST(SdlAppEscape, TheGamesHandlerTakesTheKeyAndSaysWhetherToQuit) {
    // The drivers must be chosen before SdlContext starts SDL.
    testing::UseDummyDrivers();
    HeadlessEngine engine;
    SdlContext sdl;
    SdlAppOptions options;
    options.window = testing::HiddenSoftwareWindow();
    SdlApp app(engine.GetEngine(), options);
    int presses = 0;
    // Captured by reference, so changing it later changes the handler's answer.
    bool quit = false;
    app.onEscape = [&] {
        ++presses;
        return quit;
    };
    PressEscape(app.GetWindow().GetId());
    // Both events are queued before the single Frame below, which handles them together and must
    // count one press.
    PressEscape(app.GetWindow().GetId(), true);
    EXPECT_TRUE(app.Frame(1.0 / 60.0)) << "the handler kept the game going";
    EXPECT_EQ(presses, 1) << "a held key's repeats are not presses";
    quit = true;
    PressEscape(app.GetWindow().GetId());
    EXPECT_FALSE(app.Frame(1.0 / 60.0));

    // A second app with its own window, where onEscape is left unset.
    SdlApp plain(engine.GetEngine(), options);
    PressEscape(plain.GetWindow().GetId());
    EXPECT_FALSE(plain.Frame(1.0 / 60.0)) << "with no handler Esc quits";
}

}  // namespace
}  // namespace chipfall
