/*
 * Checks how a lobby record turns stored data into answers, which writes it takes and what it
 * falls back to when a value is missing or makes no sense. The records are built in place from
 * JSON text or from an owner id, with a flag that tells the owner's record from a joiner's.
 * Setters put their values into pending changes, and most checks ask whether a getter then sees
 * the pending value, the back end's copy or a default. Region lookups depend on a global list that
 * the fixture fills and empties around each test.
 */
#include <gtest/gtest.h>

#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/backend/answers/gs_data.h"
#include "game/online/matchmaking/available_region.h"
#include "game/online/matchmaking/gamesparks_matchmaking_lobby.h"
#include "game/online/matchmaking/local_lobby.h"
#include "game/online/matchmaking/relay_constants.h"
#include "support/expected_log.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using Lobby = GamesparksMatchmakingLobby;

// Region lookups read RelayConstants::availableRegions, so the order here matters: "eu" comes
// first and is the answer expected for a record whose region is missing or unknown.
class LobbyRecordTest : public SceneTest {
protected:
    LobbyRecordTest() {
        for (const char* id : {"eu", "us"}) {
            auto region = std::make_shared<AvailableRegion>();
            region->id = id;
            RelayConstants::availableRegions.push_back(region);
        }
    }
    // The list is global and outlives the fixture. Left filled, it would gain a second "eu" and
    // "us" with the next test and leak into other suites of the same program.
    ~LobbyRecordTest() override { RelayConstants::availableRegions.clear(); }

    /// A joiner's copy of a record as the back end gave it.
    static Lobby Copy(std::string_view json) { return Lobby(GSData::FromJson(json), false); }
};

TEST_F(LobbyRecordTest, ARecordWithoutAnIdAnswersEachFieldWithItsDefault) {
    // The owner flag is set, yet the record is invalid: validity hangs on the id and not on who
    // holds the record.
    Lobby lobby("", true);
    EXPECT_FALSE(lobby.IsValid());
    EXPECT_EQ(lobby.GetPlayerCount(), -1);
    EXPECT_EQ(lobby.GetLobbyVersion(), "0.0.0");
    EXPECT_EQ(lobby.GetMatchProgress(), 1);
    EXPECT_EQ(lobby.GetLobbyExternalIP(), "0.0.0.0");
    // This default belongs to a record without an id. A valid record that lacks the port reads 0,
    // as the next test shows.
    EXPECT_EQ(lobby.GetLobbyPort(), 17778);
    EXPECT_EQ(lobby.GetLobbyLimitType(), GameLimitType::ROUNDS);
    EXPECT_EQ(lobby.GetLobbyGameMode(), GameMode::PARTY);
    EXPECT_EQ(lobby.GetLobbyRulePreset(), GameSettings::GetInstance().DefaultRuleset().Name);
    EXPECT_EQ(lobby.GetLobbyRegion()->id, "eu");
    EXPECT_EQ(lobby.GetLobbyPlatform(), MatchmakingLobby::LobbyPlatform::NONE);
    EXPECT_EQ(lobby.GetLobbyCode(), "");
    EXPECT_TRUE(lobby.GetKickedPlayers().empty());

    // Writes wait as pending changes, but a record without an id still reads its defaults.
    lobby.SetPlayerCount(3);
    EXPECT_TRUE(lobby.DataChangedSinceLastSync());
    EXPECT_EQ(lobby.GetPlayerCount(), -1);
    // Giving the record an id makes the waiting 3 readable at once, so the id is checked at each
    // read and the earlier write was kept.
    lobby.MatchID = "owner-1";
    EXPECT_EQ(lobby.GetPlayerCount(), 3);
}

TEST_F(LobbyRecordTest, APendingChangeWinsOverTheFullDataKeyByKey) {
    // Each key is looked up by itself: numPlayers goes from 2 to a pending 3 and the region from
    // "us" to a pending "eu", while platform and version, which nobody wrote, still come from this
    // JSON.
    Lobby lobby(GSData::FromJson(R"({"ownerID": "host", "numPlayers": 2, "lobbyPlatform": "ANDROID",
                                     "unityRelayRegion": "us", "version": "1.5"})"),
                true);
    EXPECT_EQ(lobby.GetPlayerCount(), 2);
    lobby.SetPlayerCount(3);
    EXPECT_EQ(lobby.GetPlayerCount(), 3);
    lobby.SetLobbyRegion(RelayConstants::availableRegions[0]);
    EXPECT_EQ(lobby.GetLobbyRegion()->id, "eu");
    EXPECT_EQ(lobby.GetLobbyPlatform(), MatchmakingLobby::LobbyPlatform::ANDROID) << "read from the full data";
    EXPECT_EQ(lobby.GetLobbyVersion(), "1.5");
    EXPECT_EQ(lobby.GetLobbyInternalIP(), "") << "a valid record reads a missing text as empty";
    EXPECT_EQ(lobby.GetLobbyPort(), 0);
}

