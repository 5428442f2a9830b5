/*
 * Checks how the matchmaker joins, hosts, waits and leaves without a back end: the lobby is a fake
 * record that a test puts into CurrentLobby before calling the method. HostsRecord answers the
 * questions of a join with fields a test can change, and OwnRecord logs what a host writes, in
 * order. Heard collects events, so a test sees the messages meant for the player. Calling
 * onLobbyCreated directly takes the place of the back end's answer and makes the matchmaker the
 * owner. Hosting tests end with LeaveLobby, and the fixture's destructor resets the crossplay
 * switch and the current lobby.
 */
#include "game/online/matchmaking/relay_matchmaker.h"

#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/matchmaking/console/switch_matchmaker.h"
#include "game/online/matchmaking/console/xbox_matchmaker.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/main_user_record.h"
#include "support/expected_log.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

// Being a vector itself, it can be asked for size() and for its events by index. It listens from
// its construction, so it must be made before the call whose events it should catch.
template <class Event>
struct Heard : Tracked, IGameEventListener, std::vector<Event> {
    Heard() { GameEventManager::ChangeListener<Event>(this, true); }
    void handleEvent(const GameEvent& event) override { this->push_back(*event.As<Event>()); }
};

/// What another host's record says, as the join checks read it: by default a lobby that lets anyone in.
struct HostsRecord final : LocalLobby {
    bool IsValid() const override { return true; }
    int64_t GetLastHeartbeat() const override { return heartbeat; }
    uint32_t GetServerTime() const override { return serverTime; }
    int GetPlayerCount() const override { return players; }
    std::string GetLobbyVersion() const override { return version; }
    int GetMatchProgress() const override { return progress; }
    bool GetLobbyJoinable() const override { return joinable; }
    bool GetLobbyDisallowCrossplay() const override { return noCrossplay; }
    LobbyPlatform GetLobbyPlatform() const override { return platform; }

    // Both clocks show the same moment, 1767000000000 / 1000 = 1767000000, so by default the host
    // was heard 0 s ago.
    int64_t heartbeat = 1767000000000;  // the back end's clock, in milliseconds
    uint32_t serverTime = 1767000000;   // and in seconds
    int players = 1;
    std::string version = GameSettings::GetInstance().MatchmakingNumber();
    int progress = 0;
    bool joinable = true;
    bool noCrossplay = false;
    // Counts as the platform the tests run on, since the case that only forbids crossplay is let
    // in.
    LobbyPlatform platform = LobbyPlatform::ANDROID;
};

/// The owner's own record, which keeps every write in order.
struct OwnRecord final : LocalLobby {
    bool IsValid() const override { return true; }
    bool GetUsingRelay() const override { return usingRelay; }
    uint32_t GetServerTime() const override { return 1767000000; }
    std::string GetLobbyCode() const override { return "BRMB"; }
    // The field is set as well as logged, so that GetUsingRelay returns what was last written.
    void SetUsingRelay(bool value) override { usingRelay = value, Write("relay", value); }
    void SetMatchProgress(int value) override { Write("progress", value); }
    void SetLobbyJoinable(bool value) override { Write("joinable", value); }
    void SetLobbyPort(int value) override { Write("port", value); }
    void SetLobbyVersion(const std::string& value) override { Write("version", value); }
    void SetLobbyExternalIP(const std::string& value) override { Write("external", value); }
    void SetLobbyPlatform(LobbyPlatform value) override { Write("platform", EnumName(value)); }
    // Reports success at once, and counts apart from writes so that heartbeats do not disturb the
    // order compared there.
    void SetLastHeartbeat(int, std::function<void(bool)> done) override {
        ++heartbeats;
        done(true);
    }
    void SendLobbyDataNow() override { writes.push_back("sent"); }

    // fmt writes a bool as true or false, hence entries such as joinable=false.
    void Write(const std::string& key, const auto& value) { writes.push_back(fmt::format("{}={}", key, value)); }
    bool Wrote(const std::string& write) const { return std::ranges::find(writes, write) != writes.end(); }

