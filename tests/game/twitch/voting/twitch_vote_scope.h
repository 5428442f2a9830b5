#pragma once

#include "engine/scene/objects/object.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/twitch/twitch_chat_controller.h"

namespace brambleton {

/// For a test of the stream's vote: gives back the rules as the test found them, and ends the vote controller that
/// it made, which would otherwise outlive the test's scenes. List it after the test's base, so that it goes first.
struct TwitchVoteScope {
    ~TwitchVoteScope() {
        if (controller) controller->GetObject().DestroyNow();
        rules = kept;
    }

    GameSettings& rules = GameSettings::GetInstance();
    const GameSettings kept = GameSettings::GetInstance();
    Ref<TwitchChatController> controller;
};

}  // namespace brambleton
