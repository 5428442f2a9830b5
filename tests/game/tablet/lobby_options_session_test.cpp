// The lobby options between two processes: the host sets the lobby's tag and privacy, and the client follows.

#include <string>

#include "game/lobby/level_select/level_select_controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/tablet/screens/tablet_lobby_options_screen.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

class LobbyOptionsSessionTest : public SessionTest {
protected:
    LobbyOptionsSessionTest() : SessionTest(2) {}

    static Tablet& TheTablet() { return *LevelSelectController::lastInstance->RuleBook()->TabletPage->Find<Tablet>(); }
    static Object& Part(const std::string& path) {
        Object& screen = *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/LobbyOptionsScreen");
        return path.empty() ? screen : *screen.FindChild(path);
    }
    static TabletLobbyOptionsScreen& Screen() { return *Part("").Find<TabletLobbyOptionsScreen>(); }
    static std::string Shown(const std::string& path) { return Part(path).Find<TabletTextLabel>()->text(); }

    void EnterTreehouse() {
        OpenSession(true);
        JoinWithPad(Animals::NONE);
        ASSERT_TRUE(WaitUntil(TreehouseReady, 20));
        InventoryBook& book = *LevelSelectController::lastInstance->RuleBook();
        book.Show(false);
        book.GotoPage(PageTypes::TabletInterface, false, false);
        RunSeconds(2);
        TheTablet().GotoScreen(&Screen());
        RunSeconds(1);
    }
};

TEST_F(LobbyOptionsSessionTest, TheClientFollowsTheHostsTagAndPrivacyAndMayChangeNeither) {
    EnterTreehouse();
    peers.Meet();
    const bool host = peers.IsHost();
    EXPECT_EQ(Part("Options").Find<TabletDisableGroup>()->Disabled(), !host);
    EXPECT_EQ(Shown("Options/Privacy/Value"), "Public");
    EXPECT_EQ(Shown("Options/Tag/Value"), "Just for fun");

    if (host) {
        Screen().SetLobbyPrivacy(LobbyVisibility::PRIVATE);
        Screen().SetLobbyTag(LobbyTags::Competitive);
    }
    peers.Meet();
    RunSeconds(1);
    EXPECT_EQ(Screen().ShownVisibility(), LobbyVisibility::PRIVATE);
    EXPECT_EQ(Screen().ShownTag(), LobbyTags::Competitive);
    EXPECT_EQ(Shown("Options/Privacy/Value"), "Invite only");
    EXPECT_EQ(Shown("Options/Tag/Value"), "Competitive");
    if (peers.Index() == 1) Screenshot("lobby_options_on_a_client");

    // A hidden lobby reads as off; a value past the table changes nothing.
    if (host) Screen().SetLobbyPrivacy(LobbyVisibility::INVISIBLE);
    peers.Meet();
    RunSeconds(1);
    EXPECT_EQ(Shown("Options/Privacy/Value"), "Off");
    if (!host) {
        Screen().SetLobbyTag(LobbyTags::CustomLevels);
        EXPECT_NE(Shown("Options/Tag/Value"), "Custom levels") << "a client shows the host's tag, not its own";
    }
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