    std::vector<std::string> writes;
    bool usingRelay = false;
    int heartbeats = 0;
};

class RelayMatchmakerTest : public Playtest {
protected:
    void SetUp() override { StartIn("MainMenu"); }
    ~RelayMatchmakerTest() override {
        GameSettings::GetInstance().CrossPlatformToggle = true;
        if (Matchmaker::IsInstantiated()) Matchmaker::Instance().CurrentLobby = nullptr;
    }

    static RelayMatchmaker& Matchmaking() { return static_cast<RelayMatchmaker&>(Matchmaker::Instance()); }
};

TEST_F(RelayMatchmakerTest, JoinChecksReadTheHostsRecordInOrder) {
    const struct {
        const char* what;
        std::function<void(HostsRecord&)> change;
        const char* refusal;  ///< Null when the join may go ahead.
        // Whether the refusal also sends a SpecialUIEvent. Another version and a closed lobby are
        // refused without one.
        bool refreshes;
    } cases[] = {
        {"an open lobby", nullptr, nullptr, false},
        {"three players", [](auto& r) { r.players = 3; }, nullptr, false},
        {"nobody left", [](auto& r) { r.players = 0; }, "Network/Host ended game", true},
        {"four players", [](auto& r) { r.players = 4; }, "Network/matchfull", true},
        {"another version", [](auto& r) { r.version = "1.5"; }, "Network/Game Version does not match", false},
        {"a lobby left by its host", [](auto& r) { r.progress = -100; }, "Network/Host ended game", true},
        {"a game under way", [](auto& r) { r.progress = 1; }, "Network/Game In Progress No Join", true},
        {"a closed lobby", [](auto& r) { r.joinable = false; }, "Network/Game In Progress No Join", false},
        {"no crossplay, same platform", [](auto& r) { r.noCrossplay = true; }, nullptr, false},
        {"no crossplay, other platform",
         [](auto& r) {
             // Both must change: refusing crossplay alone still admits a player on the host's own
             // platform, as the case before shows.
             r.noCrossplay = true;
             r.platform = MatchmakingLobby::LobbyPlatform::STEAM;
         },
         "Network/CrossPlatformJoinErrorHostSetting", true},
        {"a host silent for 11 s, on a clock in seconds", [](auto& r) { r.heartbeat = r.serverTime - 11; },
         "Network/Host not available Refreshing search", true},
        {"a host silent for 10 s", [](auto& r) { r.heartbeat = r.serverTime - 10; }, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh listeners in each pass start from zero events, so the counts below belong to this
        // case.
        Heard<ShowUserMessageEvent> messages;
        Heard<SpecialUIEvent> refreshes;
        auto record = std::make_shared<HostsRecord>();
        if (c.change) c.change(*record);
        Matchmaking().CurrentLobby = record;
        // The last two cases put the limit between 10 and 11 s of silence: a heartbeat of
        // 1766999989 against 1767000000 is refused, 1766999990 is accepted. They are in seconds
        // while the default is in milliseconds, so the check has to cope with both units.
        EXPECT_EQ(Matchmaking().CheckHostConnectivity(), c.refusal == nullptr);
        if (c.refusal) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].Text, Localization::Translate(c.refusal));
            EXPECT_EQ(messages[0].Priority, UserMsgPriority::hi);
            EXPECT_EQ(Matchmaking().CurrentLobby, nullptr) << "a refusal leaves the lobby";
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EXPECT_EQ(refreshes.size(), c.refreshes ? 1u : 0u);
    }

    // With crossplay off here, only lobbies that refuse it may be joined.
    GameSettings::GetInstance().CrossPlatformToggle = false;
    // The platform is the same on both sides, and still the lobby is refused because it allows
    // crossplay.
    Matchmaking().CurrentLobby = std::make_shared<HostsRecord>();
    EXPECT_FALSE(Matchmaking().CheckHostConnectivity());
    auto refusing = std::make_shared<HostsRecord>();
    refusing->noCrossplay = true;
    Matchmaking().CurrentLobby = refusing;
    EXPECT_TRUE(Matchmaking().CheckHostConnectivity());
}

