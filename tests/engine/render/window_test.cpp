#include "engine/input/keyboard.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/screen.h"
#include "engine/render/window_place.h"
#include "engine/system/preferences.h"
#include "support/engine_test.h"

namespace brambleton {
namespace {

TEST(WindowPlaceTest, AWindowFitsOnTheDesktopThatItOpensOn) {
    const WindowArea small{{0, 0}, {1024, 768}};
    const WindowArea large{{0, 0}, {1920, 1080}};
    const WindowArea beside{{1920, 0}, {1280, 1024}};
    const WindowFrame titleBar{.top = 30, .left = 2, .bottom = 2, .right = 2};
    struct Case {
        const char* what;
        std::vector<WindowArea> usable;
        std::optional<WindowArea> kept;
        WindowFrame frame;
        WindowArea placed;
    };
    for (const Case& c : {
             Case{"a large display takes the whole size, in its middle", {large}, {}, {}, {{320, 180}, {1280, 720}}},
             Case{"a small one a smaller window of the same shape", {small}, {}, {}, {{51, 125}, {921, 518}}},
             Case{"one just large enough leaves room for a title bar",
                  {{{0, 0}, {1366, 728}}},
                  {},
                  {},
                  {{101, 36}, {1164, 655}}},
             Case{"a panel and a frame are room that the window leaves",
                  {{{0, 40}, {1024, 728}}},
                  {},
                  titleBar,
                  {{53, 160}, {918, 516}}},
             Case{"the last place, where it still lies", {large}, {{{10, 20}, {800, 600}}}, {}, {{10, 20}, {800, 600}}},
             Case{"on the second display too",
                  {large, beside},
                  {{{2000, 50}, {1000, 800}}},
                  {},
                  {{2000, 50}, {1000, 800}}},
             Case{
                 "not on a display that has gone", {large}, {{{2000, 50}, {1000, 800}}}, {}, {{320, 180}, {1280, 720}}},
             Case{"nor with its title bar above the screen",
                  {large},
                  {{{100, 10}, {800, 600}}},
                  titleBar,
                  {{320, 194}, {1280, 720}}},
             Case{"nor larger than a display that has shrunk",
                  {small},
                  {{{0, 0}, {1280, 720}}},
                  {},
                  {{51, 125}, {921, 518}}},
         }) {
        SCOPED_TRACE(c.what);
        const WindowArea placed = PlaceWindow({1280, 720}, c.kept, c.usable, c.frame);
        EXPECT_EQ(placed.position, c.placed.position);
        EXPECT_EQ(placed.size, c.placed.size);
    }
}

/// A real window, on the display that SDL draws to memory: 1024 x 768.
class WindowTest : public EngineTest {
protected:
    void SetUp() override {
        GlContext::Require();
        Screen::OpenWindow("Test");
    }
    void TearDown() override { Screen::Close(); }
};

TEST_F(WindowTest, OpensOnTheDisplayAndWhereItWasLastClosed) {
    const Resolution display = Screen::DisplayResolution();
    const WindowArea usable{{0, 0}, {display.width, display.height}};
    EXPECT_TRUE(usable.Contains(Screen::WindowPlace())) << "opened at " << Screen::WindowPlace().position.x;

    Screen::Close();
    Preferences::SetInt("Window.X", 30);
    Preferences::SetInt("Window.Y", 40);
    Preferences::SetInt("Window.Width", 700);
    Preferences::SetInt("Window.Height", 500);
    Screen::OpenWindow("Test");
    EXPECT_EQ(Screen::WindowPlace(), (WindowArea{{30, 40}, {700, 500}}));

    Screen::SetSize({800, 450});
    RunFrames();
    Screen::Close();
    Preferences::Load();
    EXPECT_EQ(Preferences::GetInt("Window.Width"), 800) << "kept in the data folder for the next run";
    EXPECT_EQ(Preferences::GetInt("Window.X"), 30);
}

TEST_F(WindowTest, F11AndAltEnterSwitchFullScreenForTheNextRunTooAndPressNothingElse) {
    Tap(KeyCode::F11);
    EXPECT_TRUE(Screen::IsFullScreen());
    Hold(KeyCode::LeftAlt);
    Hold(KeyCode::Return);
    RunFrames();
    EXPECT_FALSE(Screen::IsFullScreen());
    EXPECT_FALSE(Keyboard::IsHeld(KeyCode::Return)) << "the game does not also take it for Enter";
    Release(KeyCode::Return);
    Release(KeyCode::LeftAlt);
    RunFrames();

    Tap(KeyCode::Return);
    EXPECT_FALSE(Screen::IsFullScreen()) << "Enter alone is the game's";
    Tap(KeyCode::F11);
    Screen::Close();
    Screen::OpenWindow("Test");
    EXPECT_TRUE(Screen::IsFullScreen()) << "a run that ended in full screen starts in it";
}

}  // namespace
}  // namespace brambleton