TEST_F(LobbyRecordTest, OnlyTheOwnerChangesTheRecord) {
    // Owner and joiner differ in the constructor's flag; the ownerID in the data is the same kind
    // of text for both.
    Lobby joiner = Copy(R"({"ownerID": "host", "numPlayers": 2})");
    ExpectedLog refused("Can't set lobby data as client");
    joiner.SetPlayerCount(4);
    joiner.AddKickedPlayer("someone");
    joiner.SetLobbyVisibility(MatchmakingLobby::Visibility::PRIVATE);
    // One line for each of the three setters: every one checks ownership itself, including the
    // kicked list and the visibility.
    EXPECT_EQ(refused.Count(), 3);
    // A refused write must leave nothing pending. Otherwise the count below would read 4 instead
    // of the back end's 2.
    EXPECT_FALSE(joiner.DataChangedSinceLastSync());
    EXPECT_EQ(joiner.GetPlayerCount(), 2);
    EXPECT_TRUE(joiner.GetKickedPlayers().empty());

    ExpectedLog send("Cannot set lobby data as the client");
    std::optional<bool> sent;
    // The refusal is immediate: the callback has heard false by the time SendLobbyData returns, as
    // nothing here waits for an answer.
    joiner.SendLobbyData([&](bool ok) { sent = ok; });
    EXPECT_EQ(sent, false);
}

TEST_F(LobbyRecordTest, RepeatedOrUnchangedValuesMarkNoChange) {
    Lobby lobby("owner-1", true);
    // The score is compared with a starting value of -1, not with the 0 that GetLobbyScore gives
    // further down, so -1 is the value that changes nothing.
    lobby.SetLobbyScore(-1);
    lobby.SetLobbyDetailedScore("");
    lobby.SetPSNHidden(false);
    lobby.SetPSNTainted(false);
    lobby.SetDisallowCrossplay(false);
    EXPECT_FALSE(lobby.DataChangedSinceLastSync()) << "each of these equals what the record started with";

    lobby.SetPSNHidden(true);
    EXPECT_TRUE(lobby.GetPS4Hidden());
    lobby.SetDisallowCrossplay(true);
    EXPECT_FALSE(lobby.GetLobbyDisallowCrossplay()) << "the refusal is read from the back end's copy only";

    // A second record, because the flags set above have already marked the first one as changed.
    Lobby scored("owner-1", true);
    scored.SetLobbyScore(40);
    // Clears the mark by hand, as after a finished send. The record must still remember 40, or the
    // repeated 40 would count as a change.
    scored.SetDataChangedSinceLastSync(false);
    scored.SetLobbyScore(40);
    EXPECT_FALSE(scored.DataChangedSinceLastSync());
    EXPECT_EQ(scored.GetLobbyScore(), 0) << "the score is written, never read";
}

TEST_F(LobbyRecordTest, KickedPlayersCollectNewestFirst) {
    // New names go in front of the stored list: ["early"] becomes ["a", "early"] and then ["b",
    // "a", "early"]. The empty name adds no entry.
    Lobby lobby(GSData::FromJson(R"({"ownerID": "host", "kickedPlayers": ["early"]})"), true);
    lobby.AddKickedPlayer("a");
    lobby.AddKickedPlayer("b");
    lobby.AddKickedPlayer("");
    EXPECT_EQ(lobby.GetKickedPlayers(), (std::vector<std::string>{"b", "a", "early"}));

    Lobby fresh("owner-1", true);
    fresh.AddKickedPlayer("");
    EXPECT_TRUE(fresh.DataChangedSinceLastSync()) << "an empty list is written";
    EXPECT_TRUE(fresh.GetKickedPlayers().empty());
}

