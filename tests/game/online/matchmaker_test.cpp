/*
 * Runs the game's matchmaker against a back end and a relay on this machine: hosting, searching,
 * joining, sending changes and giving up when answers fail. The fixture's constructor writes the
 * local addresses into the preferences, which has to happen before Boot, and SignIn then boots,
 * connects and sets one known region. Other players are played by direct calls to the back end, so
 * a test can compare the game's own record with what another user reads. RunSeconds moves the
 * game's timers on, while WaitForBackground waits for answers. The matchmaker, the settings and
 * the region list are shared with the running game, so the order of steps within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/assets/localization.h"
#include "engine/net/transport/relay_protocol.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/system/files/preferences.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/menus/elements/splashes/canvas_splash.h"
#include "game/net/messages/session_messages.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/gamesparks_matchmaker.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/relay_constants.h"
#include "game/online/matchmaking/server_connection_data.h"
#include "server/relay_roles.h"
#include "support/expected_log.h"
#include "support/playtest.h"
#include "support/shown_messages.h"

namespace brambleton {
namespace {

using nlohmann::json;

class MatchmakerTest : public Playtest {
protected:
    // The ports are known once the processes in roles exist, so the preferences are written here.
    // A test that wants another setup must overwrite them before it calls Boot.
    MatchmakerTest() : roles(Store::SQLite), backend(&roles.Server()) {
        Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(backend->Port()));
        Preferences::SetText("backendForm", "scripts");
        Preferences::SetInt("relayServicePort", roles.RegionsPort());
        Preferences::SetInt("relayServiceSsl", 0);
    }
    ~MatchmakerTest() override { RelayConstants::availableRegions.clear(); }

    // A failed ASSERT leaves this helper but not the test that called it, so a test whose sign-in
    // failed still runs on and fails at its later checks.
    void SignIn() {
        Boot();
        ASSERT_TRUE(WaitForBackground([] { return Manager() && Manager()->Connected(); }));
        // Added after the boot, so messages from before this point are not in its list.
        messages = Object::Create("Shown messages")->Add<ShownMessages>();
        auto region = std::make_shared<AvailableRegion>();
        region->id = "here";
        region->name = "Local";
        region->shortNameKey = "Network/LO";
        region->queryAddress = "127.0.0.1";
        // Replaces whatever the boot has put there, which makes "here" the single region, at index
        // 0.
        RelayConstants::availableRegions = {region};
    }

    static GameSparksManager* Manager() { return GameSparksManager::Instance(); }
    // The cast to a reference throws std::bad_cast if another kind of matchmaker is installed, so
    // a wrong setup fails at once.
    static GamesparksMatchmaker& Matchmaking() { return dynamic_cast<GamesparksMatchmaker&>(Matchmaker::Instance()); }
    // Null when there is no current lobby or when it is of another type. Wait conditions therefore
    // test Record() before they use it, unless the test has already made sure of a record.
    static GamesparksMatchmakingLobby* Record() {
        return dynamic_cast<GamesparksMatchmakingLobby*>(Matchmaker::CurrentMatchmakingLobby());
    }

    // Compares translated texts, as the list holds what was shown. No test empties the list, so a
    // message from an earlier step still counts as shown.
    bool Shown(const char* term) const {
        const std::string text = Localization::Translate(term);
        return std::find(messages->texts.begin(), messages->texts.end(), text) != messages->texts.end();
    }

    /// A lobby that another player hosts, as their game would fill it, and its code.
    std::string HostElsewhere(const BackendUser& host, json data = json::object()) {
        // The back end makes the code here; the caller gets it back for joining.
        const std::string code = backend->Ok(host, "createMatch_JS")["match"]["lobbyCode"];
        json record = {{"version", GameSettings::GetInstance().MatchmakingNumber()},
                       {"joinable", true},
                       {"privacy", "PUBLIC"},
                       {"disallowCrossplay", "0"},
                       {"matchProgress", 0}};
        // Overwrites the defaults key by key, so a test can pass an old version or nonsense and
        // keep the rest of a listable record.
        record.update(data);
        // The lobby is addressed by its host's user id, which is why tests later compare MatchID
        // with host.id.
        backend->Ok(host, "setLobbyData", {{"matchID", host.id}, {"matchData", record}});
        // The host's game opens its room on the relay under the lobby's code.
        roles.WaitForRelay();
        // Kept in the fixture, so the peer that opened the room lives on after this helper
        // returns.
        hostPeers.push_back(std::make_unique<UdpPeer>(roles.RelayPort()));
        hostPeers.back()->Send(RelayProtocol::WithCode(RelayProtocol::Kind::Host, code));
        // Waits for the relay's answer, so the room exists before anyone tries to join. It is an
        // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(hostPeers.back()->ReceiveKind(static_cast<uint8_t>(RelayProtocol::Kind::Hosting)));
        return code;
    }

    /// The record as another player reads it from the back end.
    json ReadElsewhere(const std::string& matchId) {
        // A third user, so the answer is what the back end stores and not the host's pending
        // changes. With useCode 0 the matchID is taken as an id and not as a lobby code.
        const BackendUser reader = backend->SignIn("reader", "Reader");
        return backend->Ok(reader, "getLobbyData", {{"matchID", matchId}, {"useCode", 0}, {"reserveSlot", 0}})["match"];
    }

    /// Joins and gives what the callback heard, if it heard anything.
    static std::optional<bool> Join(const std::string& id, bool useCode) {
        // Shared with the callback, which may be called after the wait below has given up; a plain
        // local would be gone by then.
        auto heard = std::make_shared<std::optional<bool>>();
        Matchmaking().JoinLobby(id, useCode, [heard](bool joined) { *heard = joined; });
        (void)WaitForBackground([&] { return heard->has_value(); }, 20);
        // Empty if nothing was heard in time. An empty result equals neither true nor false, so a
        // missing callback fails both kinds of check.
        return *heard;
    }

    /// The back end takes every request and answers none.
    void SilenceBackEnd() { backend->Freeze(); }

    // Must stay declared before backend, whose starting value comes from roles.Server(): members
    // are initialised in the order of their declaration.
    RolesProcess roles;
    // Not owned; it points to the server that roles hands out.
    BackendProcess* backend;
    std::vector<std::unique_ptr<UdpPeer>> hostPeers;

    Ref<ShownMessages> messages;
};

TEST_F(MatchmakerTest, AHostGetsALobbyWhoseChangesReachTheBackEndInBatches) {
    SignIn();
    Matchmaker& matchmaker = Matchmaker::Instance();
    EXPECT_EQ(&Matchmaker::Instance(), &matchmaker);
    EXPECT_EQ(matchmaker.GetObject().Name(), "GamesparksMatchmaker");

    matchmaker.CreateLobby();
    // Waits for the matchmaker's own flag as well as for the record, as the checks below need the
    // whole creation to be finished.
    ASSERT_TRUE(WaitForBackground([] { return Record() && Record()->IsValid() && !Matchmaking().StartingLobby(); }));
    GamesparksMatchmakingLobby& lobby = *Record();
    const std::string me = Manager()->MainUserGSID();
    EXPECT_EQ(lobby.MatchID, me);
    EXPECT_TRUE(lobby.IsOwner());
    EXPECT_EQ(lobby.GetLobbyCode().size(), 4u);

    // The new record goes out at once, closed; opening it goes at the next frame.
    const auto settled = [] { return !Record()->DataChangedSinceLastSync() && !Record()->SettingData(); };
    // Settled means that nothing is pending and no request is under way. Both are asked, because
    // new changes can gather while a send is still running.
    ASSERT_TRUE(WaitForBackground(settled));
    EXPECT_EQ(lobby.GetLobbyGuid(), matchmaker.LobbyAnalyticsGuid());
    EXPECT_EQ(lobby.GetLobbyGuid().size(), 36u);
    EXPECT_EQ(ReadElsewhere(me)["joinable"], 0);
    matchmaker.SetJoinability(true);
    EXPECT_TRUE(lobby.DataChangedSinceLastSync());
    ASSERT_TRUE(WaitForBackground(settled, 1)) << "within a second, not five";
    json record = ReadElsewhere(me);
    EXPECT_EQ(record["joinable"], 1) << "flags travel as numbers";
    EXPECT_EQ(record["owner"], Manager()->MainUserDisplayName());
    EXPECT_EQ(record["LobbyGuid"], matchmaker.LobbyAnalyticsGuid());
    EXPECT_EQ(record["privacy"], "PUBLIC");
    EXPECT_EQ(record["lobbyPlatform"], "ANDROID");
    EXPECT_TRUE(lobby.GetLobbyJoinable()) << "the answer's copy of the record";

    // A change of the rules waits 5 s with whatever else changed meanwhile, and goes in one request.
    GameSettings& settings = GameSettings::GetInstance();
    // Starts the wait. By the first read 1 + 3.5 = 4.5 s have passed, just short of 5 s, and one
    // more second makes 5.5 s. The two later changes fall inside that span and must arrive with
    // the first.
    settings.SetGameLimitType(GameLimitType::TIME);
    RunSeconds(1);
    settings.SetMaxTime(300);
    lobby.SetLobbyDisallowCrossplay(true);
    RunSeconds(3.5);
    // Read with a fallback, since the stored record may not hold the key at all before the first
    // send of it.
    EXPECT_NE(ReadElsewhere(me).value("limitType", ""), "TIME") << "not yet sent";
    RunSeconds(1);
    ASSERT_TRUE(WaitForBackground([] { return !Record()->SettingData() && !Record()->DataChangedSinceLastSync(); }));
    record = ReadElsewhere(me);
    EXPECT_EQ(record["limitType"], "TIME");
    EXPECT_EQ(record["limitAmount"], settings.MaxTime());
    EXPECT_EQ(record["disallowCrossplay"], "1");
    EXPECT_TRUE(lobby.GetLobbyDisallowCrossplay());

    // The back end stamps the heartbeat itself.
    const long long before = record["lastHostHeartbeat"];
    std::optional<bool> beat;
    // A short pause, so that the new stamp can be strictly greater than the one read before.
    RunSeconds(0.1);
    // The 0 must not be what gets stored: the check below asks for a stamp later than the previous
    // one.
    lobby.SetLastHeartbeat(0, [&](bool ok) { beat = ok; });
    ASSERT_TRUE(WaitForBackground([&] { return beat.has_value(); }));
    EXPECT_TRUE(*beat);
    long long last = ReadElsewhere(me)["lastHostHeartbeat"];
    EXPECT_GT(last, before);

    // And the host beats by itself every ten seconds of game time: wait for one, then time the next two.
    const BackendUser reader = backend->SignIn("reader", "Reader");
    // Uses one reader that is signed in once, because ReadElsewhere signs in at every call and
    // this runs at each step of the polling.
    const auto stamp = [&] {
        return backend
            ->Ok(reader, "getLobbyData",
                 {{"matchID", me}, {"useCode", 0}, {"reserveSlot", 0}})["match"]["lastHostHeartbeat"]
            .get<long long>();
    };
    // Runs the game in steps of 0.1 s until the stamp passes last, and gives the time before the
    // step that showed it: a beat seen in the 100th step gives 9.9. Without a beat it gives the
    // whole span, and 11 lies outside the 10 ± 0.5 allowed below.
    const auto nextBeat = [&](double within) {
        for (double waited = 0; waited < within; waited += 0.1) {
            RunSeconds(0.1);
            if (stamp() > last) return waited;
        }
        return within;
    };
    // Only lines the test up with a beat. How far the timer had already run is unknown, so the
    // result is dropped.
    nextBeat(11);
    for (int beats = 0; beats < 2; ++beats) {
        // Read anew, so that each measurement starts from the beat just seen.
        last = stamp();
        EXPECT_NEAR(nextBeat(11), 10, 0.5) << "the next beat comes ten seconds later";
    }
}

TEST_F(MatchmakerTest, AJoinerListsTheLobbyJoinsItByItsCodeAndReadsItAgain) {
    const BackendUser host = backend->SignIn("host", "Hen");
    const std::string code = HostElsewhere(host, {{"playerSkills", "1,25,8.333333333333334"}, {"lobbyScore", 300}});
    // A lobby that differs from the first in its version, which must keep it out of the search.
    HostElsewhere(backend->SignIn("old", "Old"), {{"version", "0.1"}});
    SignIn();

    std::vector<Matchmaker::LobbyListInfo> found;
    Matchmaking().FindLobbies([&](const Matchmaker::LobbyListInfo& entry) { found.push_back(entry); });
    // The search counts as running as soon as FindLobbies returns; entries arrive through the
    // callback until Searching turns false.
    EXPECT_TRUE(Matchmaking().Searching());
    ASSERT_TRUE(WaitForBackground([] { return !Matchmaking().Searching(); }));
    ASSERT_EQ(found.size(), 1u) << "only the lobby of this version";
    EXPECT_EQ(found[0].sLobbyID, host.id);
    EXPECT_EQ(found[0].LobbyOwner, "Hen");
    EXPECT_EQ(found[0].Players, 1);
    // The record's lobbyScore of 300 plus the score worked out from the host's skill text.
    EXPECT_EQ(found[0].CombinedHealthSkill, 300 + found[0].LobbySkillNum);

    std::string typed = code;
    // Typed in lower case, so the join has to find the code whatever its case.
    for (char& c : typed) c = static_cast<char>(std::tolower(c));
    EXPECT_EQ(Join(typed, true), true);
    ASSERT_TRUE(Record());
    EXPECT_EQ(Record()->MatchID, host.id);
    EXPECT_FALSE(Record()->IsOwner());
    EXPECT_EQ(Record()->GetLobbyCode(), code);
    EXPECT_FALSE(Matchmaking().JoiningLobby());
    // Joining also fills in the connection data in the settings, which must name the relay's port
    // and not that of the back end.
    const auto& server = GameSettings::GetInstance().RelayServerConnectionData;
    ASSERT_TRUE(server);
    EXPECT_EQ(server->port, roles.RelayPort()) << "the relay that holds the host's room";

    // A joiner reads the record again each minute.
    backend->Ok(host, "setLobbyData", {{"matchID", host.id}, {"matchData", {{"numPlayers", 2}}}});
    // After 30 s the old count still stands; 31 s more make 61 s and pass the minute.
    RunSeconds(30);
    EXPECT_EQ(Record()->GetPlayerCount(), 1);
    RunSeconds(31);
    ASSERT_TRUE(WaitForBackground([] { return Record()->GetPlayerCount() == 2; }));

    // The host's word that the record changed makes it read again at once.
    backend->Ok(host, "setLobbyData", {{"matchID", host.id}, {"matchData", {{"numPlayers", 3}}}});
    // The event carries a pointer to this message, so it is a local that stays alive until the
    // test ends.
    const MsgLobbyDataUpdated updated;
    GameEventManager::SendEvent(NetworkMessageReceivedEvent{.ReadMessage = &updated});
    // No minute of game time is run here, unlike above, so the count has to come from the message.
    ASSERT_TRUE(WaitForBackground([] { return Record()->GetPlayerCount() == 3; }, 5));
}

TEST_F(MatchmakerTest, ASearchListsRecordsWithGarbageInAnyKeyAsItCan) {
    // Scores at the ends of their range, whose skill score would carry them round to the other end.
    const BackendUser sunk = backend->SignIn("sunk", "Sunk");
    // The lowest 32-bit score together with a skill text that scores below 0. The sum has to stop
    // at the minimum instead of wrapping to a large positive number; the next lobby checks the
    // upper end in the same way.
    HostElsewhere(sunk,
                  {{"lobbyScore", std::numeric_limits<int32_t>::min()}, {"playerSkills", "1,25,8.333333333333334"}});
    const BackendUser topped = backend->SignIn("topped", "Topped");
    HostElsewhere(topped, {{"lobbyScore", std::numeric_limits<int32_t>::max()}, {"playerSkills", "1,25,0"}});
    // Every key that a list entry reads holds a value of the wrong kind, or nonsense of the right one.
    const json garbage[] = {"x", -7, 1e300, true, json::array({"a", "b"}), std::string(300, 'z')};
    const char* keys[] = {"owner",      "numPlayers", "matchProgress",      "limitAmount",         "pointLimit",
                          "lobbyScore", "limitType",  "gameMode",           "rulePreset",          "lobbyTag",
                          "usingMods",  "hostIsAFK",  "detailedLobbyScore", "unityLobbyNetworkID", "unityRelayRegion"};
    const char* skills[] = {"9,1,2", "2,nan,1,2,3", "0", "-3", "1,1e308,1e308", ",,,"};
    for (size_t i = 0; i < std::size(garbage); ++i) {
        // Skills are paired with garbage by index, so both lists need the same length when one
        // grows. The other keys of this record all get the same piece of garbage.
        json record = {{"playerSkills", skills[i]}};
        for (const char* key : keys) record[key] = garbage[i];
        HostElsewhere(backend->SignIn("junk" + std::to_string(i), "Junk"), record);
    }
    SignIn();

    // Marked Maybe, so the test passes with or without such lines.
    ExpectedLog parsing("Problem parsing", ExpectedLog::Need::Maybe);
    ExpectedLog noGame("Exception while trying to calculate match quality from skill string \"");
    // Keyed by lobby id, so the checks do not depend on the order in which the entries arrive.
    std::map<std::string, Matchmaker::LobbyListInfo> found;
    Matchmaking().FindLobbies([&](const Matchmaker::LobbyListInfo& entry) { found[entry.sLobbyID] = entry; });
    ASSERT_TRUE(WaitForBackground([] { return !Matchmaking().Searching(); }));
    // The back end keeps whatever an owner writes, but no longer lists a lobby whose progress is below 0.
    EXPECT_EQ(found.size(), 2 + std::size(garbage) - 1);
    // Asked before the map is indexed, because operator[] would insert an empty entry for a
    // missing lobby.
    ASSERT_TRUE(found.contains(sunk.id) && found.contains(topped.id));
    EXPECT_LT(found[sunk.id].LobbySkillNum, 0);
    EXPECT_EQ(found[sunk.id].CombinedHealthSkill, std::numeric_limits<int32_t>::min());
    EXPECT_GT(found[topped.id].LobbySkillNum, 0);
    EXPECT_EQ(found[topped.id].CombinedHealthSkill, std::numeric_limits<int32_t>::max());
    for (const auto& [id, entry] : found) {
        // Skill texts such as "2,nan,1,2,3" or "1,1e308,1e308" must not let a NaN or an infinity
        // reach the list entry.
        EXPECT_TRUE(std::isfinite(entry.CalculatedSkillMatchQuality)) << id;
        EXPECT_LE(std::abs(entry.LobbySkillNum), 250) << id;
    }
}

TEST_F(MatchmakerTest, TheRegionFilterListsOnlyTheLobbiesOfTheChosenRegion) {
    HostElsewhere(backend->SignIn("near", "Near"), {{MatchmakingLobby::data_relayLobbyRegion, "here"}});
    HostElsewhere(backend->SignIn("far", "Far"), {{MatchmakingLobby::data_relayLobbyRegion, "there"}});
    // Names no region, so it can turn up only in the search without a filter.
    HostElsewhere(backend->SignIn("nowhere", "Nowhere"));
    SignIn();
    auto there = std::make_shared<AvailableRegion>();
    there->id = "there";
    there->name = "Local";
    there->shortNameKey = "Network/LO";
    // Added behind the region from SignIn, so "here" is index 0 and "there" is index 1, the
    // numbers that the filter uses below.
    RelayConstants::availableRegions.push_back(there);

    GameSettings& settings = GameSettings::GetInstance();
    // Runs one search with the given index into the region list and returns the owners' names; -1
    // filters nothing. The wait inside matters, because the callback writes to the local found by
    // reference.
    const auto owners = [&](int filter) {
        settings.RegionFilterIndex = filter;
        std::vector<std::string> found;
        Matchmaking().FindLobbies([&](const Matchmaker::LobbyListInfo& entry) { found.push_back(entry.LobbyOwner); });
        EXPECT_TRUE(WaitForBackground([] { return !Matchmaking().Searching(); }));
        // Sorted, so that the comparison does not depend on the order of the answer.
        std::ranges::sort(found);
        return found;
    };
    EXPECT_EQ(owners(0), std::vector<std::string>{"Near"});
    EXPECT_EQ(owners(1), std::vector<std::string>{"Far"});
    EXPECT_EQ(owners(-1), (std::vector<std::string>{"Far", "Near", "Nowhere"}));
}

TEST_F(MatchmakerTest, AnUnknownCodeAndAFullLobbyAreRefusedWithTheirOwnMessages) {
    const BackendUser host = backend->SignIn("host", "Hen");
    const std::string code = HostElsewhere(host, {{"numPlayers", 4}});
    SignIn();
    ASSERT_TRUE(WaitForScene("MainMenu"));
    // Past the splashes, so that the message shows over the title.
    ASSERT_TRUE(WaitUntil(
        [] {
            // The path may not be found yet while the scene builds, so the object is tested before
            // its splash is asked for its state.
            const Ref<Object> splashes = Scene::FindPath("Main Menu/Splashes");
            return splashes && splashes->Find<CanvasSplash>()->State() == UISplashScreen::STATE::HIDE;
        },
        5));

    ExpectedLog problem("[Net] Problem joining the lobby");
    // False and not empty: the callback is called for a refusal too, so the caller can react to
    // it.
    EXPECT_EQ(Join("QQQQ", true), false);
    EXPECT_TRUE(Shown("Network/NoLobbyForCode"));
    // Gives the message time to appear before the picture is taken.
    RunSeconds(1);
    Screenshot("lobby_code_unknown");
    EXPECT_EQ(Join(code, true), false);
    EXPECT_TRUE(Shown("Network/matchfull"));
    RunSeconds(0.5);
    Screenshot("lobby_full");
    EXPECT_FALSE(Matchmaking().JoiningLobby());
    // A refused join leaves no current lobby behind.
    EXPECT_EQ(Record(), nullptr);

    EXPECT_FALSE(Matchmaking().JoiningLobby());

    // A lobby whose room no relay holds cannot be joined either.
    const BackendUser roomless = backend->SignIn("roomless", "Owl");
    // Created directly and not through HostElsewhere, which would also open a room on the relay.
    // The code is therefore known to the back end, and the join fails at the relay step instead.
    const std::string noRoom = backend->Ok(roomless, "createMatch_JS")["match"]["lobbyCode"];
    ExpectedLog noRelay("Error in gameparksmatchjoined");
    ExpectedLog refused("Received error from server. Status code 404");
    EXPECT_EQ(Join(noRoom, true), false);
    EXPECT_FALSE(Matchmaking().JoiningLobby());
}

TEST_F(MatchmakerTest, ACreateOrJoinThatHearsNoAnswerEndsAsAFailure) {
    SignIn();
    // Comes after the sign-in, which needs answers itself.
    SilenceBackEnd();
    ExpectedLog timedOut("Timeout while", ExpectedLog::Need::Maybe);

    Matchmaking().CreateLobby();
    // Waits for the start first. Otherwise the next wait, for the flag to be down, could pass
    // before the creation had even begun.
    ASSERT_TRUE(WaitForBackground([] { return Matchmaking().StartingLobby(); }, 5));
    ASSERT_TRUE(WaitForBackground([] { return !Matchmaking().StartingLobby(); }, 30));
    EXPECT_FALSE(Matchmaking().LastLobbyResult());
    EXPECT_TRUE(Shown("Network/ProblemConnectingToGameSparks"));
    EXPECT_EQ(Record(), nullptr);

    // A second request on the same silent back end: the failed creation must not keep a join from
    // starting and ending in its turn.
    EXPECT_EQ(Join("ABCD", true), false);
    EXPECT_FALSE(Matchmaking().JoiningLobby()) << "the online menu is free again";
    EXPECT_TRUE(Shown("Network/Problem joining the lobby"));
}

TEST_F(MatchmakerTest, AFailedSendKeepsItsChangesForTheNextAndSaysSo) {
    SignIn();
    Matchmaking().CreateLobby();
    ASSERT_TRUE(WaitForBackground([] { return Record() && Record()->IsValid() && !Matchmaking().StartingLobby(); }));
    GamesparksMatchmakingLobby& lobby = *Record();
    ASSERT_TRUE(WaitForBackground([] { return !Record()->DataChangedSinceLastSync() && !Record()->SettingData(); }));
    std::optional<bool> sent;
    // One send that works comes first, so the failures below are down to the changed conditions
    // and start with nothing pending.
    lobby.SetLobbyTag(LobbyTags::Beginner);
    lobby.SendLobbyData([&](bool ok) { sent = ok; });
    ASSERT_TRUE(WaitForBackground([&] { return sent.has_value(); }));
    ASSERT_TRUE(*sent);

    // An answer that refuses the write: the back end knows no lobby of that id.
    {
        // These two live in a block of their own, so they are gone before lost, further down,
        // expects the same text for a different failure.
        ExpectedLog refused("Problem sending lobby data update to backend");
        ExpectedLog again("Trying again next time lobby data is sent");
        lobby.SetPlayerCount(2);
        // Aims the write at a lobby that the back end does not know. The right id is put back
        // after this block.
        lobby.MatchID = "someone-else";
        // Still holds the result of the earlier send, which would end the wait below at once.
        sent.reset();
        lobby.SendLobbyData([&](bool ok) { sent = ok; });
        ASSERT_TRUE(WaitForBackground([&] { return sent.has_value(); }));
        EXPECT_FALSE(*sent);
        EXPECT_TRUE(lobby.DataChangedSinceLastSync());
        // The 2 had left with the request, and the failure has to put it back for the next send.
        EXPECT_EQ(lobby.GetPlayerCount(), 2) << "the change waits again";
    }

    // No answer at all: the next send may start, and a newer value wins over the one that was lost.
    lobby.MatchID = Manager()->MainUserGSID();
    SilenceBackEnd();
    ExpectedLog lost("Problem sending lobby data update to backend");
    sent.reset();
    lobby.SendLobbyData([&](bool ok) { sent = ok; });
    // Set while the request that carries 2 is still under way. When that request is lost, its
    // values return to the pending changes, but they must not overwrite this newer 3.
    lobby.SetPlayerCount(3);
    ASSERT_TRUE(WaitForBackground([&] { return sent.has_value(); }, 30));
    EXPECT_FALSE(*sent);
    // If this flag stayed up after a lost answer, it would keep reporting a send that has already
    // ended.
    EXPECT_FALSE(lobby.SettingData());
    EXPECT_EQ(lobby.GetPlayerCount(), 3);
}

TEST_F(MatchmakerTest, AJoinerGivesUpAfterThreeFailedReadsInARow) {
    const BackendUser host = backend->SignIn("host", "Hen");
    const std::string code = HostElsewhere(host);
    SignIn();
    ASSERT_EQ(Join(code, true), true);
    // Stopped after the join, so each later read of the record fails.
    backend->Stop();

    ExpectedLog failed("Problem getting lobby data from backend");
    ExpectedLog warned("Couldn't get lobby data.");
    // Each round runs one minute, the joiner's reading interval, and adds one warning. The record
    // survives both failures, so it can be used here without a null check.
    for (int read = 1; read <= 2; ++read) {
        RunSeconds(60);
        ASSERT_TRUE(WaitForBackground([] { return !Record()->GettingData(); }, 30));
        EXPECT_EQ(warned.Count(), read);
    }
    // Created after the first two failures, so the line it expects has to come from the third.
    ExpectedLog abort("AbortGameInProgressGracefully called with reason " +
                      Localization::Translate("Network/XB1/LostConnection"));
    RunSeconds(60);
    // The third failure may take the current lobby away, so a missing record ends the wait as
    // well.
    ASSERT_TRUE(WaitForBackground([] { return !Record() || !Record()->GettingData(); }, 30));
    EXPECT_EQ(warned.Count(), 2) << "the third failure ends the game instead";
}

TEST_F(MatchmakerTest, WithoutABackEndCreatingAndJoiningGiveUpAfterFiveTries) {
    // Replaces the "scripts" written by the constructor and must come before Boot. SignIn cannot
    // be used here, because it waits for a manager that does not exist in this setup.
    Preferences::SetText("backendForm", "none");
    Boot();
    messages = Object::Create("Shown messages")->Add<ShownMessages>();
    ASSERT_EQ(Manager(), nullptr);

    ExpectedLog retried("Retrying  backend lobby creation");
    ExpectedLog gaveUp("[Net] Backend is not available, cannot create lobby.");
    Matchmaking().CreateLobby();
    // Checked halfway: at 10 s the tries are still going on, and by 20 s the fifth has failed and
    // the matchmaker has given up once.
    RunSeconds(10);
    EXPECT_EQ(gaveUp.Count(), 0) << "still trying";
    RunSeconds(10);
    EXPECT_EQ(gaveUp.Count(), 1);
    EXPECT_EQ(retried.Count(), 5);
    EXPECT_TRUE(Shown("Network/Problem joining the lobby"));

    std::optional<bool> joined;
    // With no back end the join does not fail at once either; it counts as joining while the tries
    // last, and the callback hears false after them.
    Matchmaking().JoinLobby("ABCD", true, [&](bool ok) { joined = ok; });
    EXPECT_TRUE(Matchmaking().JoiningLobby());
    RunSeconds(20);
    EXPECT_EQ(joined, false);
    EXPECT_FALSE(Matchmaking().JoiningLobby()) << "the online menu is free again";

    // The record of a couch game takes no joinability.
    Matchmaker::Instance().CurrentLobby = std::make_shared<LocalLobby>();
    ExpectedLog invalid("[Net] Lobby is not valid, can't set joinability");
    Matchmaker::Instance().SetJoinability(true);
    EXPECT_FALSE(Matchmaker::Instance().Joinability());
    // Takes the local record off the shared matchmaker before the test ends.
    Matchmaker::Instance().CurrentLobby = nullptr;
}

TEST_F(MatchmakerTest, CompletedGamesAreCountedAndTheSearchPlatformIsNamed) {
    SignIn();
    GameEventManager::SendEvent(GameEndEvent{.GameCompleted = true});
    // Must not count: of the two games that end here, only the completed one raises MatchesPlayed.
    GameEventManager::SendEvent(GameEndEvent{.GameCompleted = false});
    EXPECT_EQ(Matchmaker::Instance().MatchesPlayed, 1);

    EXPECT_EQ(GamesparksMatchmaker::GetLobbyPlatformString(SocialPlatform::Android), "ANDROID");
    ExpectedLog fallback("Couldn't find lobby platform string for this platform; returning STEAM");
    // A platform without a name of its own gets STEAM and a log line, not an empty text.
    EXPECT_EQ(GamesparksMatchmaker::GetLobbyPlatformString(SocialPlatform::IOS), "STEAM");

    // Quality from 0 to 1 maps to (quality - 0.5) * 500, so 0.25 gives -125 and 0.75 gives 125.
    // The -1 is left out of that formula, which would give -750, and scores a neutral 0.
    const std::pair<float, int> scores[] = {{-1, 0}, {0, -250}, {0.25f, -125}, {0.5f, 0}, {0.75f, 125}, {1, 250}};
    for (auto [quality, score] : scores) EXPECT_EQ(GamesparksMatchmaker::SkillScore(quality), score) << quality;
}

}  // namespace
}  // namespace brambleton
