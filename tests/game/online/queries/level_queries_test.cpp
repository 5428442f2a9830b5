/*
 * Runs the level queries against a back end process and reads the answers through each query's
 * named results. Each test signs in first, because the levels, votes and reports it makes belong
 * to the signed-in user. It then shares levels, changes them and reads them again, with Events()
 * picking the expectation where the two forms differ. Where somebody else's level or vote is
 * needed, a second BackendUser acts on the back end directly, without going through the game's
 * queries.
 */
#include <gtest/gtest.h>

#include <regex>

#include "backend_query_test.h"
#include "engine/system/codecs/lzma.h"
#include "engine/system/files/preferences.h"
#include "engine/system/text/strings.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using nlohmann::json;

const std::string LevelXml = R"(<scene levelSceneName="Level_Farm" saveFormatVersion="1"><block id="12"/></scene>)";
// The eight bytes of a PNG signature and then plain text, 17 bytes in all. The size matters below,
// where the download limit is set one byte short of it.
const Bytes Thumbnail = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};

class LevelQueries : public BackendQueryTest {
protected:
    /// Shares the level as the game does, and gives its code.
    std::string Share(const std::string& name, LevelTypes type = LevelTypes::Versus,
                      const std::string& xml = LevelXml) {
        auto upload = Ok([&](GameSparksQuery& query) { query.UploadStringAsFile(xml, name, true, type, false); });
        const std::string* code = upload->GetResultData<std::string>("code");
        // A missing code becomes an empty string, so that a caller can check for it instead of
        // following a null pointer.
        return code ? *code : "";
    }
};

TEST_P(LevelQueries, ALevelIsSharedWithItsThumbnailAndComesBackByItsCodeInAnySpelling) {
    SignIn();
    auto upload = Ok(
        [](GameSparksQuery& query) { query.UploadStringAsFile(LevelXml, "a b", true, LevelTypes::Challenge, true); });
    const std::string code = Result<std::string>(*upload, "code");
    EXPECT_TRUE(
        std::regex_match(GameSparksQuery::GetFormattedSnapshotCode(code), std::regex("[A-Z0-9]{4}-[A-Z0-9]{4}")))
        << code;
    EXPECT_EQ(Result<std::string>(*upload, "name"), "a b");
    EXPECT_EQ(Result<std::string>(*upload, "uploadID").size(), 32u);

    // The same bytes again are the same level. The event form learns so before it sends them.
    auto again = Ok(
        [](GameSparksQuery& query) { query.UploadStringAsFile(LevelXml, "a b", true, LevelTypes::Challenge, true); });
    EXPECT_EQ(Result<std::string>(*again, "code"), code);
    // The event form gives no uploadID the second time, as nothing was sent, while the script form
    // still gives one. Comparing the null check with Events() covers both.
    EXPECT_EQ(again->GetResultData<std::string>("uploadID") == nullptr, Events());

    auto picture = Ok([&](GameSparksQuery& query) { query.UploadLevelThumbnail(code, Thumbnail); });
    EXPECT_EQ(Result<std::string>(*picture, "uploadID").size(), 32u);

    auto level = Ok([&](GameSparksQuery& query) {
        // The code goes in with its hyphen and in lower case, as a player might type it, and must
        // still find the same level.
        query.GetXmlStringFromSnapshotCode(ToLower(GameSparksQuery::GetFormattedSnapshotCode(code)), true);
    });
    const Bytes& bytes = Result<Bytes>(*level, "bytes");
    // The upload was given plain XML but the download is LZMA-packed, so the bytes are unpacked
    // before they are compared.
    EXPECT_EQ(Lzma::Decompress(bytes), Bytes(LevelXml.begin(), LevelXml.end()));
    EXPECT_EQ(Result<std::string>(*level, "name"), "a b");
    EXPECT_FALSE(Result<bool>(*level, "archived"));
    EXPECT_EQ(Result<LevelTypes>(*level, "levelType"), LevelTypes::Challenge);
    const auto& author = Result<std::shared_ptr<GSData>>(*level, "authorInfo");
    ASSERT_TRUE(author);
    EXPECT_EQ(author->GetString("playerID"), Manager().MainUserGSID());

    auto thumbnail = Ok([&](GameSparksQuery& query) { query.GetThumbnailForSnapshotCode(code); });
    EXPECT_EQ(Result<Bytes>(*thumbnail, "bytes"), Thumbnail);

    // A back end that takes smaller uploads than ours is followed by the same setting.
    Preferences::SetInt("backendMaxDownloadBytes", static_cast<int>(Thumbnail.size()) - 1);
    // The picture has 17 bytes and the limit is now 16, so this download must fail and name the
    // limit. Run is used because Ok expects a query without an error.
    auto capped = Run([&](GameSparksQuery& query) { query.GetThumbnailForSnapshotCode(code); });
    EXPECT_EQ(capped->Error(), fmt::format("Error downloading thumbnail from URL: The answer is larger than {} bytes",
                                           Thumbnail.size() - 1));
    // Back to 0, so that the 16-byte limit does not outlast this check.
    Preferences::SetInt("backendMaxDownloadBytes", 0);

    auto played = Ok([&](GameSparksQuery& query) { query.NotifySnapshotPlayed(code); });
    EXPECT_FALSE(played->ResultData);

    // A code without a level is skipped and does not fail the query, so two codes give one record.
    auto info = Ok([&](GameSparksQuery& query) { query.GetLevelInfo({"ZZZZ9999", code}); });
    const auto& records = Result<std::vector<FeaturedLevelData>>(*info, "records");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, code);
    EXPECT_EQ(records[0].name, "a b");
    EXPECT_EQ(records[0].authorId, Manager().MainUserGSID());
    // The single NotifySnapshotPlayed makes the play count 1, and the single download of the level
    // makes the get count 1; the thumbnail requests do not add to it. The rating is already 1
    // although nobody has voted.
    EXPECT_EQ(records[0].playCount, 1);
    EXPECT_EQ(records[0].getCount, 1);
    EXPECT_EQ(records[0].rating, 1);
    EXPECT_TRUE(records[0].isPublished);
    EXPECT_TRUE(records[0].hasMods);
    EXPECT_EQ(records[0].levelType, LevelTypes::Challenge);
    EXPECT_GT(Result<int64_t>(*info, "date"), 0);
}

