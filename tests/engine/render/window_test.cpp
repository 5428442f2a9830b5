/*
 * Checks where the game's window opens, how it enters and leaves full screen, and what the
 * preferences keep of it for the next run. PlaceWindow is tried alone on made-up displays, then a
 * real window is used on SDL's display in memory. Last, windows are opened in child processes on a
 * display with a window manager, which adds a frame and answers late. Closing the screen stores
 * the place, so closing and opening stands for two runs.
 */
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/input/keyboard.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/screen.h"
#include "engine/render/window_place.h"
#include "engine/system/files/preferences.h"
#include "support/engine_test.h"
#include "support/framed_display.h"
#include "support/own_process.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

// A kept place is used only if the window and its frame still fit on a display. Otherwise the
// window is placed anew, in the middle of the room that the frame leaves and no larger than nine
// tenths of it.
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
             // On the small display 0.9 * 1024 gives 921 wide and, at 16 to 9, 518 high, with
             // (1024 - 921) / 2 = 51 to the left. With the panel and frame the room is 1020 x 696
             // from 2, 70. That gives 918 x 516, and 70 + (696 - 516) / 2 = 160 from the top.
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
    // Set only after closing, which stores the window's own place and would overwrite these.
    Preferences::SetInt("Window.X", 30);
    Preferences::SetInt("Window.Y", 40);
    Preferences::SetInt("Window.Width", 700);
    Preferences::SetInt("Window.Height", 500);
    Screen::OpenWindow("Test");
    EXPECT_EQ(Screen::WindowPlace(), (WindowArea{{30, 40}, {700, 500}}));

    Screen::SetSize({800, 450});
    RunFrames();
    Screen::Close();
    // Reading the preferences again shows that closing wrote them out and did not just hold them
    // in memory.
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
    // Alt must be up before the next Enter, or that would switch full screen as well.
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

TEST_F(WindowTest, AFullScreenOfAnotherSizeThanTheDisplaysIsKeptForTheNextRunUntilTheDisplaysSizeIsChosen) {
    Screen::SetFullScreen(true);
    Screen::SetSize({800, 600});
    Screen::Close();
    Preferences::Load();
    EXPECT_EQ(Preferences::GetInt("Window.FullScreenWidth"), 800);
    EXPECT_EQ(Preferences::GetInt("Window.FullScreenHeight"), 600);

    Screen::OpenWindow("Test");
    EXPECT_TRUE(Screen::IsFullScreen());
    EXPECT_EQ(Preferences::GetInt("Window.FullScreenWidth"), 800) << "opened at the size chosen, and kept again";

    // This is the size of the display itself, so the kept size is removed, not replaced.
    Screen::SetSize({1024, 768});
    EXPECT_FALSE(Preferences::Has("Window.FullScreenWidth")) << "the display's own size needs no keeping";
    Screen::SetSize({800, 600});
    // Leaving and entering by the switch drops the 800 x 600 chosen just before.
    Screen::SetFullScreen(false);
    Screen::SetFullScreen(true);
    EXPECT_FALSE(Preferences::Has("Window.FullScreenWidth")) << "full screen by its switch is the display's size";
}

/// A window on a display of its own, framed with a title bar as a desktop frames it.
class FramedWindowTest : public EngineTest {
protected:
    void SetUp() override {
        // The test body runs in a child process, and this one only reports its result. A failed
        // assertion here keeps the body from running without a display.
        if (RanInAProcessOfItsOwn()) GTEST_SKIP() << "played in a process of its own";
        ASSERT_TRUE(display.IsReady());
    }