TEST_F(RelayMatchmakerTest, AHostBeatsEveryTenSecondsAndItsLastWordsReachTheRecordBeforeItIsDropped) {
    // A lobby joined directly; the relayed kind also registers with its relay, which the end-to-end test has.
    GameSettings& settings = GameSettings::GetInstance();
    settings.UseRelay = false;
    settings.NetworkPort = 7777;
    const auto record = std::make_shared<OwnRecord>();
    // onLobbyCreated writes to the current lobby, so the record has to be in place first.
    Matchmaking().CurrentLobby = record;
    Matchmaking().onLobbyCreated(true);
    EXPECT_TRUE(Matchmaking().IsLobbyOwner());
    EXPECT_TRUE(Matchmaking().IsInLobby());
    EXPECT_TRUE(record->Wrote("progress=0"));
    EXPECT_TRUE(record->Wrote("port=7777"));
    EXPECT_TRUE(record->Wrote("joinable=false")) << "closed until hosting has started";
    EXPECT_TRUE(record->Wrote("version=" + settings.MatchmakingNumber()));
    RunSeconds(25);
    // One beat on creation, then at 10 s and 20 s; the next would come at 30 s.
    EXPECT_EQ(record->heartbeats, 3);

    // Cleared, so that the comparison holds only what leaving writes.
    record->writes.clear();
    Matchmaking().LeaveLobby("", UserMsgPriority::lo);
    // The send comes last so that it takes both values along, and before the lobby is dropped,
    // since changes left waiting for a later batch could be lost with it.
    EXPECT_EQ(record->writes, (std::vector<std::string>{"progress=-100", "joinable=false", "sent"}));
    EXPECT_EQ(Matchmaking().CurrentLobby, nullptr);
    EXPECT_FALSE(Matchmaking().IsLobbyOwner());
    EXPECT_EQ(settings.NetworkPort, 17778);
    RunSeconds(30);
    EXPECT_EQ(record->heartbeats, 3) << "the heartbeat stops with the lobby";
}

TEST_F(RelayMatchmakerTest, TheTitleSaysWhatALobbyWaitsForUntilAPlayerComes) {
    // The return type is spelled out because a deduced one would copy the Label.
    const auto line = [](const std::string& who) -> const Label& {
        return *Scene::FindPath("Main Menu/Title Screen/Waiting/" + who)->Find<Label>();
    };
    RunSeconds(3);
    EXPECT_FALSE(line("Client").GetObject().IsActive());
    EXPECT_FALSE(line("Host").GetObject().IsActive());

    Matchmaking().SetWaitingForController(true);
    RunFrames(3);
    EXPECT_TRUE(line("Client").IsActiveAndEnabled());
    EXPECT_EQ(line("Client").Text(), Localization::Translate("Title/WaitForPlayerConfirm"));
    // Reset, so that the waiting seen in the next part comes from onLobbyCreated.
    Matchmaking().SetWaitingForController(false);

    // A host's lobby waits for its first player too; its line says so until the public address is known.
    GameSettings::GetInstance().UseRelay = false;
    Matchmaking().CurrentLobby = std::make_shared<OwnRecord>();
    Matchmaking().onLobbyCreated(true);
    RunFrames(3);
    EXPECT_TRUE(Matchmaking().WaitingForController());
    EXPECT_TRUE(line("Host").IsActiveAndEnabled());
    EXPECT_FALSE(line("Client").GetObject().IsActive());
    EXPECT_EQ(line("Host").Text(), Localization::Translate("Title/GatheringNetwork"));
    Screenshot("title_waiting_for_host");
    Matchmaking().LeaveLobby("", UserMsgPriority::lo);
    Matchmaking().SetWaitingForController(false);
}

