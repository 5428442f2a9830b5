/*
 * Checks how the backend lists levels by starting a server process for each test and sending it
 * requests as signed-in users. A test first shares levels whose properties differ, then compares
 * the names in the answer, in order, with those expected. Votes, attempts, plays and batches stay
 * in the server's store, so a later check builds on what earlier steps wrote, and moving a step
 * can change the lists after it. The first test covers filters, sorting, paging, visibility and
 * difficulty, and the second covers featured batches.
 */
#include <gtest/gtest.h>

#include "server/backend_process.h"

namespace brambleton {
namespace {

using nlohmann::json;

class LevelList : public BackendTest {};

TEST_P(LevelList, EveryFilterNarrowsAndEverySortOrders) {
    BackendProcess backend(GetParam());
    const BackendUser hen = backend.SignIn("hen", "Hen");
    const BackendUser owl = backend.SignIn("owl", "Owl");
    const BackendUser moderator = backend.MakeModerator(backend.SignIn("mod", "Mod"), "mod", "Mod");
    // Shared in this order, so "date" sorts them so.
    const std::string ice = backend.ShareLevel(hen, "Ice Caves", "1", {{"levelType", "Challenge"}});
    // The percent sign in this name lets the search cases below tell a literal character from a
    // wildcard.
    const std::string farm = backend.ShareLevel(hen, "Farm 100%", "2", {{"hasMods", 1}});
    const std::string draft = backend.ShareLevel(owl, "Owl's draft", "3", {{"published", 0}});
    // Version 9 is above what the default filter accepts, so this level appears only where a case
    // raises maxLevelVersion to 9.
    const std::string lava = backend.ShareLevel(owl, "Lava caves", "4", {{"levelVersion", 9}});
    // Ice Caves ends with two votes up and Farm 100% with one down. The order by rating is thus
    // the reverse of the default, newest first, and a sort that was ignored would show.
    backend.Ok(owl, "CastLevelVote", {{"levelCode", ice}, {"vote", 1}});
    backend.Ok(hen, "CastLevelVote", {{"levelCode", ice}, {"vote", 1}});
    backend.Ok(hen, "CastLevelVote", {{"levelCode", farm}, {"vote", -1}});

    const json all = backend.Ok(hen, "getLevelListBC", LevelListFilter());
    EXPECT_EQ(LevelNames(all), (std::vector<std::string>{"Farm 100%", "Ice Caves"}))
        << "neither another's draft nor a level for a newer game";
    EXPECT_EQ(all["totalEntries"], 2);
    EXPECT_EQ(all["returnedEntries"], 2);
    EXPECT_EQ(all["firstEntryIndex"], 0);
    EXPECT_GT(all["date"].get<long long>(), 0);

    struct Case {
        const char* what;
        json filter;
        std::vector<std::string> names;
    };
    // Each filter changes only the fields it names. Searching "_%" must find nothing, since as a
    // pattern it would match both names. An unknown code is passed over without an error, and an
    // unknown sort gives the default order. With startIndex 1 and numRecords 1 the list skips Farm
    // 100% and stops after Ice Caves, so the index counts from zero. The difficulty case must run
    // before any attempt is added.
    const std::vector<Case> cases = {
        {"challenges", {{"levelType", "Challenge"}}, {"Ice Caves"}},
        {"with modifiers", {{"hasMods", 1}}, {"Farm 100%"}},
        {"without modifiers", {{"hasMods", 2}}, {"Ice Caves"}},
        {"searched", {{"searchTerms", "caves"}}, {"Ice Caves"}},
        {"a wildcard is a letter", {{"searchTerms", "0%"}}, {"Farm 100%"}},
        {"nothing like it", {{"searchTerms", "_%"}}, {}},
        {"by rating", {{"sortBy", "rating"}}, {"Ice Caves", "Farm 100%"}},
        {"oldest first", {{"descending", 0}}, {"Ice Caves", "Farm 100%"}},
        {"by name", {{"sortBy", "name"}, {"descending", 0}}, {"Farm 100%", "Ice Caves"}},
        {"by code", {{"codeList", {{"list", {farm, "not a code"}}}}}, {"Farm 100%"}},
        {"one author", {{"filterUserId", owl.id}}, {}},
        {"another's drafts stay hidden",
         {{"filterUserId", owl.id}, {"allowUnpublished", 1}, {"maxLevelVersion", 9}},
         {"Lava caves"}},
        {"paged", {{"startIndex", 1}, {"numRecords", 1}}, {"Ice Caves"}},
        {"new levels", {{"cutoffDays", 1}}, {"Farm 100%", "Ice Caves"}},
        {"hard levels, none tried", {{"upperDifficultyBound", "0.5"}}, {}},
        {"an unknown sort", {{"sortBy", "x); DROP TABLE levels; --"}}, {"Farm 100%", "Ice Caves"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelNames(backend.Ok(hen, "getLevelListBC", LevelListFilter(c.filter))), c.names) << c.what;
    }
    // The total counts the whole list, whichever part of it a page shows, and is kept apart from what the page binds.
    struct Page {
        json filter;
        long long total;
        size_t returned;
    };
    // With two levels listed, startIndex 2 is already past the end: the total stays 2 and no
    // record comes back. The rows with filterType 1 repeat this for the trending list, which
    // counts both levels before either was reported as played.
    const std::vector<Page> pages = {
        {{{"startIndex", 1}, {"numRecords", 1}}, 2, 1},
        {{{"startIndex", 2}, {"numRecords", 5}}, 2, 0},
        {{{"numRecords", 0}}, 2, 0},
        {{{"searchTerms", "_%"}}, 0, 0},
        {{{"filterType", 1}, {"startIndex", 9}}, 2, 0},
        {{{"filterType", 1}, {"numRecords", 1}}, 2, 1},
    };
    for (const Page& page : pages) {
        const json answer = backend.Ok(hen, "getLevelListBC", LevelListFilter(page.filter));
        EXPECT_EQ(answer["totalEntries"], page.total) << page.filter;
        EXPECT_EQ(answer["returnedEntries"], page.returned) << page.filter;
        EXPECT_EQ(answer["records"].size(), page.returned) << page.filter;
    }
    // The author sees their own draft; a moderator sees all; nobody else, though asking.
    EXPECT_EQ(LevelNames(backend.Ok(owl, "getLevelListBC",
                                    LevelListFilter({{"allowUnpublished", 1}, {"filterUserId", owl.id}}))),
              (std::vector<std::string>{"Owl's draft"}));
    // Asking for unpublished levels is no error for an ordinary player; the answer is simply the
    // same as without it.
    EXPECT_EQ(LevelNames(backend.Ok(hen, "getLevelListBC", LevelListFilter({{"allowUnpublished", 1}}))),
              (std::vector<std::string>{"Farm 100%", "Ice Caves"}));
    // The moderator also needs maxLevelVersion 9, because the version limit applies to them too
    // and would drop Lava caves.
    EXPECT_EQ(LevelNames(backend.Ok(moderator, "getLevelListBC",
                                    LevelListFilter({{"allowUnpublished", 1}, {"maxLevelVersion", 9}}))),
              (std::vector<std::string>{"Lava caves", "Owl's draft", "Farm 100%", "Ice Caves"}));
    // An unlisted level stays open to anyone who has its code.
    EXPECT_EQ(backend.Ok(hen, "getLevelInfo", {{"codeList", {{"list", {draft}}}}})["records"][0]["name"],
              "Owl's draft");
    // Having the code is not enough when the game is too old: the level needs version 9 and the
    // caller takes at most 5.
    EXPECT_EQ(backend.Event(hen, "getleveluploadurl", {{"code", lava}, {"maxLevelVersion", 5}}).status, 409);

    // Difficulty comes from attempts; a bound is a decimal number whatever the player's language.
    backend.Ok(hen, "addAttempt", {{"code", ice}, {"playerIds", {hen.id}}, {"successful", 0}, {"secondsInLevel", 30}});
    // With the failed attempt before it, this gives Ice Caves 1 success in 2 attempts, a rate of
    // 0.5. Farm 100% gets 1 in 1, a rate of 1, and so falls outside the range from 0.25 to 0.75.
    backend.Ok(hen, "addAttempt", {{"code", ice}, {"playerIds", {hen.id}}, {"successful", 1}, {"secondsInLevel", 20}});
    backend.Ok(owl, "addAttempt", {{"code", farm}, {"playerIds", {owl.id}}, {"successful", 1}, {"secondsInLevel", 9}});
    EXPECT_EQ(
        LevelNames(backend.Ok(hen, "getLevelListBC",
                              LevelListFilter({{"lowerDifficultyBound", "0.25"}, {"upperDifficultyBound", "0.75"}}))),
        (std::vector<std::string>{"Ice Caves"}));
    EXPECT_EQ(backend.Event(hen, "getLevelListBC", LevelListFilter({{"lowerDifficultyBound", "0,25"}})).status, 400);
    // Ice Caves, finished half the time, sits on the limit between two ranges and is listed in the easier one only.
    EXPECT_EQ(LevelNames(backend.Ok(hen, "getLevelListBC",
                                    LevelListFilter({{"lowerDifficultyBound", "0"}, {"upperDifficultyBound", "0.5"}}))),
              (std::vector<std::string>{}));
    // The lower bound is inclusive, which brings in Ice Caves at 0.5. An upper bound of 1 must
    // still include a rate of exactly 1, or Farm 100% would be in neither range.
    EXPECT_EQ(LevelNames(backend.Ok(hen, "getLevelListBC",
                                    LevelListFilter({{"lowerDifficultyBound", "0.5"}, {"upperDifficultyBound", "1"}}))),
              (std::vector<std::string>{"Farm 100%", "Ice Caves"}));
    const json ices = backend.Ok(hen, "getLevelInfo", {{"codeList", {{"list", {ice}}}}})["records"][0];
    EXPECT_EQ(ices["attempts"], 2);
    EXPECT_EQ(ices["successes"], 1);
    EXPECT_EQ(ices["successRate"], 0.5);
    // Both attempts were made by the same player, so the players are counted once while the
    // attempts count twice.
    EXPECT_EQ(ices["attemptedPlayers"], 1);
    EXPECT_EQ(ices["successfulPlayers"], 1);

    // Trending: the most played of the last days first.
    backend.Ok(owl, "notifysnapshotplayed", {{"code", farm}});
    // Ice Caves was not reported through notifysnapshotplayed, yet it stays in the list, behind
    // the level that was.
    EXPECT_EQ(LevelNames(backend.Ok(hen, "getLevelListBC", LevelListFilter({{"filterType", 1}}))),
              (std::vector<std::string>{"Farm 100%", "Ice Caves"}));
}

TEST_P(LevelList, FeaturedLevelsComeFromBatchesWhoseTimeHasCome) {
    BackendProcess backend(GetParam());
    const BackendUser hen = backend.SignIn("hen");
    const BackendUser moderator = backend.MakeModerator(backend.SignIn("mod"), "mod");
    const std::string a = backend.ShareLevel(hen, "A", "1");
    const std::string b = backend.ShareLevel(hen, "B", "2");
    const std::string c = backend.ShareLevel(hen, "C", "3");
    constexpr long long TicksPerSecond = 10000000;
    // Publishing times are ticks, 10,000,000 to a second, and the constant moves the start of
    // time() to the start of that count. An hour is 36,000,000,000 ticks, more than 32 bits hold,
    // so the sums are done in long long.
    const long long now = 621355968000000000LL + static_cast<long long>(time(nullptr)) * TicksPerSecond;
    // A batch is submitted with "NULL" as its batchID, and the SetBatchID of the answer names it
    // in the later calls.
    const json past = backend.Ok(
        moderator, "adminSubmitLevelBatch",
        {{"name", "Old"}, {"codeList", {b, a}}, {"publishAfter", now - 3600 * TicksPerSecond}, {"batchID", "NULL"}});
    backend.Ok(moderator, "adminSubmitLevelBatch",
               {{"name", "Next week"},
                {"codeList", {c}},
                {"publishAfter", now + 7 * 24 * 3600 * TicksPerSecond},
                {"batchID", "NULL"}});
    const json featured = backend.Ok(hen, "getLevelListBC", LevelListFilter({{"filterType", 0}}));
    EXPECT_EQ(LevelNames(featured), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(featured["totalEntries"], 2);

    const json batches = backend.Ok(moderator, "adminGetBatchList")["batches"];
    // The moderator's list also holds the batch that is not yet due. The count is asserted because
    // the next lines index both entries.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0]["name"], "Next week");
    EXPECT_EQ(batches[1]["_id"], past["SetBatchID"]);
    const json contents = backend.Ok(moderator, "adminGetBatchContents", {{"batchID", past["SetBatchID"]}});
    EXPECT_EQ(contents["batch"]["codeList"], json({b, a}));
    EXPECT_EQ(contents["codeToLevelNames"][a], "A");

    // C now stands last in the batch and last in the list, although it was shared last and newest
    // first would put it in front: featured levels follow the order of their batch. The feed is
    // updated after the change and before the list is read.
    backend.Ok(moderator, "adminAddLevelsToBatch", {{"batchID", past["SetBatchID"]}, {"codeList", {c}}});
    backend.Ok(moderator, "updateFeaturedLevelFeed");
    EXPECT_EQ(LevelNames(backend.Ok(hen, "getLevelListBC", LevelListFilter({{"filterType", 0}}))),
              (std::vector<std::string>{"B", "A", "C"}));
    backend.Ok(moderator, "adminDeleteFeaturedLevelBatch", {{"batchID", past["SetBatchID"]}});
    backend.Ok(moderator, "updateFeaturedLevelFeed");
    // C is still in the batch for next week, but that one is not due, so nothing is featured.
    EXPECT_EQ(LevelNames(backend.Ok(hen, "getLevelListBC", LevelListFilter({{"filterType", 0}}))),
              std::vector<std::string>{});
}

INSTANTIATE_BACKEND_TEST_SUITE(LevelList);

}  // namespace
}  // namespace brambleton
