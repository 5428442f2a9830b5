#pragma once

#include <any>
#include <map>
#include <string>
#include <variant>

#include "engine/scene/signal.h"
#include "engine/system/pending.h"

namespace brambleton {

/// One request to the back end.
class GameSparksQuery {
public:
    using EventData = std::map<std::string, std::variant<int, bool, std::string>>;

    /// The eight letters and digits of a level's code, in upper case; empty if there are more or fewer.
    static std::string SanitizeSnapshotCode(std::string_view input);

    /// As "ABCD-1234"; empty for what is no code.
    static std::string GetFormattedSnapshotCode(std::string_view input);

    void SendSimpleRequest(const std::string& /*eventKey*/, const EventData& /*eventData*/, bool /*returnScriptData*/) {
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
    std::string error;
};

}  // namespace brambleton
