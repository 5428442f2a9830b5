/*
 * Carries a request to the back end and brings its outcome back in one struct, so that callers
 * test Failed() instead of handling a query. A missing back end and a failed query both arrive as
 * an error text through the same callback.
 */
#include "game/levelshare/moderation/moderation_request.h"

#include "engine/assets/localization.h"
#include "engine/scene/objects/component.h"
#include "game/core/events/user_message_events.h"
#include "game/cursors/pick_cursor.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

void SendModerationRequest(Component& owner, const std::string& eventKey, GSEventData attributes, bool returnScriptData,
                           std::function<void(const ModerationAnswer&)> onAnswer) {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) {
        if (onAnswer) onAnswer({.error = "Not connected to the back end"});
        return;
    }
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // Connected before the request is sent, so that no answer can come without a listener. The
    // callback moves into the lambda because it has to outlive this call.
    query->FinishListeners.Connect(owner, [onAnswer = std::move(onAnswer)](GameSparksQuery& answered) {
        if (!onAnswer) return;
        ModerationAnswer answer{.error = answered.Error()};
        // Read only after a success; on failure the pointer stays null.
        if (!answer.Failed()) answer.scriptData = answered.GetResultDataGSData("scriptData");
        onAnswer(answer);
    });
    query->SendSimpleRequest(eventKey, std::move(attributes), returnScriptData);
}

void ShowModerationMessage(const std::string& text) {
    ShowUserMessage({.Text = text, .Duration = 2, .Priority = UserMsgPriority::lo, .TiedToCurrentScene = true});
}

void ShowReportMessage(std::string_view term, float seconds, UserMsgPriority priority) {
    ShowUserMessage(
        {.Text = Localization::Translate(term), .Duration = seconds, .Priority = priority, .TiedToCurrentScene = true});
}

}  // namespace brambleton
