/*
 * Shares a level, submits challenge times for it and checks the boards that come back: one for
 * runs with every coin, and one for runs with or without them. The first test is a sequence in
 * which later answers depend on the times kept before them, so its steps cannot change places. The
 * second sends times that must be refused, checks that the board is still empty, and then sends
 * one that counts. The third moves the shortest accepted time with an option.
 */
#include <gtest/gtest.h>

#include "server/backend_process.h"

namespace brambleton {
namespace {

using nlohmann::json;

class Challenge : public BackendTest {};

// Keeps the order of the records, so that comparing the result with a list checks the ranking and
// the number of records at once.
std::vector<double> Times(const json& records) {
    std::vector<double> times;
    for (const json& record : records) times.push_back(record["time"]);
    return times;
}

TEST_P(Challenge, RecordsArePerGroupSizeBestFirstWithPersonalBests) {
    BackendProcess backend(GetParam());
    const BackendUser hen = backend.SignIn("hen", "Hen");
    const BackendUser owl = backend.SignIn("owl", "Owl");
    const std::string code = backend.ShareLevel(hen, "Race", "bytes", {{"levelType", "Challenge"}});
    // The time goes out as text, such as "20.5", and comes back as a number.
    auto submit = [&](const BackendUser& user, json ids, const char* time, int allCoins, int noUpdate = 0) {
        return backend.Ok(
            user, "submitChallengeTime",
            {{"code", code}, {"playerIds", ids}, {"time", time}, {"allCoins", allCoins}, {"noUpdate", noUpdate}});
    };

    // A run without every coin enters one board, and the best time of the other stays 0 while it
    // has no run.
    json first = submit(hen, {hen.id}, "20.5", 0);
    EXPECT_EQ(first["newBestNoCoins"], true);
    EXPECT_EQ(first["newBestAllCoins"], false);
    EXPECT_EQ(first["bestNoCoins"], 20.5);
    EXPECT_EQ(first["bestAllCoins"], 0);
    EXPECT_EQ(
        first["recordsNoCoins"][0],
        json({{"time", 20.5}, {"playerIds", {hen.id}}, {"playerNames", {"Hen"}}, {"platformIds", {json::object()}}}));

    // 25 is slower than 20.5, so it is no new best overall, but it is the group's first run with
    // every coin, and the 18.25 below has that to beat.
    EXPECT_EQ(submit(hen, {hen.id}, "25", 1)["newBestNoCoins"], false) << "slower than the group's best";
    json coins = submit(hen, {hen.id}, "18.25", 1);
    EXPECT_EQ(coins["newBestNoCoins"], true) << "a run with every coin is also a run";
    EXPECT_EQ(coins["newBestAllCoins"], true) << "it beats the 25 s with every coin";
    submit(owl, {owl.id}, "19", 0);
    // A pair is a board of its own, whatever order the host names them in.
    submit(owl, {owl.id, hen.id}, "30", 0);
    // The same two players in the other order, sent by the other one. If order mattered, 30 and 29
    // would be two records, and the board of pairs below would not hold 29 alone.
    submit(hen, {hen.id, owl.id}, "29", 0);
    // A time of 1 would lead the board if it were kept, so the list that follows would show it.
    json noUpdate = submit(owl, {owl.id}, "1", 0, 1);
    EXPECT_EQ(noUpdate["newBestNoCoins"], false);
    EXPECT_EQ(Times(noUpdate["recordsNoCoins"]), (std::vector<double>{18.25, 19})) << "a time not to keep is not kept";

    // A group has one record on a board: hen's 20.5 and 25 have given way to 18.25. Owl has no run
    // with every coin, hence no personal record there.
    json boards =
        backend.Ok(owl, "getChallengeTimes", {{"code", code}, {"numPlayers", 1}, {"startIndex", 0}, {"maxRecords", 5}});
    EXPECT_EQ(Times(boards["recordsNoCoins"]), (std::vector<double>{18.25, 19}));
    EXPECT_EQ(Times(boards["recordsAllCoins"]), (std::vector<double>{18.25}));
    EXPECT_EQ(boards["personalRecordNoCoins"]["time"], 19);
    EXPECT_FALSE(boards.contains("personalRecordAllCoins"));
    EXPECT_EQ(boards["firstClearPlayerIds"], json({hen.id}));
    EXPECT_EQ(boards["firstClearPlayerNames"], json({"Hen"}));

    json pairs =
        backend.Ok(owl, "getChallengeTimes", {{"code", code}, {"numPlayers", 2}, {"startIndex", 0}, {"maxRecords", 5}});
    ASSERT_EQ(Times(pairs["recordsNoCoins"]), (std::vector<double>{29}));
    // The server gives out the ids, so the test cannot know which comes first; it sorts them as
    // the answer does.
    json sorted = {hen.id, owl.id};
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(pairs["recordsNoCoins"][0]["playerIds"], sorted);
    EXPECT_EQ(pairs["personalRecordNoCoins"]["time"], 29);
    // The start index counts from zero: 1 skips 18.25 and leaves 19.
    EXPECT_EQ(
        Times(backend.Ok(owl, "getChallengeTimes",
                         {{"code", code}, {"numPlayers", 1}, {"startIndex", 1}, {"maxRecords", 5}})["recordsNoCoins"]),
        (std::vector<double>{19}));
}

TEST_P(Challenge, ATimeIsSentByOneOfItsPlayersAndIsANumber) {
    BackendProcess backend(GetParam());
    const BackendUser hen = backend.SignIn("hen");
    const BackendUser owl = backend.SignIn("owl");
    const std::string code = backend.ShareLevel(hen, "Race", "bytes");
    // A valid submission that the cases below copy, changing one field, so that a refusal can be
    // put down to that field.
    const json good = {{"code", code}, {"playerIds", {hen.id}}, {"time", "12.5"}, {"allCoins", 0}, {"noUpdate", 0}};
    EXPECT_EQ(backend.Event(owl, "submitChallengeTime", good).status, 403);
    // Below the shortest run that any level allows, one second unless the operator says otherwise.
    for (const char* time : {"12,5", "-1", "0", "-0", "0.5", "nan", "inf", "1e400", ""}) {
        json bad = good;
        bad["time"] = time;
        EXPECT_EQ(backend.Event(hen, "submitChallengeTime", bad).status, 400) << time;
    }
    // Five players are too many. The repeated id is not the reason, as two equal ids are accepted
    // at the end.
    json five = good;
    five["playerIds"] = {hen.id, hen.id, hen.id, hen.id, hen.id};
    EXPECT_EQ(backend.Event(hen, "submitChallengeTime", five).status, 400);
    // Has to come before the accepted submission below, as it shows that no refused time was
    // stored.
    EXPECT_EQ(backend.Ok(hen, "getChallengeTimes", {{"code", code}, {"numPlayers", 1}})["recordsNoCoins"],
              json::array());
    EXPECT_EQ(backend
                  .Event(hen, "addAttempt",
                         {{"code", code}, {"playerIds", {hen.id}}, {"successful", 1}, {"secondsInLevel", -3}})
                  .status,
              400)
        << "an attempt takes no time back";
    // Players on one machine share an id.
    json couch = good;
    couch["playerIds"] = {hen.id, hen.id};
    EXPECT_EQ(backend.Ok(hen, "submitChallengeTime", couch)["recordsNoCoins"][0]["playerIds"], json({hen.id, hen.id}));
}

TEST_P(Challenge, TheShortestRunTakenIsTheOperatorsSetting) {
    BackendProcess backend(GetParam(), {"--shortest-challenge-time", "15"});
    const BackendUser hen = backend.SignIn("hen");
    const std::string code = backend.ShareLevel(hen, "Race", "bytes");
    json submission = {{"code", code}, {"playerIds", {hen.id}}, {"allCoins", 0}, {"noUpdate", 0}};
    // The limit itself is accepted: 14.99 is refused and 15 is kept.
    submission["time"] = "14.99";
    EXPECT_EQ(backend.Event(hen, "submitChallengeTime", submission).status, 400);
    submission["time"] = "15";
    EXPECT_EQ(Times(backend.Ok(hen, "submitChallengeTime", submission)["recordsNoCoins"]), (std::vector<double>{15}));
}

INSTANTIATE_BACKEND_TEST_SUITE(Challenge);

}  // namespace
}  // namespace brambleton
