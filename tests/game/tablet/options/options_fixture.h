#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/tablet/options/tablet_options_screen.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/rule_book_fixture.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/stats/tablet_stats_screen.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

/// The real game at the title, joined from the keyboard, with the tablet's page up; see `RuleBookTest`. A test goes
/// to the screen that it needs.
class OptionsTest : public RuleBookTest {
protected:
    Object& Screen(const std::string& name, const std::string& path = "") const {
        Object& screen = *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/" + name);
        return path.empty() ? screen : *screen.FindChild(path);
    }
    TabletOptionsScreen& Options() const { return *Screen("OptionsScreen").Find<TabletOptionsScreen>(); }
    TabletStatsScreen& Stats() const { return *Screen("StatsScreen").Find<TabletStatsScreen>(); }

    void GoTo(TabletScreen& screen) {
        TheTablet().GotoScreen(&screen);
        RunSeconds(1);
    }

    /// Slides to a sub-page of the screen as its button does, and lets the slide end.
    void EnterPage(const std::string& screen, const std::string& page) {
        Screen(screen, "Pages").Find<TabletSubdialogController>()->TransitionLeftTo(Screen(screen, "Pages/" + page));
        RunSeconds(0.6);
    }

    /// Opens the dialog for the option as its line does, and waits for it to be open.
    void OpenOption(TabletRule rule) {
        Options().OpenModalOverlay(rule);
        RunSeconds(0.5);
    }

    /// Picks one of the option's choices in its dialog.
    void ChooseOption(TabletRule rule, int choice) {
        OpenOption(rule);
        Dialog().OnSelectChoice(choice);
        RunSeconds(0.5);
    }
    /// Presses plus so many times in the option's dialog, then accepts.
    void StepOption(TabletRule rule, int pluses) {
        OpenOption(rule);
        for (int press = 0; press < pluses; ++press) Dialog().OnClickPlus();
        Dialog().OnAccept();
        RunSeconds(0.5);
    }

    std::string Shown(const std::string& screen, const std::string& path) const {
        return Screen(screen, path).Find<TabletTextLabel>()->text();
    }
    std::string DialogLabel() const {
        return Dialog().GetObject().FindChild("Panel/PlusMinus/Value")->Find<TabletTextLabel>()->text();
    }
};

}  // namespace brambleton
