// The lobby options between two processes: the host sets the lobby's tag and privacy, and the client follows.

#include <string>
#include <vector>

#include "engine/audio/sound_system.h"
#include "engine/system/os/clipboard.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/tablet/screens/tablet_lobby_options_screen.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

/// A lobby record published under a code, which the host plays only with players of its own platform.
class CodedLobby : public LocalLobby {
public:
    bool IsValid() const override { return true; }
    std::string GetLobbyCode() const override { return "BRMB"; }
    bool GetLobbyDisallowCrossplay() const override { return true; }
};

class LobbyOptionsSessionTest : public SessionTest {
protected:
    // Two processes run each test body. Every posted sound event is copied into a string of its
    // own, since a view need not stay valid after the call.
    LobbyOptionsSessionTest() : SessionTest(2) {
        SoundSystem::Get().Posted.Connect(
            listener, [this](std::string_view event, const Object*) { sounds.emplace_back(event); });
    }

    // An empty path means the screen itself. The result is dereferenced at once, so a path must
    // name a part that exists.
    static Object& Part(const std::string& path) {
        Object& screen = *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/LobbyOptionsScreen");
        return path.empty() ? screen : *screen.FindChild(path);
    }
    static TabletLobbyOptionsScreen& Screen() { return *Part("").Find<TabletLobbyOptionsScreen>(); }
    static std::string Shown(const std::string& path) { return Part(path).Find<TabletTextLabel>()->text(); }
    // Counts from the start of the fixture, so a count of 1 also means that nothing earlier in the
    // test made the sound.
    int Heard(std::string_view event) const { return static_cast<int>(std::ranges::count(sounds, event)); }

    void EnterTreehouse() {
        EnterTreehouseAtTablet([] { return &Screen(); });
    }

    Tracked listener;
    std::vector<std::string> sounds;
};

TEST_F(LobbyOptionsSessionTest, TheClientFollowsTheHostsTagAndPrivacyAndMayChangeNeither) {
    EnterTreehouse();
    peers.Meet();
    const bool host = peers.IsHost();
    // The host may use the options, while on the client the whole group is disabled.
    EXPECT_EQ(Part("Options").Find<TabletDisableGroup>()->Disabled(), !host);
    EXPECT_EQ(Shown("Options/Privacy/Value"), "Public");
    EXPECT_EQ(Shown("Options/Tag/Value"), "Just for fun");

    if (host) {
        Screen().SetLobbyPrivacy(LobbyVisibility::PRIVATE);
        Screen().SetLobbyTag(LobbyTags::Competitive);
    }
    // Meeting makes sure that the host has set both values before the client's second begins; that
    // second is the time the change has to travel. The checks below run on both sides, so the
    // host's own screen is covered as well.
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
        // Called directly, past the disabled group, so the refusal has to come from the screen's
        // own code or from the host's value prevailing.
        Screen().SetLobbyTag(LobbyTags::CustomLevels);
        EXPECT_NE(Shown("Options/Tag/Value"), "Custom levels") << "a client shows the host's tag, not its own";
    }
    peers.Meet();

    // Anyone may reveal and copy the code, and sees when the host keeps to its own platform.
    EXPECT_FALSE(Part("Crossplay").IsActiveSelf());
    // Both processes swap in the coded record and put the real one back before the last meeting.
    // Holding it here keeps the real lobby alive in the meantime.
    const std::shared_ptr<MatchmakingLobby> kept = Matchmaker::Instance().CurrentLobby;
    Matchmaker::Instance().CurrentLobby = std::make_shared<CodedLobby>();
    // The screen picks up the new record as it runs and is not told of it.
    RunFrames(2);
    EXPECT_TRUE(Part("Crossplay").IsActiveSelf());
    // The code is still masked at this point, and copying must neither need nor cause its being
    // shown.
    Screen().OnClickCopyLobbyCode(nullptr);
    EXPECT_EQ(Clipboard::Text(), "BRMB") << "copied while hidden";
    Screen().OnClickShowToggle(nullptr);
    EXPECT_EQ(Shown("Code/Value"), "BRMB");
    Screen().OnClickShowToggle(nullptr);
    EXPECT_EQ(Shown("Code/Value"), "****");
    // The two toggles make one sound each: the first shows the code, the second masks it again. A
    // sound from the copy would raise one of these counts.
    EXPECT_EQ(Heard("UI_UPad_Online_Lobby_Code_Show"), 1);
    EXPECT_EQ(Heard("UI_UPad_Online_Lobby_Code_Hide"), 1);
    // With no record there is nothing to read the crossplay rule from, so the screen must neither
    // fail nor hide the notice.
    Matchmaker::Instance().CurrentLobby = nullptr;
    RunFrames(2);
    EXPECT_TRUE(Part("Crossplay").IsActiveSelf()) << "without a record the notice stays as it was";
    Matchmaker::Instance().CurrentLobby = kept;
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
