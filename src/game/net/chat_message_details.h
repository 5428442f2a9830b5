#pragma once

#include <string>

#include "engine/system/math/color.h"
#include "game/core/types/animals.h"
#include "game/core/types/emote_meanings.h"
#include "game/core/types/social_platform.h"

namespace brambleton {

/// One line of the chat.
struct ChatMessageDetails {
    Animals Animal = Animals::NONE;
    int NetworkNumber = 0;
    std::string UserName;
    Color UserNameColor;
    std::string Message;
    Color MessageColor = Color::White;
    EmoteMeanings EmoteType = EmoteMeanings::CHAT_Text;
    bool isChatMessage = false;  ///< Typed by a player, rather than announced by the game.
    std::string GSID;
    std::string platformID;
    SocialPlatform platform = SocialPlatform::Undefined;
};

}  // namespace brambleton
