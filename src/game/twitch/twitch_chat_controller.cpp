#include "game/twitch/twitch_chat_controller.h"

#include "engine/system/pending.h"

namespace brambleton {

REGISTER_COMPONENT(TwitchChatController);

void TwitchChatController::OnCreate() {
    instance = this;
    Pending();  // It joins the channel over IRC and counts the viewers' votes.
}

void TwitchChatController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace brambleton
