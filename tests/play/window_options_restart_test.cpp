// The options that only a real window shows: the picture's detail, full screen and the resolution, chosen on the
// tablet in one run of the game and found again in the next, on a display of the test's own.

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/render/screen.h"
#include "engine/system/files/preferences.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/tablet/options/options_fixture.h"
#include "game/tablet/screens/tablet_quit_screen.h"
#include "support/framed_display.h"
#include "support/own_process.h"

namespace brambleton {
namespace {

class WindowOptionsRestartTest : public OptionsTest {
protected:
    /// Each run boots the game itself.
    void SetUp() override {
        if (RanInAProcessOfItsOwn()) GTEST_SKIP() << "played in a process of its own";
        ASSERT_TRUE(display.IsReady());
    }

    /// One run of the game in a window, in a process of its own so that the window is new: the run opens the window
    /// as the program does, goes to the options, plays what it is given there, and quits from the tablet.
    void RunInWindow(const std::function<void()>& play) {
        std::fflush(nullptr);
        const pid_t run = fork();
        if (run == 0) {
            display.Enter();
            Preferences::Load();
            Screen::OpenWindow("Brambleton");
            // A window gets its frame once the window manager has taken it; one in full screen has none.
            if (WaitForBackground([] { return Framed() || Screen::IsFullScreen(); }, 10)) {
                ToTheOptions();
                if (!HasFatalFailure()) play();
            } else {
                ADD_FAILURE() << "the window manager never took the window";
            }
            TabletQuitScreen::QuitGame();
            RunFrames();
            Screen::Close();
            std::fflush(nullptr);
            _exit(HasFailure() ? 1 : 0);
        }
        int status = -1;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run in a window failed";
    }

    void ToTheOptions() {
        BootToTheTablet();
        ASSERT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
        GoTo(Options());
    }

    static bool Framed() {
        int top = 0;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        return window && SDL_GetWindowBordersSize(window, &top, nullptr, nullptr, nullptr) == 0 && top > 0;
    }

    /// The window system answers a change of mode in its own time.
    static bool Shows(bool fullScreen, IVec2 size) {
        return WaitForBackground([&] { return Screen::IsFullScreen() == fullScreen && Screen::Size() == size; }, 5);
    }

    std::string Graphics(const std::string& line) const {
        return Shown("OptionsScreen", "Pages/Graphics/Lines/" + line + "/Value");
    }

    /// A display of a common laptop's size, which a framed window of the usual size does not fit.
    FramedDisplay display{"1280x720"};
};

TEST_F(WindowOptionsRestartTest, DetailFullScreenAndResolutionChosenOnTheTabletAreHowTheNextRunOpens) {
    constexpr IVec2 DisplaySize{1280, 720};
    RunInWindow([&] {
        EXPECT_FALSE(Screen::IsFullScreen()) << "a first run opens in a window";
        EXPECT_LT(Screen::Size().x, DisplaySize.x) << "that leaves room for its frame";
        EXPECT_EQ(Screen::TextureLimit(), 0);
        EXPECT_EQ(Graphics("Quality"), "High");
        // The display offers one mode, its own, so the resolution steps to it from the window's size.
        StepOption(TabletRule::OptionResolution, 1);
        EXPECT_TRUE(Shows(false, DisplaySize)) << "a window of the display's size";
        StepOption(TabletRule::OptionQuality, 1);
        EXPECT_EQ(Screen::TextureLimit(), 2) << "the lowest detail";
        ChooseOption(TabletRule::OptionWindowed, 0);
        EXPECT_TRUE(Shows(true, DisplaySize));
        RunSeconds(0.5);
        EXPECT_EQ(Graphics("Windowed"), "Off");
        EXPECT_EQ(Graphics("Resolution"), "1280 x 720 @60Hz");
    });

    RunInWindow([&] {
        EXPECT_TRUE(Shows(true, DisplaySize)) << "the next run opens in full screen, at the chosen resolution";
        EXPECT_EQ(Screen::TextureLimit(), 2) << "and with the chosen detail";
        EnterPage("OptionsScreen", "Graphics");
        EXPECT_EQ(Graphics("Quality"), "Low");
        EXPECT_EQ(Graphics("Windowed"), "Off");
        EXPECT_EQ(Graphics("Resolution"), "1280 x 720 @60Hz");
        Screenshot("options_kept_full_screen_low_detail");
        StepOption(TabletRule::OptionQuality, 1);
        EXPECT_EQ(Screen::TextureLimit(), 1);
        ChooseOption(TabletRule::OptionWindowed, 1);
        EXPECT_TRUE(WaitForBackground([] { return !Screen::IsFullScreen(); }, 5));
    });
    Preferences::Load();
    const WindowArea kept{{Preferences::GetInt("Window.X"), Preferences::GetInt("Window.Y")},
                          {Preferences::GetInt("Window.Width"), Preferences::GetInt("Window.Height")}};
    EXPECT_LT(kept.size.x, DisplaySize.x) << "a window that fits the display, frame and all";

    RunInWindow([&] {
        EXPECT_FALSE(Screen::IsFullScreen()) << "back in a window, as the last run ended";
        EXPECT_EQ(Screen::WindowPlace(), kept) << "where it was kept";
        EXPECT_EQ(Screen::TextureLimit(), 1);
        EnterPage("OptionsScreen", "Graphics");
        EXPECT_EQ(Graphics("Quality"), "Medium");
        EXPECT_EQ(Graphics("Windowed"), "On");
        Screenshot("options_kept_window_medium_detail");
    });
}

}  // namespace
}  // namespace brambleton
