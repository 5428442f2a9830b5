#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/online/backend/answers/gs_event_response.h"

namespace brambleton {

/// Reads an answer as most operations do: the answer's own errors first, then its script data, then the script's
/// own "error" text. Gives null when there is nothing to read; `error` then says why, unless the answer merely had no
/// script data and `noScriptDataText` is empty.
inline std::shared_ptr<GSData> ReadScriptData(const GSEventResponse& response, std::string_view responseName,
                                              std::string_view noScriptDataText, std::string& error) {
    if (response.HasErrors()) {
        error = "Error in " + std::string(responseName) + " response: " + response.JSONString();
        return nullptr;
    }
    std::shared_ptr<GSData> scriptData = response.ScriptData();
    if (!scriptData) {
        if (!noScriptDataText.empty()) error = noScriptDataText;
        return nullptr;
    }
    if (std::string problem = scriptData->GetString("error").value_or(""); !problem.empty()) {
        error = "Response had the following error: " + problem;
        return nullptr;
    }
    return scriptData;
}

}  // namespace brambleton
