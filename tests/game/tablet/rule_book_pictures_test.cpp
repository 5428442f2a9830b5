// The rule book and its dialog as players see them, on a wide and a squarer screen.

#include <fmt/format.h>

#include <set>

#include "engine/input/key_code.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/rule_book_fixture.h"
#include "game/tablet/rules/tablet_point_widget.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_simple_scroll.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {
namespace {

constexpr IVec2 Wide{1280, 720};
constexpr IVec2 Squarer{1024, 768};

/// The match rules and modifiers that have a layout of the dialog; the others are set from the book's own controls.
bool EditedInTheDialog(TabletRule rule) {
    switch (rule) {
        case TabletRule::PointValue:
        case TabletRule::SimpleMessage:
        case TabletRule::CompetitiveRandomizer:
        case TabletRule::ModifierInvisibleWhenMoving_UNUSED:
        case TabletRule::ModifierInvisibleWhenStationary_UNUSED:
        case TabletRule::ModifierPreviewModsInTreehouse:
        case TabletRule::ModifierForceLobbyModifiers: return false;
        default:
            return ToInt(rule) <= ToInt(TabletRule::PointEnabled) || rule == TabletRule::GameMode ||
                   rule == TabletRule::RespawnMode || rule == TabletRule::PartyBoxMode ||
                   ToInt(rule) >= ToInt(TabletRule::ModifierGravity);
    }
}

class RuleBookPicturesTest : public RuleBookTest {
protected:
    static void ShootOnBothScreens(std::string_view name) {
        for (const IVec2& size : {Wide, Squarer}) {
            Screen::SetSize(size);
            RunFrames(2);
            Screenshot(fmt::format("rule_book_{}_{}x{}", name, size.x, size.y));
        }
        Screen::SetSize(Wide);
        RunFrames(2);
    }
};

TEST_F(RuleBookPicturesTest, EveryPageAndDialog) {
    ShootOnBothScreens("main");
    for (const char* page : {"Points", "Pieces", "Modifiers"}) {
        Rules().EnterSubdialog(*Rules().GetObject().FindChild(std::string("Pages/") + page));
        RunSeconds(1);
        ShootOnBothScreens(page);
        if (std::string_view(page) == "Modifiers") {
            for (int step = 0; step < 6; ++step) Rules().modifierSettingsScroller->OnClickScrollMinus(nullptr);
            RunSeconds(1);
            ShootOnBothScreens("Modifiers_end");
        }
        Rules().OnPressBack(nullptr);
        RunSeconds(1);
    }
    // Every layout of the dialog: all the rules and modifiers that it edits, and a hint as a message box.
    for (int id = ToInt(TabletRule::PointsToWin); id <= ToInt(TabletRule::ModifierFrictionless); ++id) {
        const auto rule = static_cast<TabletRule>(id);
        if (!IsDeclared(rule) || !EditedInTheDialog(rule)) continue;
        Rules().OpenModalOverlay(rule);
        RunSeconds(1);
        ShootOnBothScreens(fmt::format("dialog_{}", EnumName(rule)));
        Dialog().OnCancel();
        RunSeconds(1);
    }
    Rules().OnClickAlwaysAwardHint(nullptr);
    RunSeconds(1);
    ShootOnBothScreens("dialog_hint");
}

// A term that also leads a label ends in a colon; as the dialog's heading it reads without one.
TEST_F(RuleBookTest, EveryDialogHasAHeadingWithoutAColon) {
    const TabletTextLabel& title = *Dialog().GetObject().FindChild("Panel/Title")->Find<TabletTextLabel>();
    for (int id = ToInt(TabletRule::PointsToWin); id <= ToInt(TabletRule::ModifierFrictionless); ++id) {
        const auto rule = static_cast<TabletRule>(id);
        if (!IsDeclared(rule) || !EditedInTheDialog(rule)) continue;
        Open(rule);
        EXPECT_FALSE(title.text().empty()) << EnumName(rule);
        EXPECT_FALSE(title.text().ends_with(':') || title.text().ends_with(' '))
            << EnumName(rule) << ": " << title.text();
        Dialog().OnCancel();
        RunSeconds(0.5);
    }
    Open(TabletRule::GameMode);
    EXPECT_EQ(title.text(), "Mode");
}

// The list of modifiers lies in the rule book's page, and during a match in the screen of the modifiers in force.
TEST_F(RuleBookTest, TheModifierListFitsAcrossItsWindowInTheBookAndInAMatch) {
    Object& list = *Rules().modifierSettingsSubdialog->FindChild("Window/List");
    const auto expectFits = [&](Object& window, const char* where) {
        const Rect outer = UiRect::Of(window).WorldRect();
        const Rect inner = UiRect::Of(list).WorldRect();
        EXPECT_GE(inner.min.x, outer.min.x - 0.001f) << where;
        EXPECT_LE(inner.max.x, outer.max.x + 0.001f) << where;
    };
    Rules().EnterSubdialog(*Rules().modifierSettingsSubdialog);
    RunSeconds(1);
    expectFits(*list.Parent(), "in the rule book");

    // As the tablet does when a match runs.
    Object& inMatch = *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/InGameModsScreen");
    TheTablet().GotoScreen(inMatch.Find<TabletScreen>().Get());
    RunSeconds(1);
    Object& window = *inMatch.FindChild("Page/Window");
    list.SetParent(&window, Keep::LocalPose);
    RunFrames(2);
    expectFits(window, "during a match");
    Screenshot("rule_book_modifiers_in_a_match");
}

TEST_F(RuleBookPicturesTest, EveryRuleThatTheBookChangesHasAControl) {
    std::set<TabletRule> opened;
    for (const Ref<TabletButtonEventDispatcher>& line :
         Page("").FindAllInChildren<TabletButtonEventDispatcher>(Inactive::Include))
        opened.insert(line->OverlayType());
    for (int id = ToInt(TabletRule::PointsToWin); id <= ToInt(TabletRule::ModifierFrictionless); ++id) {
        const auto rule = static_cast<TabletRule>(id);
        if (IsDeclared(rule) && EditedInTheDialog(rule) && rule != TabletRule::PointEnabled) {
            EXPECT_TRUE(opened.contains(rule)) << EnumName(rule) << " has no line";
        }
    }
    // Points are switched and set on their own lines, one for each type.
    std::set<PointBlockType> types;
    for (const Ref<TabletPointWidget>& line : Page("Pages/Points").FindAllInChildren<TabletPointWidget>())
        types.insert(line->PointType());
    EXPECT_EQ(types.size(), 11u);
    for (const char* box : {"Pages/Pieces/Switches/Randomizer/Box", "Pages/Modifiers/Window/List/Preview/Box",
                            "Pages/Modifiers/Window/List/ForceLobby/Box"})
        EXPECT_TRUE(Page(box).Find<TabletCheckbox>()) << box;
}

}  // namespace
}  // namespace brambleton