TEST_P(LevelQueries, PublishStatusVotesAndReportsAreReadBack) {
    SignIn();
    const std::string code = Share("Saw Mill");
    ASSERT_FALSE(code.empty());

    auto status = Ok([&](GameSparksQuery& query) { query.GetLevelPublishStatus(code); });
    EXPECT_EQ(Result<int32_t>(*status, "published"), 1);
    EXPECT_EQ(Result<int32_t>(*status, "isOwner"), 1);
    EXPECT_EQ(Result<int32_t>(*status, "isAnonymous"), 0);
    EXPECT_EQ(Result<std::string>(*status, "category"), "Versus");
    // One call sets both the published state and the category, so both are read again afterwards.
    Ok([&](GameSparksQuery& query) { query.SetLevelPublishStatus(code, false, LevelTypes::Challenge); });
    status = Ok([&](GameSparksQuery& query) { query.GetLevelPublishStatus(code); });
    EXPECT_EQ(Result<int32_t>(*status, "published"), 0);
    EXPECT_EQ(Result<std::string>(*status, "category"), "Challenge");

    // Another player's vote counts too.
    const BackendUser other = backend->SignIn("other player", "Owl");
    backend->Ok(other, "CastLevelVote", {{"levelCode", code}, {"vote", 1}});
    auto vote = Ok([&](GameSparksQuery& query) { query.CastLevelVote(code, -1); });
    EXPECT_EQ(Result<int32_t>(*vote, "myVote"), -1);
    // The sum starts from the rating of 1 that a new level has: 1, plus 1 from Owl, minus 1 from
    // this user, gives 1.
    EXPECT_EQ(Result<int32_t>(*vote, "newRating"), 1);
    auto rating = Ok([&](GameSparksQuery& query) { query.GetMyLevelRating(code); });
    EXPECT_EQ(Result<int32_t>(*rating, "levelRating"), 1);
    EXPECT_EQ(Result<int32_t>(*rating, "myVote"), -1);
    // A vote replaces the user's earlier one and is not added to it. With 0 in place of -1 the sum
    // is 1 + 1 + 0 = 2.
    vote = Ok([&](GameSparksQuery& query) { query.CastLevelVote(code, 0); });
    EXPECT_EQ(Result<int32_t>(*vote, "myVote"), 0);
    EXPECT_EQ(Result<int32_t>(*vote, "newRating"), 2);

    Ok([&](GameSparksQuery& query) { query.SubmitLevelReport(code, 3, "saws everywhere", false); });
    auto report = Ok([&](GameSparksQuery& query) { query.GetMyLevelReport(code); });
    EXPECT_EQ(Result<int32_t>(*report, "reportReason"), 3);
    EXPECT_EQ(Result<std::string>(*report, "reportComment"), "saws everywhere");

    // Reading every report is for moderators; the server says so, and the query ends with its answer.
    {
        // The expected message is confined to this block, so it covers the refused call and not
        // the moderator's call after it.
        const ExpectedLog refused("Only a moderator", ExpectedLog::Need::Maybe);
        auto reports = Run([&](GameSparksQuery& query) { query.GetLevelReports(code); });
        EXPECT_TRUE(reports->Error().starts_with("Error in GetLevelReports response: ")) << reports->Error();
        EXPECT_NE(reports->Error().find("40301"), std::string::npos) << reports->Error();
    }
    // This has to follow the refusal above, because the same query succeeds from here on.
    MakeModerator();
    auto reports = Ok([&](GameSparksQuery& query) { query.GetLevelReports(code); });
    const auto& list = Result<std::vector<ReportData>>(*reports, "reports");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].reportReason, 3);
    EXPECT_EQ(list[0].reportComment, "saws everywhere");
    EXPECT_GT(list[0].timestamp, 0);
    Ok([&](GameSparksQuery& query) { query.SetLevelApprovalStatus(code, 2); });
    // Without a report of the user's own the query ends well and empty, so that a first report is offered.
    Ok([&](GameSparksQuery& query) { query.SubmitLevelReport(code, 0, "", true); });
    // The true at the end of the last SubmitLevelReport withdrew the report, so there is no result
    // data, and Ok still holds because that is not an error.
    report = Ok([&](GameSparksQuery& query) { query.GetMyLevelReport(code); });
    EXPECT_FALSE(report->ResultData);
}

