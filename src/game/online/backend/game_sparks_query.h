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