TEST_F(RelayMatchmakerTest, ConsoleMatchmakersEnterAPlaceholderLobbyAtOnceOrMarkTheirPlatform) {
    GameSettings::GetInstance().UseRelay = false;
    const Ref<XboxMatchmaker> xbox = Object::Create("Console")->Add<XboxMatchmaker>();
    // No frame runs between the call and the checks, so the lobby must be entered within
    // CreateLobby. Its record exists but is not valid, so a test for null alone would take it for
    // a real lobby.
    xbox->CreateLobby();
    EXPECT_TRUE(xbox->IsLobbyOwner());
    EXPECT_TRUE(xbox->IsInLobby());
    EXPECT_FALSE(xbox->JoiningLobby());
    ASSERT_NE(xbox->CurrentLobby, nullptr);
    EXPECT_FALSE(xbox->CurrentLobby->IsValid());
    xbox->LeaveLobby("", UserMsgPriority::lo);

    const Ref<SwitchMatchmaker> console = Object::Create("Console")->Add<SwitchMatchmaker>();
    const auto record = std::make_shared<OwnRecord>();
    console->CurrentLobby = record;
    console->onLobbyCreated(true);
    ASSERT_FALSE(record->writes.empty());
    // Being first in the list, the platform is written before the rest of the record.
    EXPECT_EQ(record->writes.front(), "platform=SWITCH");
    EXPECT_TRUE(console->IsLobbyOwner());
    console->LeaveLobby("", UserMsgPriority::lo);
}

TEST_F(RelayMatchmakerTest, ADirectJoinUsesTheLocalAddressOnlyBehindTheSamePublicOne) {
    EXPECT_EQ(RelayMatchmaker::DirectJoinAddress("1.2.3.4", "1.2.3.4", "192.168.1.20"), "192.168.1.20");
    EXPECT_EQ(RelayMatchmaker::DirectJoinAddress("11.2.3.45", "1.2.3.4", "192.168.1.20"), "11.2.3.45");
    EXPECT_EQ(RelayMatchmaker::DirectJoinAddress("1.2.3.4", "UNASSIGNED", "192.168.1.20"), "1.2.3.4");
}

TEST_F(RelayMatchmakerTest, MatchQualityWeighsTheMainUserAgainstTheLobby) {
    struct Profile final : MainUserRecord {
        std::vector<bool> LevelsUnlocked() override { return {}; }
        std::vector<bool> CharactersUnlocked() override { return {}; }
        std::optional<Rating> Skill() override { return rating; }
        std::optional<Rating> rating;
    } profile;
    MainUserRecord* real = MainUserRecord::Find();
    MainUserRecord::Install(profile);
    EXPECT_NEAR(Matchmaking().calcMatchQuality("2,25,8.3,30,5"), 0.213473184558, 1e-9) << "no save: a fresh rating";
    profile.rating = Rating{30, 5};
    // Two fresh ratings would give 0.4472; 0.4707 shows that the saved 30 and 5 were used.
    EXPECT_NEAR(Matchmaking().calcMatchQuality("1,25,8.333333333333334"), 0.470652133602, 1e-9);
    // Seven players are more than a lobby's four, which gives -1 and not an exception.
    EXPECT_EQ(Matchmaking().calcMatchQuality("7,1,1,1,1,1,1,1,1,1,1,1,1,1,1"), -1);
    MainUserRecord::Install(*real);
}

TEST_F(RelayMatchmakerTest, AddressesAreCheckedForFourDottedNumbers) {
    // Empty parts count: if they were skipped, 1..2.3.4 would pass as the four numbers 1, 2, 3 and
    // 4.
    for (const auto& [text, valid] : std::vector<std::pair<std::string, bool>>{{"192.168.0.1", true},
                                                                               {"", false},
                                                                               {"1.2.3", false},
                                                                               {"1.2.3.a", false},
                                                                               {"1..2.3.4", false},
                                                                               {"1.2.3.4.5", false}}) {
        EXPECT_EQ(RelayMatchmaker::ValidateIP(text), valid) << text;
    }
}

}  // namespace
}  // namespace brambleton