TEST_F(LobbyRecordTest, StoredTextsThatNameNothingFallBack) {
    // One stored record and what the four getters must read from it.
    struct Case {
        const char* json;
        GameMode mode;
        LobbyTags tag;
        bool hidden;
        std::string guid;
    };
    // Tags are read by name or by a number in text, so "3" gives CustomLevels, while a bare 12
    // falls back to Fun. The hidden flag is a number in text too: "1" and "7" are true, but "yes"
    // and a JSON true are false. A GUID comes back in lower case, and a malformed or missing one
    // as empty text.
    const Case cases[] = {
        {R"({"ownerID": "h", "gameMode": "CREATIVE", "lobbyTag": "Beginner", "psnHidden": "1",
             "LobbyGuid": "0A1B2C3D-0000-4000-8000-00000000ABCD"})",
         GameMode::CREATIVE, LobbyTags::Beginner, true, "0a1b2c3d-0000-4000-8000-00000000abcd"},
        {R"({"ownerID": "h", "gameMode": "2", "lobbyTag": "3", "psnHidden": "7"})", GameMode::PARTY,
         LobbyTags::CustomLevels, true, ""},
        {R"({"ownerID": "h", "gameMode": "DANCE", "lobbyTag": 12, "psnHidden": "yes", "LobbyGuid": "nope"})",
         GameMode::PARTY, LobbyTags::Fun, false, ""},
        {R"({"ownerID": "h", "gameMode": "99", "psnHidden": true})", GameMode::PARTY, LobbyTags::Fun, false, ""},
    };
    for (const Case& test : cases) {
        Lobby lobby = Copy(test.json);
        EXPECT_EQ(lobby.GetLobbyGameMode(), test.mode) << test.json;
        EXPECT_EQ(lobby.GetLobbyTag(), test.tag) << test.json;
        EXPECT_EQ(lobby.GetPS4Hidden(), test.hidden) << test.json;
        EXPECT_EQ(lobby.GetLobbyGuid(), test.guid) << test.json;
    }
}

TEST_F(LobbyRecordTest, ASearchRecordBecomesAListEntry) {
    GSData record = GSData::FromJson(R"({"ownerID": "host-7", "owner": "Hen", "lastHostHeartbeat": 1234567,
        "limitAmount": 5, "lobbyScore": 300, "unityRelayRegion": "us", "limitType": "TIME", "gameMode": "PARTY",
        "rulePreset": "Classic", "lobbyTag": "Competitive", "usingMods": true, "playerSkills": "1,25,8.3",
        "hostIsAFK": true, "hostPlatformIds": {"EA": "ea-1", "PSN": "psn-2"}})");
    Matchmaker::LobbyListInfo entry = Lobby::CreateListEntryFromGSData(record);
    // Both ids come from ownerID, since a lobby is known by the id of its host.
    EXPECT_EQ(entry.sLobbyID, "host-7");
    EXPECT_EQ(entry.hostGSID, "host-7");
    EXPECT_EQ(entry.LobbyOwner, "Hen");
    EXPECT_TRUE(entry.InfoReceived);
    // The record holds neither numPlayers nor matchProgress, and both read as 1 when missing.
    EXPECT_EQ(entry.Players, 1);
    EXPECT_EQ(entry.matchProgress, 1);
    // Divided by 1000 and cut off: 1234567 gives 1234, where rounding would give 1235.
    EXPECT_EQ(entry.lastHearbeatTime, 1234u);
    EXPECT_EQ(entry.limitAmount, 5);
    EXPECT_EQ(entry.LobbyHealthNum, 300);
    EXPECT_EQ(entry.RelayServerRegion->id, "us");
    EXPECT_EQ(entry.limitType, GameLimitType::TIME);
    EXPECT_EQ(entry.lobbyTag, LobbyTags::Competitive);
    EXPECT_TRUE(entry.usingMods);
    EXPECT_TRUE(entry.isAFK);
    EXPECT_EQ(entry.PlayerSkills, "1,25,8.3");
    EXPECT_EQ(entry.hostPlatform, SocialPlatform::PSN) << "PSN is tried before EA";
    EXPECT_EQ(entry.hostPlatformId, "psn-2");
    EXPECT_EQ(entry.ulLobbyID(), 0u) << "a back-end id is no number";

    ExpectedLog region("Problem parsing server region for lobby host-8");
    ExpectedLog tag("Problem parsing lobbytaghost-8");
    // A region or tag that names nothing does not drop the lobby from the list. Each logs its
    // problem with the lobby's id and falls back, to the first region and to Fun, while good
    // values such as the 3 players are kept.
    Matchmaker::LobbyListInfo odd = Lobby::CreateListEntryFromGSData(GSData::FromJson(
        R"({"ownerID": "host-8", "numPlayers": 3, "unityRelayRegion": "mars", "lobbyTag": "Loud", "gameMode": ""})"));
    EXPECT_EQ(odd.Players, 3);
    EXPECT_EQ(odd.RelayServerRegion->id, "eu");
    EXPECT_EQ(odd.lobbyTag, LobbyTags::Fun);
    // The entry starts as FREEPLAY, unlike a record's getter, which falls back to PARTY.
    EXPECT_EQ(odd.gameMode, GameMode::FREEPLAY) << "an empty text leaves the entry's own value";
    EXPECT_EQ(odd.limitType, GameLimitType::NONE);
}

