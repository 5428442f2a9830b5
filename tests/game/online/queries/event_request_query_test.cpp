/*
 * Compares the JSON text that EventRequestQuery builds with the text expected, without a server or
 * a sign-in. The builders return EventAttributes, which Json turns into a string, so the order of
 * the fields counts as much as their values. One test covers the two forms of the level list, the
 * other the generic request made from event data.
 */
#include "game/online/backend/queries/event_request_query.h"

#include <gtest/gtest.h>

#include "game/online/backend/records/sorting_filter.h"
#include "game/online/backend/requests/bcgs_json.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

std::string Json(const EventAttributes& attributes) {
    return BCGSJson::To(attributes.Map());
}

TEST(EventRequestQueryTest, TheScriptFormNamesTheLegacyAuthorByItsOlderIdAndSendsSearchWordsOfTwoLettersOrMore) {
    const std::string legacy = "5f0c9d2e-7b41-4a8e-9c36-1e2d4b6a8f70";
    struct Case {
        std::optional<std::string> user;
        std::optional<std::string> search;
        std::string expectedTail;
    };
    // The filter's older id is "old id" in each row, yet it is sent only when the user is the
    // legacy author, and filterUserId then goes out empty. In the first row the search word "a"
    // has one letter, so the whole searchTerms field is missing.
    const Case cases[] = {
        {std::nullopt, "a", R"("codeList":{"list":["ABCD1234"]},"filterUserId":"","filterGSID":""})"},
        {"u1", "ab", R"("codeList":{"list":["ABCD1234"]},"searchTerms":"ab","filterUserId":"u1","filterGSID":""})"},
        {legacy, std::nullopt, R"("codeList":{"list":["ABCD1234"]},"filterUserId":"","filterGSID":"old id"})"},
    };
    GSRequestData codes;
    codes.AddStringList("list", {"ABCD1234"});
    for (const Case& test : cases) {
        SortingFilter filter;
        filter.filterType = SortingFilter::FilterTypes::Trending;
        filter.sortBy = "rating";
        filter.descending = true;
        filter.lowerDifficultyBound = 0.25f;
        filter.restrictToUserId = test.user;
        filter.restrictToGSID = "old id";
        filter.searchTerms = test.search;
        const std::string sent = Json(EventRequestQuery::ScriptLevelList(filter, 20, 10, codes, legacy));
        // Flags travel as 1 and 0, but the difficulty bounds travel as text: 0.25f becomes "0.25".
        // The upper bound is not set here, so "1" is the filter's default.
        EXPECT_TRUE(sent.starts_with(
            R"({"filterType":1,"sortBy":"rating","descending":1,"startIndex":20,"numRecords":10,"levelType":"Versus",)"
            R"("allowUnpublished":0,"cutoffDays":0,"lowerDifficultyBound":"0.25","upperDifficultyBound":"1",)"))
            << sent;
        EXPECT_TRUE(sent.ends_with(test.expectedTail)) << sent;
    }
    // The event form has no older id, and sends the code list after the age.
    SortingFilter filter;
    filter.restrictToUserId = legacy;
    const std::string sent = Json(EventRequestQuery::EventLevelList(filter, 0, 5, codes));
    EXPECT_NE(sent.find(R"("cutoffDays":0,"codeList":{"list":["ABCD1234"]},"lowerDifficultyBound")"), std::string::npos)
        << sent;
    EXPECT_TRUE(sent.ends_with(R"("filterUserId":")" + legacy + R"("})")) << sent;
}

TEST(EventRequestQueryTest, ASimpleRequestSendsFlagsAsNumbersAndLeavesOutWhatNoAttributeTakes) {
    const ExpectedLog unknown("Unknown type fed to Simple Request (");
    const GSEventData data = {{"none", std::monostate{}},
                              {"flag", true},
                              {"count", int32_t{7}},
                              {"big", int64_t{1} << 40},
                              {"text", std::string("hi")},
                              {"ids", std::vector<std::string>{"a", "b"}},
                              {"ratio", 0.5f},
                              {"numbers", std::vector<int32_t>{1, 2}}};
    // The float is the one value that the request cannot take: ratio is logged once and left out,
    // while the integer list after it is still sent. An empty value goes out as "", and the 64-bit
    // number keeps its full size.
    EXPECT_EQ(Json(EventRequestQuery::SimpleRequest(data)),
              R"({"none":"","flag":1,"count":7,"big":1099511627776,"text":"hi","ids":["a","b"],"numbers":[1,2]})");
    EXPECT_EQ(unknown.Count(), 1);
}

}  // namespace
}  // namespace brambleton