TEST_P(LevelQueries, ListsArePagedFilteredAndOrdered) {
    SignIn();
    const BackendUser other = backend->SignIn("other author", "Owl");
    const std::string apple = backend->ShareLevel(other, "Apple Orchard", "packed apple orchard");
    const std::string mine = Share("Berry Bush", LevelTypes::Versus, R"(<scene levelSceneName="Level_Farm"/>)");
    const std::string cave = backend->ShareLevel(other, "Cave of Saws", "packed cave of saws");

    SortingFilter byName;
    byName.sortBy = "name";
    // The filter's own default is Versus. Any keeps the type from deciding which levels are
    // listed.
    byName.levelType = LevelTypes::Any;
    // Sorted by name, Apple Orchard is 0, Berry Bush 1 and Cave of Saws 2. A page of 2 that starts
    // at 1 holds the last two, while totalEntries still counts all 3.
    auto page = Ok([&](GameSparksQuery& query) { query.GetFeaturedLevelList(1, 2, byName); });
    EXPECT_EQ(Result<int32_t>(*page, "totalEntries"), 3);
    EXPECT_EQ(Result<int32_t>(*page, "returnedEntries"), 2);
    EXPECT_EQ(Result<int32_t>(*page, "firstEntryIndex"), 1);
    EXPECT_GT(Result<int64_t>(*page, "date"), 0);
    // This is a copy, not a reference, because page is replaced by the queries below and the list
    // would go with it.
    auto records = Result<std::vector<FeaturedLevelData>>(*page, "records");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].code, mine);
    EXPECT_EQ(records[1].code, cave);
    EXPECT_EQ(records[1].authorName, "Owl");

    // A code list gives the order, and a code without a level is left out.
    SortingFilter listed = byName;
    // The name order still set in this filter would put Apple Orchard first, so finding the cave
    // first shows that the code list wins over sortBy.
    listed.codeList = {cave, "ZZZZ9999", apple};
    const ExpectedLog missing("GetFeaturedLevelList: No result returned for code: ZZZZ9999");
    page = Ok([&](GameSparksQuery& query) { query.GetFeaturedLevelList(0, 10, listed); });
    records = Result<std::vector<FeaturedLevelData>>(*page, "records");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].code, cave);
    EXPECT_EQ(records[1].code, apple);

    SortingFilter search = byName;
    search.searchTerms = "saws";
    page = Ok([&](GameSparksQuery& query) { query.GetFeaturedLevelList(0, 10, search); });
    records = Result<std::vector<FeaturedLevelData>>(*page, "records");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].code, cave);

    SortingFilter authored = byName;
    authored.restrictToUserId = other.id;
    page = Ok([&](GameSparksQuery& query) { query.GetFeaturedLevelList(0, 10, authored); });
    // Owl shared two of the three levels; Berry Bush belongs to the signed-in user and drops out.
    EXPECT_EQ(Result<int32_t>(*page, "totalEntries"), 2);
}

INSTANTIATE_BACKEND_QUERY_SUITE(LevelQueries);

}  // namespace
}  // namespace brambleton
