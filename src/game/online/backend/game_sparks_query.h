#pragma once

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

    bool HasError() const { return !error.empty(); }
    const std::string& Error() const { return error; }

    Signal<GameSparksQuery&> FinishListeners;

private:
    std::string error;
};

}  // namespace brambleton