    /// Opens and closes the window as one run of the game does, in a process of its own so that the window is new,
    /// and gives where the run kept it. In between, once the window is framed, the run does what it is given.
    WindowArea Run(const std::function<void()>& whileOpen = {}) {
        // The child gets a copy of unwritten output, which would then be printed twice.
        std::fflush(nullptr);
        const pid_t run = fork();
        if (run == 0) {
            display.Enter();
            Preferences::Load();
            Screen::OpenWindow("Framed");
            const bool framed = WaitForBackground([] { return FrameTop() > 0; }, 10);
            // The window manager may still move the window after framing it, and the place stored
            // on closing should be the final one.
            Settle();
            if (framed && whileOpen) {
                whileOpen();
                Settle();
            }
            Screen::Close();
            std::fflush(nullptr);
            // Leaves at once, without returning into the test runner that was copied by the fork.
            // Output is therefore flushed by hand just before, and the exit status alone tells the
            // parent of failed checks.
            _exit(framed && !HasFailure() ? 0 : 1);
        }
        int status = -1;
        waitpid(run, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run in a window failed";
        // The child wrote the preferences to the data folder, and this process still holds what it
        // had read earlier.
        Preferences::Load();
        return {{Preferences::GetInt("Window.X"), Preferences::GetInt("Window.Y")},
                {Preferences::GetInt("Window.Width"), Preferences::GetInt("Window.Height")}};
    }

private:
    /// Long enough for the window manager to answer a move.
    static void Settle() {
        const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        // Frames go on running meanwhile, so that the window's events are taken in.
        while (std::chrono::steady_clock::now() < settled) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static int FrameTop() {
        int top = 0;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        // SDL returns 0 when it knows the borders. With no window, or none framed yet, the result
        // is 0, which Run takes as not yet framed.
        return window && SDL_GetWindowBordersSize(window, &top, nullptr, nullptr, nullptr) == 0 ? top : 0;
    }

    FramedDisplay display;
};

TEST_F(FramedWindowTest, OpensWhereItWasClosedThoughItsFrameIsAddedAroundIt) {
    const WindowArea first = Run();
    EXPECT_EQ(first.size, IVec2(1280, 720));
    EXPECT_GT(first.position.y, 0) << "the title bar stays on the screen";
    // If the place were stored with the frame and used without it, or the other way round, the
    // window would shift by the title bar on each run.
    for (int again = 0; again < 2; ++again) {
        const WindowArea next = Run();
        EXPECT_EQ(next.position, first.position) << "moved by the frame on opening";
        EXPECT_EQ(next.size, first.size);
    }
}

/// A software driver names each of its drawing threads; a second screen of the driver has a second set.
int DriverScreens() {
    int screens = 0;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream named(thread.path() / "comm");
        std::string name;
        std::getline(named, name);
        // Each set numbers its threads from 0, so counting the first of each counts the sets.
        screens += name == "llvmpipe-0";
    }
    return screens;
}

TEST_F(FramedWindowTest, TheWindowStartsTheDriverOnce) {
    // The threads have known names only with the software driver, so nothing is counted on
    // another. The check runs in the child and reaches this test through its exit status.
    Run([] {
        if (GlContext::IsSoftware()) {
            EXPECT_EQ(DriverScreens(), 1) << "the driver is started once for the window";
        }
    });
}

TEST_F(FramedWindowTest, FullScreenFillsTheDisplayAndGivesTheWindowBackWhereItWas) {
    const WindowArea kept = Run();
    const WindowArea after = Run([this] {
        // Taken inside the run, before the switch, as the place that the window must come back to.
        const WindowArea windowed = Screen::WindowPlace();
        Tap(KeyCode::F11);
        // The window manager changes the window in its own time, so both switches are waited for
        // instead of checked at once.
        EXPECT_TRUE(WaitForBackground(
            [] {
                return Screen::WindowPlace() == WindowArea{{0, 0}, {1920, 1080}};
            },
            5))
            << "full screen covers the display";
        Tap(KeyCode::F11);
        EXPECT_TRUE(WaitForBackground([&] { return Screen::WindowPlace() == windowed; }, 5))
            << "back in a window at " << Screen::WindowPlace().position.x << " " << Screen::WindowPlace().position.y;
    });
    EXPECT_EQ(after, kept) << "a run that left full screen keeps the window's place for the next";
}

}  // namespace
}  // namespace brambleton
