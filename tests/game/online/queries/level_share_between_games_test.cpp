/*
 * Plays one level through two game processes that share a back end: the host uploads it, the other
 * game downloads it and votes, and the host then restarts the back end to show that the data was
 * stored. Both processes run the same test body and branch on peers.IsHost(). They pass numbers
 * with peers.Share and wait for each other with peers.Meet, so both must reach these calls in the
 * same order.
 */
#include <gtest/gtest.h>

#include <regex>

#include "backend_query_test.h"
#include "engine/system/codecs/lzma.h"
#include "engine/system/files/preferences.h"
#include "engine/system/text/strings.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

const std::string LevelXml = R"(<scene levelSceneName="Level_Farm" saveFormatVersion="1"><block id="3"/></scene>)";
const Bytes Thumbnail = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 't', 'h', 'e', ' ', 'f', 'a', 'r', 'm'};

/// A level code as a number, to pass between the games: eight letters and digits fit easily.
uint64_t CodeNumber(const std::string& code) {
    // The code must come without its hyphen: stoull stops at the first character that is no base
    // 36 digit, and it throws on an empty string.
    return std::stoull(code, nullptr, 36);
}
// The inverse of CodeNumber for upper-case codes of eight characters. The digits are filled in
// from the right over a string of zeros, so leading zeros survive: 46 is 1 * 36 + 10 and gives
// "0000001A".
std::string CodeText(uint64_t number) {
    std::string code(8, '0');
    for (int i = 7; i >= 0; --i, number /= 36) code[i] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[number % 36];
    return code;
}

/// Two games, each a process of its own with its own identity, on one back end that the first runs.
class LevelShareBetweenGames : protected ForkedPeers, public Playtest {
protected:
    // ForkedPeers has to stay the first base, because bases are built in the order of their
    // declaration and Playtest's argument already reads peers.
    LevelShareBetweenGames() : ForkedPeers{PeerGroup(2)}, Playtest(1 + peers.Index()) {}

    static std::shared_ptr<GameSparksQuery> Ok(const std::function<void(GameSparksQuery&)>& start) {
        std::shared_ptr<GameSparksQuery> query = GameSparksManager::Instance()->CreateQuery(false);
        start(*query);
        EXPECT_TRUE(WaitForBackground([&] { return query->IsDone(); }, 20)) << "The query did not end";
        EXPECT_FALSE(query->HasError()) << query->Error();
        return query;
    }

    /// The second game reads the level, its picture and its own vote.
    void ExpectLevelAndVote(const std::string& typed) {
        auto level = Ok([&](GameSparksQuery& query) { query.GetXmlStringFromSnapshotCode(typed, true); });
        const Bytes* bytes = level->GetResultData<Bytes>("bytes");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(Lzma::Decompress(*bytes), Bytes(LevelXml.begin(), LevelXml.end()));
        EXPECT_EQ(*level->GetResultData<std::string>("name"), "a b");
        auto picture = Ok([&](GameSparksQuery& query) { query.GetThumbnailForSnapshotCode(typed); });
        EXPECT_EQ(*picture->GetResultData<Bytes>("bytes"), Thumbnail);
        auto rating = Ok([&](GameSparksQuery& query) { query.GetMyLevelRating(typed); });
        // The vote of 1 comes on top of the 1 that a new level starts with, hence a rating of 2.
        EXPECT_EQ(rating->GetResultDataInt("myVote", 0), 1);
        EXPECT_EQ(rating->GetResultDataInt("levelRating", 0), 2);
    }
};

TEST_F(LevelShareBetweenGames, OneSharesALevelTheOtherTypesItsCodeDownloadsItVotesAndARestartLosesNothing) {
    std::unique_ptr<BackendProcess> backend;
    if (peers.IsHost()) backend = std::make_unique<BackendProcess>(Store::SQLite);
    // Element 0 is the host's number. The other game has no back end and passes 0, which is
    // ignored.
    const uint64_t port = peers.Share(backend ? static_cast<uint64_t>(backend->Port()) : 0)[0];
    Preferences::SetText("backendAddress", "http://127.0.0.1:" + std::to_string(port));
    Preferences::SetText("backendForm", "scripts");
    Boot();
    ASSERT_TRUE(
        peers.RunUntil([] { return GameSparksManager::Instance() && GameSparksManager::Instance()->Connected(); }));
    // Share carries numbers only, so the user ids are compared by their hashes.
    const std::vector<uint64_t> ids =
        peers.Share(std::hash<std::string>()(GameSparksManager::Instance()->MainUserGSID()));
    EXPECT_NE(ids[0], ids[1]) << "The two games signed in as one user";

    std::string code;
    if (peers.IsHost()) {
        auto upload = Ok(
            [](GameSparksQuery& query) { query.UploadStringAsFile(LevelXml, "a b", true, LevelTypes::Versus, false); });
        const std::string* shared = upload->GetResultData<std::string>("code");
        ASSERT_TRUE(shared);
        code = *shared;
        EXPECT_TRUE(
            std::regex_match(GameSparksQuery::GetFormattedSnapshotCode(code), std::regex("[A-Z0-9]{4}-[A-Z0-9]{4}")));
        Ok([&](GameSparksQuery& query) { query.UploadLevelThumbnail(code, Thumbnail); });
    }
    // The host also takes its code back from the number, so both games go on with the same text.
    code = CodeText(peers.Share(peers.IsHost() ? CodeNumber(code) : 0)[0]);

    const std::string typed = ToLower(GameSparksQuery::GetFormattedSnapshotCode(code));
    if (!peers.IsHost()) {
        auto vote = Ok([&](GameSparksQuery& query) { query.CastLevelVote(typed, 1); });
        EXPECT_EQ(vote->GetResultDataInt("myVote", 0), 1);
        ExpectLevelAndVote(typed);
    }
    // Holds the host back until the other game has voted and read, since the restart would cut
    // those queries off.
    peers.Meet();

    if (peers.IsHost()) {
        backend->Stop();
        backend->Start();
    }
    // Holds the other game back until the back end runs again. It keeps the address it was given
    // at the start.
    peers.Meet();
    if (!peers.IsHost()) ExpectLevelAndVote(typed);
    // The host's back end object ends with this test body, so the host waits here for the last
    // reads.
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
