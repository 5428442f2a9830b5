// The options between two processes: the idle kick time is the host's, and every peer learns it.

#include <string>

#include "game/core/rules/settings/game_settings.h"
#include "game/tablet/options/tablet_options_screen.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

// Both processes run the same test body and part ways on peers.IsHost(). The calls to peers.Meet()
// line them up, so neither checks a state that the other has yet to bring about or has already
// changed.
class OptionsSessionTest : public SessionTest {
protected:
    OptionsSessionTest() : SessionTest(2) {}

    static Object& Part(const std::string& path) {
        Object& screen = *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/OptionsScreen");
        return path.empty() ? screen : *screen.FindChild(path);
    }
    static TabletOptionsScreen& Screen() { return *Part("").Find<TabletOptionsScreen>(); }
    static TabletModalOverlay& Dialog() { return *TheTablet().modalOverlay; }
    static std::string KickLabel() {
        return Part("Pages/Online/Lines/Kick/Line/Value").Find<TabletTextLabel>()->text();
    }
};

TEST_F(OptionsSessionTest, TheHostsIdleKickTimeReachesTheClientWhoseButtonIsGreyed) {
    EnterTreehouseAtTablet([] { return &Screen(); });
    peers.Meet();
    const bool host = peers.IsHost();
    // The kick time can be changed by the host alone, while CrossPlay is greyed on both sides once
    // they are in a session.
    EXPECT_EQ(Part("Pages/Online/Lines/Kick").Find<TabletDisableGroup>()->Disabled(), !host);
    EXPECT_TRUE(Part("Pages/Online/Lines/CrossPlay").Find<TabletDisableGroup>()->Disabled())
        << "playing across platforms is chosen at the title only";

    if (host) {
        // Plus twice from 30 s, as the dialog steps: 60, then 90.
        Screen().OpenModalOverlay(TabletRule::OnlineSettingsAFKKickTime);
        RunSeconds(0.5);
        Dialog().OnClickPlus();
        Dialog().OnClickPlus();
        Dialog().OnAccept();
        RunSeconds(0.5);
        EXPECT_EQ(GameSettings::GetInstance().AFKAutoKickTime, 90);
    }
    // The client waits here until the host has accepted its dialog, and the second after it gives
    // the new time a chance to arrive.
    peers.Meet();
    RunSeconds(1);
    // Two values are kept apart: CurrentLobbyAFKAutoKickTime is the one in force for the session,
    // and AFKAutoKickTime is each player's own choice. On the client they end as 90 and 30, and
    // the label shows the first.
    EXPECT_EQ(GameSettings::GetInstance().CurrentLobbyAFKAutoKickTime, 90);
    EXPECT_EQ(KickLabel(), "90 s");
    if (!host) {
        EXPECT_EQ(GameSettings::GetInstance().AFKAutoKickTime, 30) << "the host's time is not the client's own choice";
        Screen().OnClickOnlineSettings(nullptr);
        RunSeconds(0.6);
        ScreenshotAtBothSizes("options_online_on_a_client");
    }
    // Holds the host back from setting the next time while the client is still checking and
    // picturing 90 s.
    peers.Meet();

    // No limit reads as such everywhere.
    if (host) Screen().SetAFKKickTime(0, true);
    peers.Meet();
    RunSeconds(1);
    EXPECT_EQ(KickLabel(), "No limit");
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
