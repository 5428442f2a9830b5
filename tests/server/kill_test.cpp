/*
 * Kills a running backend again and again while several threads write to it, restarts it, and
 * checks that what it answered is still there. Writer threads note answered writes in fixture
 * lists guarded by `keeping`; a write cut off by the kill may be present or absent afterwards.
 * After a restart one query run reads the tables, and the checks compare them, the served files
 * and the data folder with those lists. The writers are joined before the restart, so the checks
 * read the lists without the lock. A second test plants partly written files and checks which ones
 * a start finishes, drops or leaves.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "server/backend_process.h"

namespace brambleton {
namespace {

using nlohmann::json;

/// An upload that the server answered, and so must keep.
struct Kept {
    // Taken from the server's answer; ExpectUploads fetches the file by it.
    std::string id;
    std::string bytes;
};

/// What is done to each shared level after it is shared, in this order, as players of it do.
enum Step { Vote, Play, Attempt, Time, Report, Thumbnail, Steps };

/// A level that the server answered as shared, and how many of its steps it answered after.
struct PlayedLevel {
    std::string code;
    std::string name;
    // Starts at kill * 1000 and grows by one per level. The vote and the time are computed from
    // it, so the checks can work out the expected values again instead of storing them.
    int number = 0;
    // One more than the index of the last answered step. With 3, Vote, Play and Attempt were
    // answered and must be found, while Time may have been under way at the kill, so nothing is
    // asked about it.
    int answered = 0;
    std::string thumbnail;  ///< The upload id of its picture, once answered.

    // The name is part of the bytes, so a file served for the wrong level does not pass the
    // comparison.
    std::string Bytes() const { return name + " with its pieces"; }
    // Level 1000 is voted down with -1 and level 1001 up with 1, so both signs reach the rating
    // sum.
    int VoteCast() const { return number % 2 ? 1 : -1; }
    // A quarter is exact in binary, so the time can be compared without a tolerance after its trip
    // through text. Level 1000 gives 10.25 and level 1001 gives 11.25.
    double Seconds() const { return 10 + number % 1000 + 0.25; }
    std::string Comment() const { return "blocks the goal on " + name; }
    std::string ThumbnailBytes() const { return "picture of " + name; }
};

/// A player who signed in between two kills to host a lobby, and what the server answered them.
struct Host {
    // Keeps the session of the first sign-in, which ExpectLobby uses again after the restart to
    // see that it survived.
    BackendUser user;
    std::string externalId;
    // Stays empty until createMatch is answered. Without it the lobby may or may not exist, and
    // ExpectLobby does not look for one.
    std::string code;
    bool frozen = false;
    // Set before the freeze request goes out, whereas `frozen` is set after its answer. When this
    // alone is set, the server may hold either no frozen code or this lobby's code.
    bool freezing = false;
    bool seated = false;  ///< Whether a seat that another player asked for was answered.
    int round = 0;        ///< The last lobby data round that was answered.
};

/// A record that each write replaces: what the last answered write left, and the write under way.
struct Latest {
    // Begins as the value the record has before any moderator touches it, which is why some fields
    // of Moderation start as "0" or "Moderated" and others empty.
    std::string answered;
    // Set just before the request goes out and cleared by its answer, so it still holds a value
    // after a kill that cut the request off.
    std::optional<std::string> sending;

    // If approval 3 was answered and 11 was on its way at the kill, the table may hold "3" or
    // "11"; another value means a lost or damaged write.
    bool Holds(const std::string& found) const { return found == answered || (sending && found == *sending); }
};

/// What a player wrote about another, and what moderators wrote about them, about a level and about the feed.
struct Moderation {
    std::vector<std::string> reports;                          ///< Comments of user reports.
    std::vector<std::pair<std::string, std::string>> batches;  ///< Ids and names.
    Latest ban;                                                ///< Its reason; empty when there is none.
    Latest approval{"0"};
    Latest name{"Moderated"};
    Latest ignoresReports{"0"};
    Latest nextLoginPermission;  ///< Empty when there is none.
    // Stays true once a build was answered, and from then on every check expects the feed to be
    // there.
    bool feedBuilt = false;
};

/// The names here hold letters, digits, '-' and the '+' of a file's hash.
std::string PlusEscaped(std::string text) {
    // In a query string a bare '+' can be read as a space, so "a+b" is sent as "a%2Bb". The search
    // goes on from the replacement, which holds no '+', so the loop ends.
    for (size_t at = text.find('+'); at != std::string::npos; at = text.find('+', at)) text.replace(at, 1, "%2B");
    return text;
}

/// CI kills each store 20 times; docs/kills.md gives the command for more.
int KillCount() {
    // Text that atoi cannot read as a number counts as 0. No kill is then made, and the test fails
    // at its end because no upload was kept.
    const char* count = std::getenv("BRAMBLETON_SERVER_KILLS");
    return count ? std::atoi(count) : 20;
}

// Splits the query tool's output into lines and cells. Empty cells are kept, so "permission|"
// gives "permission" and "", and columns stay at their index. A value with a '|' or a line break
// in it would shift the cells; the names, reasons and comments written here have neither.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        std::vector<std::string> cells;
        for (size_t start = 0;;) {
            const size_t bar = line.find('|', start);
            // For the last cell `bar` is npos, so the length is far too large and substr stops at
            // the end of the line.
            cells.push_back(line.substr(start, bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

/// Requests are many and quick between kills; no limit of the server's may stop them.
const std::vector<std::string> Unlimited = {"--requests-per-second", "0"};

// Holds the server, the users who write to it and the lists of what it answered. The lists and
// counters live as long as one test, so they add up over its kills, and the checked counters mark
// how far earlier checks got.
class ServerKills : public BackendTest {
protected:
    /// Writes every kind of record the server keeps, from several players at once, until the server stops answering.
    void WriteUntilKilled(int kill) {
        // The writers have two ways out: a request that gets no success, or this flag. The flag is
        // needed for a writer that is between two requests.
        std::atomic<bool> stop = false;
        std::vector<std::thread> writers;
        for (int writer = 0; writer < Writers; ++writer) {
            // `writer` is captured by value because the loop changes it while the threads run; the
            // rest is captured by reference, which holds because all threads are joined before
            // this method returns.
            writers.emplace_back([&, writer] {
                // Each upload thread gets its own seed, so the sizes differ between threads and
                // kills: kill 1 uses 3, 4 and 5, kill 2 uses 6, 7 and 8.
                std::mt19937 sizes(kill * Writers + writer);
                for (int upload = 0; !stop; ++upload) {
                    const std::string name = fmt::format("k{}-w{}-{}", kill, writer, upload);
                    // The unique name in front tells uploads of equal length apart. The size
                    // varies up to 200,000 bytes, so kills meet short and long transfers.
                    const std::string bytes = name + std::string(Bytes(sizes), 'x');
                    std::optional<BackendAnswer> answer = Send(fmt::format("upload {}", name), [&] {
                        return backend.Post("/v1/files?cloudPath=uploadedLevels&cloudFilename=" + name, bytes,
                                            user.session, "application/octet-stream");
                    });
                    // An unanswered upload is not noted: the server may have stored it or not, and
                    // both are accepted.
                    if (!answer) return;
                    const std::lock_guard lock(keeping);
                    kept.push_back({answer->body["data"]["fileDetails"].value("uploadId", ""), bytes});
                }
            });
        }
        // These three kinds of writer get one thread each. PlayLevelsUntilKilled alone appends to
        // `played` and HostUntilKilled alone to `hosts`, so an index into them stays right while
        // the lock is released.
        writers.emplace_back([&] { PlayLevelsUntilKilled(kill, stop); });
        writers.emplace_back([&] { HostUntilKilled(kill, stop); });
        writers.emplace_back([&] { ModerateUntilKilled(kill, stop); });
        // Once the server answers, so that every kill finds it at work, and a slow machine no less.
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits until one more upload or shared level is answered than before this round. Lobby
        // and moderation answers do not count here.
        for (const size_t before = Answered(); Answered() == before;) {
            // After ten seconds the kill goes ahead even without an answer, so that a server that
            // never answers cannot hang the test.
            if (std::chrono::steady_clock::now() > patience) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Up to 60 milliseconds more, drawn from a generator with a fixed seed, so that the kills
        // fall at different points of the work.
        std::this_thread::sleep_for(std::chrono::microseconds(Moment(random)));
        // The kill comes before the flag is set. The other way round, the writers could finish
        // their requests and stop by themselves, and the kill would find an idle server.
        backend.Kill();
        stop = true;
        for (std::thread& writer : writers) writer.join();
    }

    /// The answer, if the server gave one; an answer other than success is a fault of the test's own, noted.
    template <typename Request>
    std::optional<BackendAnswer> Send(const std::string& what, Request request) {
        // The request runs without the lock, so the writers do overlap at the server; `keeping` is
        // taken just to note a refusal. A std::runtime_error is taken to mean that the server is
        // gone and gives an empty result, which makes the caller stop. Other exceptions are not
        // caught and would end the test program, as this runs in a thread.
        try {
            BackendAnswer answer = request();
            if (answer.status == 200) return answer;
            const std::lock_guard lock(keeping);
            // Kept for later instead of checked here: ExpectNothingLostOrLeftOver fails on the
            // first entry, so a request the server rejects cannot pass for one that the kill cut
            // off.
            refused.push_back(fmt::format("{} gave {}: {}", what, answer.status, answer.body.dump()));
        } catch (const std::runtime_error&) {
        }
        return std::nullopt;
    }

    // The event key doubles as the label under which a refusal is noted.
    std::optional<BackendAnswer> SendEvent(const BackendUser& who, const std::string& key, const json& attributes) {
        return Send(key, [&] { return backend.Event(who, key, attributes); });
    }

    /// Shares levels one after another, and votes on each, plays it, tries it, sets a time, reports it and gives it
    /// its picture through an upload address.
    void PlayLevelsUntilKilled(int kill, const std::atomic<bool>& stop) {
        // The thousands keep the numbers of different kills apart as long as one kill shares fewer
        // than 1000 levels; the kill in the name keeps the names apart in any case.
        for (int number = kill * 1000; !stop; ++number) {
            PlayedLevel level{.name = fmt::format("level{}-kill{}", number, kill), .number = number};
            std::optional<std::string> code = Share(level.name, level.Bytes());
            // The level goes on the list once sharing was answered in full. One cut off halfway
            // may have left an upload without a level, which the checks allow.
            if (!code) return;
            level.code = *code;
            size_t index = 0;
            {
                const std::lock_guard lock(keeping);
                // An index, not a reference: later push_back calls may move the elements.
                index = played.size();
                played.push_back(level);
            }
            for (int step = 0; step < Steps; ++step) {
                // The steps run on the local copy without the lock, and the shared entry is
                // updated after the answer. A kill during a step therefore leaves `answered` at
                // the steps before it.
                if (!Take(static_cast<Step>(step), level)) return;
                const std::lock_guard lock(keeping);
                played[index].answered = step + 1;
                played[index].thumbnail = level.thumbnail;
            }
        }
    }

    // Sends one step and says whether it was answered. Only Thumbnail changes `level`, to bring
    // back the upload id. Each step is done once per level by one player, which is why
    // ExpectLevels can ask for exactly one row of each kind.
    bool Take(Step step, PlayedLevel& level) {
        // The braces make a JSON array of one id, so one attempt counts one player.
        const json group = {player.id};
        switch (step) {
            case Vote:
                return SendEvent(player, "CastLevelVote", {{"levelCode", level.code}, {"vote", level.VoteCast()}})
                    .has_value();
            case Play: return SendEvent(player, "notifysnapshotplayed", {{"code", level.code}}).has_value();
            case Attempt:
                return SendEvent(player, "addAttempt", {{"code", level.code}, {"playerIds", group}, {"successful", 1}})
                    .has_value();
            case Time:
                return SendEvent(player, "submitChallengeTime",
                                 {{"code", level.code},
                                  {"playerIds", group},
                                  {"time", fmt::format("{}", level.Seconds())},
                                  {"allCoins", 0}})
                    .has_value();
            case Report:
                return SendEvent(player, "submitLevelReport",
                                 {{"code", level.code}, {"reason", 1}, {"comment", level.Comment()}})
                    .has_value();
            case Thumbnail: {
                // Works in two requests: the first asks for an address, the second posts the
                // picture there. The step counts as answered after the second; a kill between them
                // leaves a level without a picture.
                const json request = {{"@class", ".GetUploadUrlRequest"},
                                      {"uploadData", {{"uploadType", "thumbnail"}, {"code", level.code}}}};
                std::optional<BackendAnswer> address =
                    Send("upload address", [&] { return backend.Post("/v1/event", request.dump(), player.session); });
                if (!address) return false;
                const std::string url = address->body.value("url", "");
                // Cuts the scheme and host off, as the client already knows its server. Without
                // "/v1/" in the address, find gives npos, on which substr would throw; min turns
                // that into the length and the path becomes empty.
                const std::string path = url.substr(std::min(url.find("/v1/"), url.size()));
                httplib::MultipartFormDataItems form = {
                    {"file", level.ThumbnailBytes(), "thumbnail.png", "application/octet-stream"}};
                std::optional<BackendAnswer> posted = Send("thumbnail", [&] {
                    httplib::Result result = backend.Client().Post(path.c_str(), form);
                    // The client reports a broken connection through an empty result, not an
                    // exception. Throwing here lets Send treat it like any other request that got
                    // no answer.
                    if (!result) throw std::runtime_error("No answer to the thumbnail");
                    // With exceptions switched off, a body that is not JSON becomes a discarded
                    // value, so a refusal with plain text is still noted with its status.
                    return BackendAnswer{result->status, json::parse(result->body, nullptr, false)};
                });
                if (!posted) return false;
                level.thumbnail = posted->body.value("uploadId", "");
                return true;
            }
            case Steps: break;
        }
        return false;
    }

    /// A new player signs in, hosts a lobby, freezes its code, has another player take a seat and changes its data
    /// round after round.
    void HostUntilKilled(int kill, const std::atomic<bool>& stop) {
        // A new name for each kill, so that each kill also cuts into the making of an account and
        // a lobby.
        const std::string externalId = fmt::format("host of kill {}", kill);
        std::optional<BackendAnswer> signedIn = Send("sign-in", [&] { return SignInAnswer(externalId); });
        if (!signedIn) return;
        const json& data = signedIn->body["data"];
        size_t index = 0;
        {
            const std::lock_guard lock(keeping);
            index = hosts.size();
            hosts.push_back({{data.value("userId", ""), data.value("sessionId", "")}, externalId});
        }
        // A copy, so the requests below can use the id and session without holding the lock.
        const BackendUser host = hosts[index].user;
        std::optional<BackendAnswer> match = SendEvent(host, "createMatch", json::object());
        if (!match) return;
        const std::string code = match->ScriptData()["match"].value("lobbyCode", "");
        {
            const std::lock_guard lock(keeping);
            hosts[index].code = code;
            // Must be noted before freezeLobby is sent. If the kill then swallows the answer, the
            // check knows that a frozen code may be there.
            hosts[index].freezing = true;
        }
        if (!SendEvent(host, "freezeLobby", {{"lobbyCode", code}})) return;
        {
            const std::lock_guard lock(keeping);
            hosts[index].frozen = true;
        }
        // The lobby is addressed by the host's user id, and ExpectLobby finds its row by the same
        // id.
        if (!SendEvent(joiner, "getLobbyData", {{"matchID", host.id}, {"reserveSlot", 1}})) return;
        {
            const std::lock_guard lock(keeping);
            hosts[index].seated = true;
        }
        for (int round = 1; !stop; ++round) {
            if (!SendEvent(host, "setLobbyData", {{"matchID", host.id}, {"matchData", {{"round", round}}}})) return;
            {
                const std::lock_guard lock(keeping);
                // Noted after the answer, so at a kill the server is at this round or one ahead.
                hosts[index].round = round;
            }
            // Mixes heartbeats in at rounds 4, 8, 12 and so on, so that the lobby gets writes
            // other than its data too.
            if (round % 4 == 0 && !SendEvent(host, "setLobbyHeartbeat", json::object())) return;
        }
    }

    /// A player reports another; a moderator bans and unbans them, puts featured batches together, sets a level's
    /// approval, name and report flag, lowers their own next sign-in and builds the featured feed, in turn. The turns
    /// go on from one kill to the next.
    void ModerateUntilKilled(int kill, const std::atomic<bool>& stop) {
        // `turn` grows only after an answer. A turn that the kill cut off is tried again after the
        // next start, so no kind is skipped.
        for (; !stop; ++turn) {
            const std::string what = fmt::format("kill {} turn {}", kill, turn);
            // Changes with every full pass of eight turns, so that a later turn undoes an earlier
            // one: turn 1 bans since 1 / 8 is 0, and turn 9 unbans since 9 / 8 is 1.
            const bool odd = turn / ModerationKinds % 2;
            // The answer to a write that replaces a record, noted as it goes out and as it comes back.
            const auto replace = [&](Latest& record, const std::string& value, const std::string& key,
                                     const json& attributes) {
                {
                    const std::lock_guard lock(keeping);
                    // Has to happen before the request goes out, or a write that was stored but
                    // not answered would look like a foreign value.
                    record.sending = value;
                }
                if (!SendEvent(moderator, key, attributes)) return false;
                const std::lock_guard lock(keeping);
                // Makes the new value the sole accepted one and clears `sending`; the value before
                // it would now count as a loss.
                record = {value, std::nullopt};
                return true;
            };
            bool answered = false;
            switch (turn % ModerationKinds) {
                case 0:
                    answered = SendEvent(user, "SubmitUserReport",
                                         {{"reportedID", victim.id}, {"reportReason", 1}, {"reportComments", what}})
                                   .has_value();
                    if (answered) {
                        const std::lock_guard lock(keeping);
                        moderation.reports.push_back(what);
                    }
                    break;
                case 1:
                    // An unban is noted as an empty reason, which is also what the check reads
                    // when the table has no ban row.
                    answered = odd ? replace(moderation.ban, "", "UnbanUser", {{"playerID", victim.id}})
                                   : replace(moderation.ban, what, "BanUser",
                                             {{"playerID", victim.id},
                                              {"durationSeconds", 1000 + turn},
                                              {"permanent", 0},
                                              {"reason", what}});
                    break;
                case 2: {
                    std::optional<BackendAnswer> batch =
                        SendEvent(moderator, "adminSubmitLevelBatch",
                                  {{"batchID", ""}, {"name", what}, {"codeList", {moderated}}, {"publishAfter", turn}});
                    answered = batch.has_value();
                    if (answered) {
                        const std::lock_guard lock(keeping);
                        // The batch was sent with an empty id, so the id to look for later is the
                        // one in the answer.
                        moderation.batches.emplace_back(batch->ScriptData().value("SetBatchID", ""), what);
                    }
                    break;
                }
                case 3:
                    answered = replace(moderation.approval, std::to_string(turn), "adminSetLevelApprovalStatus",
                                       {{"code", moderated}, {"approvalStatus", turn}});
                    break;
                case 4:
                    answered = replace(moderation.name, "Moderated " + what, "adminRenameLevel",
                                       {{"code", moderated}, {"newName", "Moderated " + what}});
                    break;
                case 5:
                    answered = replace(moderation.ignoresReports, odd ? "1" : "0", "adminIgnoreLevelReports",
                                       {{"code", moderated}, {"ignoreReports", odd ? 1 : 0}});
                    break;
                case 6: {
                    // Switches between the moderator's own level on even passes and 0 on odd ones,
                    // so the stored value changes each time.
                    const long long level = odd ? 0 : moderator.permissionLevel;
                    answered = replace(moderation.nextLoginPermission, std::to_string(level), "SetNextLoginPermission",
                                       {{"overridePermissionLevel", level}});
                    break;
                }
                default:
                    answered = SendEvent(moderator, "updateFeaturedLevelFeed", json::object()).has_value();
                    if (answered) {
                        const std::lock_guard lock(keeping);
                        moderation.feedBuilt = true;
                    }
            }
            if (!answered) return;
        }
    }

    // Gives the raw answer, so it serves both the host's first sign-in and the check after a
    // restart. The token is built from the id, so both calls send the same credentials.
    BackendAnswer SignInAnswer(const std::string& externalId) {
        return backend.Post("/v1/authenticate", json{{"authenticationType", "Google"},
                                                     {"externalId", externalId},
                                                     {"authenticationToken", "secret of " + externalId},
                                                     {"forceCreate", true},
                                                     {"extraJson", {{"displayName", "Host"}}}}
                                                    .dump());
    }

    // Called while the writers run, so it takes the lock to read the two sizes.
    size_t Answered() {
        const std::lock_guard lock(keeping);
        return kept.size() + played.size();
    }

    /// The level's code, once it is shared as the game shares one; none if the server stopped answering first.
    std::optional<std::string> Share(const std::string& name, const std::string& bytes) {
        // The hash covers the bytes, which contain the level's name, so each level gets a file
        // name of its own.
        const std::string fileName = FileHash(bytes) + "-" + name;
        std::optional<BackendAnswer> upload = Send("level upload", [&] {
            return backend.Post("/v1/files?cloudPath=uploadedLevels&cloudFilename=" + PlusEscaped(fileName), bytes,
                                player.session, "application/octet-stream");
        });
        if (!upload) return std::nullopt;
        // The document refers to the upload by its id, so the upload must be answered first.
        std::optional<BackendAnswer> level =
            SendEvent(player, "updateLevelDoc",
                      LevelDocument(FileHash(bytes), name, upload->body["data"]["fileDetails"].value("uploadId", "")));
        if (!level) return std::nullopt;
        return level->ScriptData().value("code", "");
    }

    /// Every answered write of every kind is there whole, nothing is half-written, and every file on disk is an
    /// upload on record. What was seen whole at an earlier kill is only looked at again at the end.
    void ExpectNothingLostOrLeftOver(int kill, bool again = false) {
        // Refusals come first, because a writer that stopped at one wrote less than planned and
        // the checks below would say little.
        ASSERT_TRUE(refused.empty()) << "kill " << kill << ": " << refused.front();
        ReadTables();
        // An ASSERT leaves just the method it stands in, so HasFatalFailure is asked after each
        // part to keep the next from working on missing data.
        ExpectUploads(kill, again);
        if (HasFatalFailure()) return;
        ExpectLevels(kill, again);
        if (HasFatalFailure()) return;
        // The last host was already checked after the last kill, so the final pass leaves the
        // lobby out.
        if (!again) ExpectLobby(kill);
        if (HasFatalFailure()) return;
        ExpectModeration(kill);
    }

    void ExpectUploads(int kill, bool again) {
        // `again` starts from the first upload; otherwise only those answered since the last check
        // are fetched. If 40 were checked and 55 are kept, indexes 40 to 54 are read.
        for (size_t index = again ? 0 : checkedUploads; index < kept.size(); ++index) {
            const Kept& upload = kept[index];
            int status = 0;
            const std::string bytes = backend.Get("http://server/files/uploadedLevels/" + upload.id, &status);
            ASSERT_EQ(status, 200) << "kill " << kill << ": upload " << upload.id << " was lost";
            ASSERT_EQ(bytes, upload.bytes) << "kill " << kill << ": upload " << upload.id << " is not whole";
        }
        checkedUploads = kept.size();
        // regex_match must cover the whole name, so a name with a suffix such as ".part-" counts
        // as left over.
        const std::regex uploadName("[0-9a-f]{32}");
        std::set<std::string> records;
        // The comparison goes from files to records. A recorded upload whose answer was lost
        // passes, as long as its file has a proper name.
        for (const std::vector<std::string>& row : tables["upload"]) records.insert(row[0]);
        for (const auto& file : std::filesystem::directory_iterator(backend.DataFolder() / "files")) {
            const std::string name = file.path().filename().string();
            ASSERT_TRUE(std::regex_match(name, uploadName)) << "kill " << kill << ": " << name << " was left";
            ASSERT_TRUE(records.contains(name)) << "kill " << kill << ": the file " << name << " has no record";
        }
    }

    /// The rows that the checks read, in one run of the query tool: each row's first cell says what it is. A level
    /// comes with what its votes, plays, attempts, times, reports and picture left in the other tables.
    void ReadTables() {
        // Drops the rows of the previous check; a kind with no rows now reads as an empty list.
        tables.clear();
        // The columns must stay in the order of the enum in ExpectLevels. Counting in subqueries
        // keeps one row per level, where joins would multiply the rows. SUM and MIN over no rows
        // give NULL, so COALESCE turns that into a value that can be parsed or compared.
        const std::string levels =
            "SELECT 'level', l.code, l.name, l.rating, l.play_count, l.attempts, l.successes, l.has_new_reports, "
            "COALESCE(l.thumbnail_id, ''), "
            "(SELECT COUNT(*) FROM votes v WHERE v.code = l.code), "
            "(SELECT COALESCE(SUM(v.vote), 0) FROM votes v WHERE v.code = l.code), "
            "(SELECT COUNT(*) FROM plays p WHERE p.code = l.code), "
            "(SELECT COUNT(*) FROM attempt_players a WHERE a.code = l.code AND a.succeeded = 1), "
            "(SELECT COUNT(*) FROM challenge_times c WHERE c.code = l.code), "
            "(SELECT COALESCE(MIN(c.seconds), 0) FROM challenge_times c WHERE c.code = l.code), "
            "(SELECT COUNT(*) FROM level_reports r WHERE r.code = l.code), "
            "(SELECT COALESCE(MIN(r.comment), '') FROM level_reports r WHERE r.code = l.code), "
            "(SELECT COUNT(*) FROM uploads u WHERE u.id = l.upload_id), "
            "(SELECT COUNT(*) FROM uploads u WHERE u.id = l.thumbnail_id) FROM levels l";
        const std::string victimId = "'" + victim.id + "'";
        const std::string text = backend.Query({
            "SELECT 'upload', id FROM uploads",
            levels,
            "SELECT 'lobby', match_id, lobby_code, data FROM lobbies",
            "SELECT 'report', comments FROM user_reports WHERE reported_id = " + victimId,
            "SELECT 'batch', id, name FROM batches",
            "SELECT 'ban', reason FROM bans WHERE user_id = " + victimId,
            "SELECT 'moderated', name, approval_status, ignore_reports FROM levels WHERE code = '" + moderated + "'",
            "SELECT 'permission', COALESCE(CAST(next_login_permission AS TEXT), '') FROM users WHERE id = '" +
                moderator.id + "'",
            "SELECT 'feed', code FROM featured_feed",
            "SELECT 'built', value FROM meta WHERE name = 'feed_built'",
            "SELECT 'seat', match_id, user_id FROM lobby_reservations",
        });
        for (std::vector<std::string>& row : Rows(text)) {
            const std::string kind = row.front();
            // With the kind removed, column 0 is the first real value, as the checks expect.
            row.erase(row.begin());
            tables[kind].push_back(std::move(row));
        }
    }

    void ExpectLevels(int kill, bool again) {
        enum {
            Code,
            Name,
            Rating,
            PlayCount,
            Attempts,
            Successes,
            NewReports,
            ThumbnailId,
            Votes,
            VoteSum,
            Plays,
            Players,
            Times,
            Best,
            Reports,
            Comment,
            LevelUploads,
            ThumbnailUploads,
            Columns
        };
        std::map<std::string, std::vector<std::string>> levels;
        for (const std::vector<std::string>& row : tables["level"]) levels[row[Code]] = row;
        // Whatever a request got as far as writing, it wrote whole: every count agrees with the rows it counts.
        for (const auto& [code, row] : levels) {
            // Makes sure that every column index used below exists in the row.
            ASSERT_EQ(row.size(), static_cast<size_t>(Columns)) << "kill " << kill << ": " << code;
            const auto number = [&](int column) { return std::stoll(row[column]); };
            // A level starts with a rating of 1, so one vote up gives 2 and one vote down gives 0.
            // A vote stored without its rating change, or the reverse, breaks the sum.
            EXPECT_EQ(number(Rating), 1 + number(VoteSum)) << "kill " << kill << ": the rating of " << code;
            EXPECT_EQ(number(PlayCount), number(Plays)) << "kill " << kill << ": the plays of " << code;
            // `Players` counts successful rows only. All attempts here are successful and made by
            // one player, so attempts, successes and rows must be equal.
            EXPECT_EQ(number(Attempts), number(Players)) << "kill " << kill << ": the attempts of " << code;
            EXPECT_EQ(number(Successes), number(Attempts)) << "kill " << kill << ": the successes of " << code;
            // The right side is a yes or no, so the flag must be 1 with any number of reports and
            // 0 with none.
            EXPECT_EQ(number(NewReports), number(Reports) > 0) << "kill " << kill << ": the reports of " << code;
            EXPECT_EQ(number(LevelUploads), 1) << "kill " << kill << ": the level " << code << " has no upload";
            // A level without a picture has an empty id that matches no upload; one with a picture
            // must point at exactly one.
            EXPECT_EQ(number(ThumbnailUploads), row[ThumbnailId].empty() ? 0 : 1)
                << "kill " << kill << ": the picture of " << code << " has no upload";
        }
        for (size_t index = again ? 0 : checkedLevels; index < played.size(); ++index) {
            const PlayedLevel& level = played[index];
            const auto found = levels.find(level.code);
            ASSERT_NE(found, levels.end()) << "kill " << kill << ": level " << level.code << " was lost";
            const std::vector<std::string>& row = found->second;
            const auto number = [&](int column) { return std::stoll(row[column]); };
            const std::string what =
                fmt::format("kill {}: level {} after {} answered steps", kill, level.code, level.answered);
            EXPECT_EQ(row[Name], level.name) << what;
            // Asks for a link and reads the file the first time a level is checked; the final pass
            // relies on the table rows for this part.
            if (!again) {
                const nlohmann::json link = backend.Ok(player, "getleveluploadurl", {{"code", level.code}});
                EXPECT_EQ(backend.Get(link.value("url", "")), level.Bytes()) << what;
            }
            // With `answered` at 3 the checks for Vote, Play and Attempt run, since 3 is greater
            // than 0, 1 and 2, and the one for Time, which is 3, does not. A count of 1 also
            // catches a write stored twice.
            if (level.answered > Vote) {
                EXPECT_EQ(number(Votes), 1) << what;
                EXPECT_EQ(number(VoteSum), level.VoteCast()) << what;
            }
            if (level.answered > Play) {
                EXPECT_EQ(number(Plays), 1) << what;
            }
            if (level.answered > Attempt) {
                EXPECT_EQ(number(Players), 1) << what;
            }
            if (level.answered > Time) {
                EXPECT_EQ(number(Times), 1) << what;
                EXPECT_EQ(std::stod(row[Best]), level.Seconds()) << what;
            }
            if (level.answered > Report) {
                EXPECT_EQ(number(Reports), 1) << what;
                EXPECT_EQ(row[Comment], level.Comment()) << what;
            }
            if (level.answered > Thumbnail) {
                EXPECT_EQ(row[ThumbnailId], level.thumbnail) << what;
                EXPECT_EQ(backend.Get("http://server/files/thumbnails/" + level.thumbnail), level.ThumbnailBytes())
                    << what;
            }
            // EXPECT does not stop the loop, so this ends it after the first level with a failure,
            // and `checkedLevels` stays where it was.
            if (HasFailure()) return;
        }
        checkedLevels = played.size();
    }

    /// The host of the last kill still signs in as themselves, their session still works, and their lobby holds the
    /// last data answered or the data under way.
    void ExpectLobby(int kill) {
        // Nothing to check if the kill came before this round's host got an answer to the sign-in.
        if (hosts.size() <= checkedHosts) return;
        const Host& host = hosts.back();
        checkedHosts = hosts.size();
        const std::string what = fmt::format("kill {}: the host {}", kill, host.user.id);
        // The sign-in would create an account if the old one were gone, so a status of 200 is not
        // enough and the user id is compared as well.
        BackendAnswer again = SignInAnswer(host.externalId);
        ASSERT_EQ(again.status, 200) << what << " cannot sign in again";
        EXPECT_EQ(again.body["data"].value("userId", ""), host.user.id) << what << " was forgotten";
        // Uses the session from before the kill, not the one from the sign-in just above.
        BackendAnswer frozen = backend.Event(host.user, "getFrozenLobby");
        ASSERT_EQ(frozen.status, 200) << what << " lost their session";
        const std::string frozenCode = frozen.ScriptData().value("frozenCode", "");
        if (host.frozen) {
            EXPECT_EQ(frozenCode, host.code) << what;
        } else if (host.freezing) {
            EXPECT_TRUE(frozenCode.empty() || frozenCode == host.code) << what;
        }
        if (host.code.empty()) return;
        std::vector<std::vector<std::string>> rows;
        std::ranges::copy_if(tables["lobby"], std::back_inserter(rows),
                             [&](const std::vector<std::string>& row) { return row[0] == host.user.id; });
        // Exactly one row: none means that the lobby was lost, two that it was stored twice.
        ASSERT_EQ(rows.size(), 1u) << what << ": the lobby was lost";
        if (host.seated) {
            const std::vector<std::string> seat = {host.user.id, joiner.id};
            EXPECT_NE(std::ranges::find(tables["seat"], seat), tables["seat"].end()) << what << ": the seat was lost";
        }
        ASSERT_EQ(rows[0].size(), 3u) << what;
        EXPECT_EQ(rows[0][1], host.code) << what;
        // Broken JSON gives a discarded value instead of an exception, and the next line reports
        // the text it came from.
        const json data = json::parse(rows[0][2], nullptr, false);
        ASSERT_TRUE(data.is_object()) << what << ": the lobby holds " << rows[0][2];
        // A lobby whose data was never set has no round and reads as 0, which matches `host.round`
        // before the first answer.
        const int round = data.value("round", 0);
        // If round 7 was the last one answered, the lobby may hold 7, or 8 if that write was
        // stored and its answer lost.
        EXPECT_TRUE(round == host.round || round == host.round + 1)
            << what << ": the lobby holds round " << round << ", not " << host.round;
    }

    void ExpectModeration(int kill) {
        const std::string at = fmt::format("kill {}: ", kill);
        std::set<std::string> reports;
        for (const std::vector<std::string>& row : tables["report"]) reports.insert(row[0]);
        // Reports and batches are added and not replaced, so all that were ever answered are
        // looked for at every check. Rows that nobody expects are allowed, as their answers may
        // have been lost.
        for (const std::string& report : moderation.reports) {
            ASSERT_TRUE(reports.contains(report)) << at << "the report \"" << report << "\" was lost";
        }
        std::map<std::string, std::string> batches;
        for (const std::vector<std::string>& row : tables["batch"]) {
            batches[row[0]] = row.size() > 1 ? row[1] : "";
        }
        for (const auto& [id, name] : moderation.batches) {
            // A missing id gives an empty name here, which differs from the noted one and fails
            // the check.
            ASSERT_EQ(batches[id], name) << at << "the batch " << id;
        }
        // Gives a cell of the first row, or an empty string if there is none. This lets a missing
        // ban compare equal to the empty reason of an unban.
        const auto only = [&](const char* kind, size_t cell) {
            const auto& rows = tables[kind];
            return rows.empty() || rows[0].size() <= cell ? std::string() : rows[0][cell];
        };
        EXPECT_TRUE(moderation.ban.Holds(only("ban", 0))) << at << "the ban holds " << only("ban", 0);
        EXPECT_TRUE(moderation.name.Holds(only("moderated", 0))) << at << "the level is named " << only("moderated", 0);
        EXPECT_TRUE(moderation.approval.Holds(only("moderated", 1))) << at << "the approval " << only("moderated", 1);
        EXPECT_TRUE(moderation.ignoresReports.Holds(only("moderated", 2)))
            << at << "the report flag " << only("moderated", 2);
        EXPECT_TRUE(moderation.nextLoginPermission.Holds(only("permission", 0)))
            << at << "the next sign-in's permission " << only("permission", 0);
        // Every batch holds the one level, and whatever built the feed built it whole.
        if (moderation.feedBuilt) {
            // Compares the whole table, so a feed that is empty, or that holds the level twice,
            // fails too.
            EXPECT_EQ(tables["feed"], (std::vector<std::vector<std::string>>{{moderated}})) << at << "the feed";
            EXPECT_FALSE(only("built", 0).empty()) << at << "the feed was never built";
        }
    }

    static constexpr int Writers = 3;
    // Must stay above the users: members are initialized in the order of their declaration, and
    // each user is made by a request to this server.
    BackendProcess backend{GetParam(), Unlimited};
    BackendUser user = backend.SignIn("killed", "Killed");
    BackendUser player = backend.SignIn("player", "Player");
    BackendUser victim = backend.SignIn("reported", "Reported");
    BackendUser moderator = backend.MakeModerator(backend.SignIn("moderator", "Moderator"), "moderator", "Moderator");
    BackendUser joiner = backend.SignIn("joiner", "Joiner");
    /// The level that moderators look after.
    std::string moderated;
    static constexpr int ModerationKinds = 8;
    // Kept outside the method so that the moderation goes on over all kills. Eight kinds in two
    // forms need 16 turns, more than one short round may manage.
    int turn = 0;  ///< Of the moderation.
    std::mt19937 random{29};
    std::uniform_int_distribution<int> Bytes{0, 200'000};
    std::uniform_int_distribution<int> Moment{0, 60'000};  ///< Microseconds.
    // Guards the lists and records that the writers fill in. It is not held during a request.
    std::mutex keeping;
    std::vector<std::string> refused;  ///< Answers that were neither success nor a kill.
    std::vector<Kept> kept;
    std::map<std::string, std::vector<std::vector<std::string>>> tables;  ///< As the last check read them.
    std::vector<PlayedLevel> played;
    std::vector<Host> hosts;
    Moderation moderation;
    size_t checkedUploads = 0;
    size_t checkedLevels = 0;
    size_t checkedHosts = 0;
};

// Shares the one level that moderators work on, then repeats write, kill, start and check. The
// part after the loop makes sure that the kills had something to interrupt, as a run with no
// answers would otherwise pass.
TEST_P(ServerKills, NoAnsweredWriteIsLostOrHalfWrittenAndNoFileOutlivesItsRecord) {
    moderated = backend.ShareLevel(player, "Moderated", "moderated level");
    const int kills = KillCount();
    for (int kill = 1; kill <= kills; ++kill) {
        WriteUntilKilled(kill);
        backend.Start();
        ExpectNothingLostOrLeftOver(kill);
        // Stops at the first kill with a failure, so that its report is not buried under those of
        // later kills.
        if (HasFailure()) return;
    }
    // Looks at everything from the first kill on, to catch an upload or level that was fine at its
    // own check and was lost by a later start.
    ExpectNothingLostOrLeftOver(kills, true);
    EXPECT_GT(kept.size(), static_cast<size_t>(kills)) << "the server was killed before it could answer";
    EXPECT_GT(played.size(), 0u);
    // Each kind of request was answered at some kill.
    std::set<int> answered;
    int cutShort = 0;
    for (const PlayedLevel& level : played) {
        for (int step = 0; step < level.answered; ++step) answered.insert(step);
        cutShort += level.answered < Steps;
    }
    // Steps are taken in order, so this holds only if at least one level had all six answered.
    EXPECT_EQ(answered.size(), static_cast<size_t>(Steps));
    // Turns 0 to 15 cover all eight kinds on an even and an odd pass, so a count above 16 shows
    // that each kind was answered in both forms.
    EXPECT_GT(turn, 2 * ModerationKinds) << "a moderation kind was never answered, or never undone";
    EXPECT_TRUE(moderation.feedBuilt);
    int lobbyChanges = 0;
    for (const Host& host : hosts) lobbyChanges += host.round;
    EXPECT_GT(lobbyChanges, 0);
    // What the kills came upon, in the test's report.
    RecordProperty("uploads", static_cast<int>(kept.size()));
    RecordProperty("levels", static_cast<int>(played.size()));
    RecordProperty("levelsCutShort", cutShort);
    RecordProperty("hosts", static_cast<int>(hosts.size()));
    RecordProperty("lobbyChanges", lobbyChanges);
    RecordProperty("moderationTurns", turn);
}

/// A process number that nothing has any more.
pid_t EndedProcess() {
    const pid_t child = fork();
    // Uses _exit so that the child does not flush the parent's copied buffers or run its exit
    // handlers.
    if (child == 0) _exit(0);
    // Until it is waited for, an ended child still holds its process number, and the number would
    // seem to be in use.
    waitpid(child, nullptr, 0);
    return child;
}

std::string ThisHost() {
    char name[256] = {};
    // The array starts as zeros and the last byte is left out of the size, so the name ends with a
    // zero even if it is cut short.
    gethostname(name, sizeof name - 1);
    std::string host(name);
    // A '-' separates the host from the process number in the names of partial files, so the host
    // must have none: "build-host" becomes "build_host".
    std::replace(host.begin(), host.end(), '-', '_');
    return host;
}

TEST_P(ServerKills, StartFinishesRecordedUploadsAndDropsTheOthersOfEndedProcessesOnly) {
    const std::string recorded = backend.Upload(user, "uploadedLevels", "recorded", "whole level");
    // The files are rearranged while the server is down, as the rule under test is applied when it
    // starts.
    backend.Stop();
    const std::filesystem::path files = backend.DataFolder() / "files";
    const std::string ended = std::to_string(EndedProcess());
    // Makes a finished upload look as if its process had ended after recording it and before
    // giving the file its final name.
    std::filesystem::rename(files / recorded, files / (recorded + ".part-" + ThisHost() + "-" + ended));
    const std::string unrecorded = std::string(32, 'a') + ".part-" + ThisHost() + "-" + ended;
    // Carries the number of this test's own process, which is alive during the start, so the file
    // must be left alone.
    const std::string running = std::string(32, 'b') + ".part-" + ThisHost() + "-" + std::to_string(getpid());
    // The process number has ended on this machine, but the name says another host, where the same
    // number may still be running.
    const std::string elsewhere = std::string(32, 'c') + ".part-another_machine-" + ended;
    for (const std::string& part : {unrecorded, running, elsewhere}) std::ofstream(files / part) << "half";

    backend.Start();
    EXPECT_EQ(backend.Get("http://server/files/uploadedLevels/" + recorded), "whole level");
    std::set<std::string> left;
    for (const auto& file : std::filesystem::directory_iterator(files)) left.insert(file.path().filename());
    // The recorded file is back under its plain name, the unrecorded one of the ended process is
    // gone, and the two that may still belong to someone remain.
    EXPECT_EQ(left, (std::set<std::string>{recorded, running, elsewhere}));
}

INSTANTIATE_BACKEND_TEST_SUITE(ServerKills);

}  // namespace
}  // namespace brambleton
