/*
 * Checks, with no back end running, the static functions that turn server values into what the
 * moderator's dialogs show. Durations, dates, report reasons and ranking counts go from numbers to
 * text, and StrToDate is tried in the other direction. The record tests feed JSON through GSData
 * into the parsers of reports and batches, to see what missing or malformed fields become. Where a
 * refusal is logged, an ExpectedLog stands before the call that logs it.
 */
#include <gtest/gtest.h>

#include "game/levelshare/moderation/admin_batch_management_dialog.h"
#include "game/levelshare/moderation/admin_panel_dialog.h"
#include "game/levelshare/moderation/admin_rero_reported_entry.h"
#include "game/levelshare/moderation/admin_user_reports_dialog.h"
#include "game/online/backend/answers/gs_data.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

TEST(ModeratorFormatsTest, DurationsNameTheirTwoLargestUnits) {
    // A second unit of zero is left out, so 3600 reads "1 h", and a third is dropped without
    // rounding: 90061 is 1 d, 1 h, 1 min and 1 s. The last case is 24855 * 24 + 3 = 596523 hours,
    // the most whole hours whose seconds fit a signed 32-bit number.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 s"},
        {59, "59 s"},
        {60, "1 min"},
        {61, "1 min, 1 s"},
        {3599, "59 min, 59 s"},
        {3600, "1 h"},
        {3661, "1 h, 1 min"},
        {7200, "2 h"},
        {86400, "1 d"},
        {90000, "1 d, 1 h"},
        {90061, "1 d, 1 h"},
        {2 * 86400 - 1, "1 d, 23 h"},
        {48 * 3600, "2 d"},
        {596523LL * 3600, "24855 d, 3 h"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(AdminPanelDialog::DurationToStringEnglish(seconds), text);
}

TEST(ModeratorFormatsTest, DatesAreExactTicksSinceTheYearOne) {
    // 2021-03-05 17:04 UTC, counted in 100 ns ticks from 0001-01-01; no double holds this exactly.
    constexpr int64_t ticks = 637505606400000000LL;
    EXPECT_EQ(AdminPanelDialog::DateToStr(ticks), "2021/03/05 17:04");
    // One tick short of a full minute, 59.9999999 s, still shows the minute that has begun.
    EXPECT_EQ(AdminPanelDialog::DateToStr(ticks + 599'999'999), "2021/03/05 17:04") << "seconds are dropped";
    EXPECT_EQ(AdminPanelDialog::DateToStr(0), "0001/01/01 00:00");
    EXPECT_EQ(AdminPanelDialog::DateToStr(630822816000000000LL), "2000/01/01 00:00");

    int64_t read = -1;
    EXPECT_TRUE(AdminPanelDialog::StrToDate("2021/03/05 17:04", read));
    EXPECT_EQ(read, ticks);
    EXPECT_TRUE(AdminPanelDialog::StrToDate("2024/02/29 23:59", read)) << "a leap day";
    EXPECT_EQ(AdminPanelDialog::DateToStr(read), "2024/02/29 23:59");
    // The first date parses to 0, the value that a failed parse also leaves, so the return value
    // alone tells the two apart.
    EXPECT_TRUE(AdminPanelDialog::StrToDate("0001/01/01 00:00", read));
    EXPECT_EQ(read, 0);
}

TEST(ModeratorFormatsTest, TextsThatAreNoDateGiveTickZero) {
    // Wrong order, missing padding, a 29 February outside a leap year, hour 24, month 13, a
    // trailing space and letters are each refused; nothing is corrected or trimmed.
    for (const char* text : {"05/03/2021 07:04", "2021/3/5 7:04", "2023/02/29 10:00", "2021/03/05 24:00",
                             "2021/13/01 00:00", "2021/03/05 17:04 ", "", "abcd/ef/gh ij:kl"}) {
        ExpectedLog logged("Date parse error");
        // Starts at neither 0 nor a likely date, so the 0 below shows that the failed parse wrote
        // it.
        int64_t read = 5;
        EXPECT_FALSE(AdminPanelDialog::StrToDate(text, read)) << text;
        EXPECT_EQ(read, 0) << text;
    }
}

TEST(ModeratorFormatsTest, NowIsCountedInTicksSinceTheYearOne) {
    // The bound lies in September 2022. Ticks counted from 1970 would be near 17000000000000000
    // and fail.
    EXPECT_GT(AdminPanelDialog::NowTicks(), 638000000000000000LL);
}

TEST(UserReportRecordsTest, MissingValuesReadAsZeroOrEmpty) {
    const GSData full = GSData::FromJson(R"({"recordID":"r1","reporterID":"a","reporterUsername":"Hen","reportedID":"b",
        "reportedUsername":"Rat","date":637505606400000001,"reportReason":3,"acknowledged":1})");
    const std::optional<AdminUserReportsDialog::UserReportData> report =
        AdminUserReportsDialog::UserReportData::CreateFromGSData(full);
    ASSERT_TRUE(report);
    // Doubles of this size are 128 apart, so a detour through one would lose the final 1.
    EXPECT_EQ(report->timestamp, 637505606400000001LL) << "ticks stay exact";
    EXPECT_EQ(report->reporterDisplayName, "Hen");
    EXPECT_EQ(report->reportedDisplayName, "Rat");
    EXPECT_EQ(report->reportReason, 3);
    EXPECT_EQ(report->acknowledged, 1);

    const auto empty = AdminUserReportsDialog::UserReportData::CreateFromGSData(GSData::FromJson("{}"));
    // An empty record still gives a report, not an empty optional.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->acknowledged, 0);
    EXPECT_EQ(empty->timestamp, 0);
}

