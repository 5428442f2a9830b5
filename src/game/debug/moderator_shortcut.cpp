/*
 * Polls for a key chord and, for a connected administrator, asks the backend to set the permission
 * level of the next login to 0, then reports the outcome on screen.
 */
#include "game/debug/moderator_shortcut.h"

#include "engine/input/keyboard.h"
#include "engine/system/log.h"
#include "game/core/events/user_message_events.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

namespace {

void ReportOutcome(const GameSparksQuery& query) {
    // Assumes success; an error replaces the text and is logged as well.
    std::string text = "Permission level will be 0 next login.";
    if (query.HasError()) {
        text = "Could not set temp permission level.";
        Log::Error("{} {}", text, query.Error());
    }
    ShowUserMessage({.Text = text, .Duration = 2, .Priority = UserMsgPriority::hi, .TiedToCurrentScene = true});
}

}  // namespace

void PollModeratorShortcut() {
    // WentDown rather than IsHeld for F8 keeps a held chord from sending a request every frame.
    if (!Keyboard::IsHeld(KeyCode::LeftShift) || !Keyboard::WentDown(KeyCode::F8)) return;
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd || !backEnd->Connected() || !backEnd->MainUserIsAdmin()) return;

    auto query = backEnd->CreateQuery(false);
    query->FinishListeners.ConnectForever(ReportOutcome);
    query->SendSimpleRequest("SetNextLoginPermission", {{"overridePermissionLevel", 0}}, true);
}

}  // namespace brambleton
