/*
 * Fills one line of the chat from a message's details and holds the text helpers that go with it.
 * SetChatUnitMessage decides in turn on the portrait, the wording and the name, and a message
 * without a user name ends early with its text alone. Names and text pass through OnOneLine before
 * they reach their labels.
 */
#include "game/hud/chat/chat_unit.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/system/text/strings.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/hud/emote_system.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/net/chat_message_details.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

/// At most `limit` characters, never cutting one in two.
std::string FirstCharacters(const std::string& text, int limit) {
    int count = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        // In UTF-8 the later bytes of a character have the top bits 10, so only bytes that begin a
        // character are counted.
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        // The cut comes at the start of the first character too many. With a limit of 2, "aéb" is
        // the bytes a, C3, A9, b: the count reaches 2 at C3, A9 is passed over, and the text is
        // cut before b.
        if (starts && count++ == limit) return text.substr(0, at);
    }
    return text;
}

}  // namespace

REGISTER_COMPONENT(ChatUnit);

void ChatUnit::Describe(Fields& fields) {
    fields.Required("chatPortrait", chatPortrait);
    fields.Required("nameTag", nameTag);
    fields.Required("colonText", colonText);
    fields.Required("chatText", chatText);
}

void ChatUnit::SetChatUnitMessage(const ChatMessageDetails& details) {
    const GameSettings& settings = GameSettings::GetInstance();
    const float fontSize = static_cast<float>(settings.ChatMessageFontSize);
    const bool named = !details.UserName.empty();

    // A named message that is not chat keeps its name tag but has neither portrait nor colon.
    if (named && details.isChatMessage) {
        chatPortrait->GetObject().SetActive(true);
        chatPortrait->SetImage(CharacterSpriteManager::GetInstance().GetCharaterPortrait(details.Animal));
        chatPortrait->color = details.Animal == Animals::NONE ? details.UserNameColor : Color::White;
        UiRect::Of(chatPortrait->GetObject()).SetSize(Vec2(2 * fontSize));
    } else {
        chatPortrait->GetObject().SetActive(false);
    }

    const std::string message = FirstCharacters(details.Message, settings.maxCharactersPerMessage);
    // Other emotes get their wording from EmoteConverter by type, and their message text is
    // ignored.
    const bool carriesText =
        details.EmoteType == EmoteMeanings::CHAT_Text || details.EmoteType == EmoteMeanings::EMOTE_Explitive;
    chatText->SetText(OnOneLine(carriesText ? message : EmoteSystem::EmoteConverter(details.EmoteType)));
    chatText->SetFontSize(fontSize);

    if (!named) {
        nameTag->GetObject().SetActive(false);
        colonText->GetObject().SetActive(false);
        // With no name to colour, the text itself takes the name's colour instead of MessageColor.
        chatText->color = details.UserNameColor;
        return;
    }
    const Ref<LobbyManager> session = LobbyManager::instance();
    // The lobby's own record of the speaker is preferred; the details serve when there is no
    // session or the number is not found in it.
    const Ref<LobbyPlayer> speaker = session ? session->GetLobbyPlayer(details.NetworkNumber) : nullptr;
    if (speaker) {
        nameTag->Initialize(OnOneLine(speaker->playerName), speaker->platformUniqueID, speaker->GSID, speaker->platform,
                            false);
    } else {
        nameTag->Initialize(OnOneLine(details.UserName), details.platformID, details.GSID, details.platform, false);
    }
    nameTag->SetColor(details.UserNameColor);
    colonText->color = details.UserNameColor;
    colonText->GetObject().SetActive(details.isChatMessage);
    chatText->color = details.MessageColor;
}

std::string ChatUnit::OnOneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

std::string ChatUnit::ColorToHex(Color color) {
    // Clamping keeps each channel within two digits, and adding a half rounds to the nearest: 0.5
    // gives 128, written as 80.
    const auto byte = [](float channel) { return static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

Color ChatUnit::HexToColor(const std::string& text) {
    const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    float channels[3] = {0, 0, 0};
    // Reading stops at the first incomplete pair: "#FF80" gives full red, green 128/255 and no
    // blue. A pair with an unreadable digit leaves only its own channel at 0, and an alpha pair is
    // not read.
    for (int channel = 0; channel < 3 && digits.size() >= static_cast<size_t>(2 * channel + 2); ++channel) {
        const int high = HexDigit(digits[2 * channel]);
        const int low = HexDigit(digits[2 * channel + 1]);
        if (high >= 0 && low >= 0) channels[channel] = static_cast<float>(high * 16 + low) / 255;
    }
    return Color{channels[0], channels[1], channels[2], 1};
}

}  // namespace brambleton
