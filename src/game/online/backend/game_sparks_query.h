#pragma once

#include <any>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/signal.h"
#include "engine/system/pending.h"

namespace brambleton {

/// One request to the back end.
class GameSparksQuery {
public:
    /// A new query with a tag ends the older running ones with the same tag.
    enum class UniqueQueryTag { None = 0, SetHeartbeat = 1, SetLobbyData = 2, WakeUp = 3 };

    virtual ~GameSparksQuery() = default;

    /// Moves the running operation on by one step; once it ends, the query is done and its listeners have run.
    void Step() {
        Pending();
        Finish(offlineAnswer);
    }
    /// Ends the query at once with an error and no result.
    void ForcePurge() {
        Pending();
        Finish("Query was force-purged");
    }
    bool IsDone() const { return done; }
    UniqueQueryTag Tag() const { return tag; }
    std::string Name() const { return "GameSparksQuery"; }

    void WakeUp() { Pending(); }
    /// Leaves the main user's frozen lobby code in `ResultData`, under "frozenCode", as text.
    void GetFrozenLobbyCode() { Pending(); }
    void FreezeLobbyCode(const std::string& /*code*/) {
        Pending();
        offlineAnswer = "Not available offline";
    }
    void UnfreezeLobbyCode() {
        Pending();
        offlineAnswer = "Not available offline";
    }
    /// The errors of a failed answer, as JSON text.
    std::string ErrorsJson() const { return error; }

    using EventData = std::map<std::string, std::variant<int, bool, std::string>>;

    /// The eight letters and digits of a level's code, in upper case; empty if there are more or fewer.
    static std::string SanitizeSnapshotCode(std::string_view input);

    /// As "ABCD-1234"; empty for what is no code.
    static std::string GetFormattedSnapshotCode(std::string_view input);

    void SendSimpleRequest(const std::string& /*eventKey*/, const EventData& /*eventData*/, bool /*returnScriptData*/) {
        Pending();
    }

    /// Records a challenge run of these players; `noUpdate` only reads the records back.
    void SubmitChallengeTime(const std::string& /*code*/, std::vector<std::string> /*playerIds*/, float /*time*/,
                             bool /*allCoins*/, bool /*noUpdate*/) {
        Pending();
    }
    /// Leaves the picture's `Bytes` in `ResultData`, under "bytes".
    /// Counts one play of the shared level.
    void NotifySnapshotPlayed(const std::string& /*code*/) { Pending(); }
    void GetThumbnailForSnapshotCode(const std::string& /*code*/) { Pending(); }
    void UploadLevelThumbnail(const std::string& /*code*/, std::vector<uint8_t> /*bytes*/) { Pending(); }

    bool HasError() const { return !error.empty(); }
    const std::string& Error() const { return error; }

    std::map<std::string, std::any> ResultData;
    Signal<GameSparksQuery&> FinishListeners;

private:
    void Finish(const std::string& text) {
        if (done) return;
        done = true;
        error = text;
        FinishListeners.Emit(*this);
    }

    std::string error;
    bool done = false;
    std::string offlineAnswer;
    UniqueQueryTag tag = UniqueQueryTag::None;
};

}  // namespace brambleton