TEST_F(LobbyRecordTest, VisibilityTakesThePrivacyOnlyWhenShown) {
    Lobby lobby("owner-1", true);
    lobby.SetLobbyVisibility(MatchmakingLobby::Visibility::PRIVATE);
    // Privacy and being shown are kept apart. PRIVATE is stored already, but it counts once
    // SetLobbyVisible(true) has been called; until then the answer is PUBLIC, and after
    // SetLobbyVisible(false) it is INVISIBLE.
    EXPECT_EQ(lobby.LobbyVisibility(), MatchmakingLobby::Visibility::PUBLIC);
    lobby.SetLobbyVisible(true);
    EXPECT_EQ(lobby.LobbyVisibility(), MatchmakingLobby::Visibility::PRIVATE);
    lobby.SetLobbyVisible(false);
    EXPECT_EQ(lobby.LobbyVisibility(), MatchmakingLobby::Visibility::INVISIBLE);

    ExpectedLog warned("Lobby visibility should not be set to invisible manually");
    lobby.SetLobbyVisibility(MatchmakingLobby::Visibility::INVISIBLE);
    EXPECT_EQ(lobby.GetCustomData("privacy"), "INVISIBLE") << "written all the same";
}

TEST_F(LobbyRecordTest, OnThisPlatformOnlyTheRecordsOwnFlagMakesItCrossplay) {
    // The two PSN flags do not make the lobby crossplay, even when both are set.
    EXPECT_FALSE(Copy(R"({"ownerID": "h", "psnTainted": "1", "psnHidden": "1"})").LobbyIsCrossplay({}));
    EXPECT_TRUE(Copy(R"({"ownerID": "h", "IsCrossplay": true})").LobbyIsCrossplay({}));

    using P = MatchmakingLobby::LobbyPlatform;
    // ANY and NONE stand for no single platform, and the cast 42 checks a value without a row of
    // its own: all three give Undefined.
    const std::pair<P, SocialPlatform> platforms[] = {
        {P::STEAM, SocialPlatform::Steam},
        {P::ANDROID, SocialPlatform::Android},
        {P::XBOXONE, SocialPlatform::XboxLive},
        {P::PS4, SocialPlatform::PSN},
        {P::SWITCH, SocialPlatform::Nintendo},
        {P::ORIGIN, SocialPlatform::Origin},
        {P::ANY, SocialPlatform::Undefined},
        {P::NONE, SocialPlatform::Undefined},
        {static_cast<P>(42), SocialPlatform::Undefined},
    };
    for (auto [lobby, social] : platforms)
        EXPECT_EQ(MatchmakingLobby::GetSocialPlatformFromLobbyPlatform(lobby), social);
}

TEST_F(LobbyRecordTest, ALocalRecordIsNeverValidAndKnowsOnlyItsGuids) {
    LocalLobby local;
    EXPECT_FALSE(local.IsValid());
    EXPECT_EQ(local.GetLobbyVersion(), GameSettings::GetInstance().MatchmakingNumber());
    EXPECT_EQ(local.GetLobbyPlatform(), MatchmakingLobby::LobbyPlatform::NONE);
    // Far too small for a calendar time, so this clock must not be compared with a back end's
    // stamps.
    EXPECT_LT(local.GetServerTime(), 60u);
    // Accepted quietly, although reading the same field back throws below.
    local.SetPlayerCount(1);
    local.SetLobbyGuid("0a1b2c3d-0000-4000-8000-00000000abcd");
    EXPECT_EQ(local.GetLobbyGuid(), "0a1b2c3d-0000-4000-8000-00000000abcd");
    EXPECT_EQ(local.GetMatchGuid(), "");
    // These getters throw instead of giving a default, so code that may hold a local record has to
    // ask IsValid first.
    EXPECT_THROW(local.GetPlayerCount(), std::logic_error);
    EXPECT_THROW(local.GetLobbyCode(), std::logic_error);
}

}  // namespace
}  // namespace brambleton
