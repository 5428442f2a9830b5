#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/types/user_msg_priority.h"
#include "game/online/backend/answers/gs_data.h"

namespace brambleton {

class Component;

/// What the back end answered to a request of the moderators' pages.
struct ModerationAnswer {
    std::string error;                   ///< Empty on success.
    std::shared_ptr<GSData> scriptData;  ///< When asked for and given.

    bool Failed() const { return !error.empty(); }
};

/// Sends the event through the query layer. The answer reaches `onAnswer` only while `owner` lives; without a back end
/// it comes at once, as a failure.
void SendModerationRequest(Component& owner, const std::string& eventKey, GSEventData attributes, bool returnScriptData,
                           std::function<void(const ModerationAnswer&)> onAnswer);

/// A short line for the moderator: 2 s, low priority, gone with the scene.
void ShowModerationMessage(const std::string& text);

/// A line for a player who reports or deletes, in their language, gone with the scene.
void ShowReportMessage(std::string_view term, float seconds, UserMsgPriority priority);

}  // namespace brambleton