TEST(UserReportRecordsTest, ReasonsAndRankingCountsReadAsModeratorsNeedThem) {
    EXPECT_EQ(AdminUserReportsDialog::GetReportReasonString(0), "OffensiveMessage");
    EXPECT_EQ(AdminUserReportsDialog::GetReportReasonString(2), "DisruptiveBehavior");
    EXPECT_EQ(AdminUserReportsDialog::GetReportReasonString(4), "Other");
    // A number without a name is shown as itself, negative ones included.
    EXPECT_EQ(AdminUserReportsDialog::GetReportReasonString(7), "7");
    EXPECT_EQ(AdminUserReportsDialog::GetReportReasonString(-1), "-1");

    AdminUserReportsDialog::ReroReportData user;
    user.reportCount = 5;
    user.acknowledgedReportCount = 2;
    // Reports not yet acknowledged over all reports: 5 - 2 = 3. With none acknowledged the total
    // stands alone.
    EXPECT_EQ(AdminReroReportedEntry::CountText(user), "3/5");
    user.acknowledgedReportCount = 0;
    EXPECT_EQ(AdminReroReportedEntry::CountText(user), "5");

    EXPECT_FALSE(AdminUserReportsDialog::IsRankingListing(std::nullopt));
    EXPECT_FALSE(AdminUserReportsDialog::IsRankingListing("latestReports"));
    EXPECT_TRUE(AdminUserReportsDialog::IsRankingListing("reroReportedWithNew"));
}

TEST(BatchRecordsTest, IdsComeAsTextsOrHeldRecordsAndBadRecordsAreSkipped) {
    const auto scriptData = std::make_shared<GSData>(GSData::FromJson(R"({"batches":[
        {"_id":"plain","name":"First","publishAfter":637505318400000000},
        {"_id":{"$oid":"held"},"name":"Second"},
        {"_id":{"id":"x"},"name":"No oid"},
        {"name":"No id"},
        {"_id":"nameless"},
        {"_id":"last","name":"Third","publishAfter":5}]})"));
    // One message for each kind of bad record. The list goes on after each, so three of the six
    // records remain, in their order.
    ExpectedLog noOid("Error processing batch: No $oid in id container");
    ExpectedLog noId("Error processing batch: No _id in batch record");
    ExpectedLog noName("Error processing batch: No batch name in record");
    const std::vector<AdminBatchManagementDialog::BatchListResult> batches =
        AdminBatchManagementDialog::ProcessGetBatchListResult("", scriptData);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].batchID, "plain");
    EXPECT_EQ(batches[0].publishAfter, 637505318400000000LL);
    EXPECT_EQ(batches[1].batchID, "held");
    EXPECT_EQ(batches[1].publishAfter, 0) << "a missing time is tick 0";
    EXPECT_EQ(batches[2].batchName, "Third");

    ExpectedLog failed("ERROR: refused");
    // An error text wins over the data: the records that gave three batches now give none.
    EXPECT_TRUE(AdminBatchManagementDialog::ProcessGetBatchListResult("refused", scriptData).empty());
}

}  // namespace
}  // namespace brambleton
