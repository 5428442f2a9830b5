/*
 * Collects the names of viewers who write the keyword and draws one of them. One button drives it:
 * the first press opens the raffle, chat messages then fill the entrant list while each update
 * shows its size, and the next press closes it and shows the result. The started flag governs both
 * the collecting and the display.
 */
#include "game/twitch/chat/twitch_chat_raffle.h"

#include <algorithm>

#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "engine/system/text/strings.h"
#include "engine/ui/label.h"
#include "game/twitch/chat/twitch_chat_client.h"

namespace brambleton {

REGISTER_COMPONENT(TwitchChatRaffle);

void TwitchChatRaffle::Describe(Fields& fields) {
    fields.Optional("raffleChannelName", _raffleChannelName);
    fields.Required("keywordLabel", _keywordLabel);
    fields.Required("buttonLabel", _buttonLabel);
    fields.Required("output", _output);
    fields.Operation<&TwitchChatRaffle::OnButtonPress>("OnButtonPress");
}

void TwitchChatRaffle::OnStart() {
    TwitchChatClient* client = TwitchChatClient::Instance();
    if (client) client->AddChatListener({*this, &TwitchChatRaffle::OnReceiveChatMessage});
    if (_raffleChannelName.empty()) {
        return Log::Warning("No channel name entered for raffle! Enter a channel name and restart the scene.");
    }
    if (client) client->JoinChannel(_raffleChannelName);
}

void TwitchChatRaffle::OnDestroy() {
    if (TwitchChatClient* client = TwitchChatClient::Instance()) {
        client->RemoveChatListener({*this, &TwitchChatRaffle::OnReceiveChatMessage});
    }
}

void TwitchChatRaffle::OnUpdate() {
    if (_isRaffleStarted) _output->SetText(Localization::Translate("Twitch Chat/Entrants", _raffleEntrants.size()));
}

void TwitchChatRaffle::OnReceiveChatMessage(const TwitchChatterBRT::TwitchChatMessage& message) {
    // The text must equal the keyword entirely. The label is read for every message, so a keyword
    // changed during a raffle holds for later messages.
    if (!_isRaffleStarted || ToLower(message.chatMessagePlainText) != ToLower(_keywordLabel->Text())) return;
    // A name enters once, so repeating the keyword does not better the odds.
    if (std::ranges::find(_raffleEntrants, message.userName) == _raffleEntrants.end()) {
        _raffleEntrants.push_back(message.userName);
    }
}

void TwitchChatRaffle::OnButtonPress() {
    if (_isRaffleStarted) {
        // With the flag down, OnUpdate no longer writes the entrant count over the result. An
        // empty list gets its own text, since there is nobody to pick.
        _isRaffleStarted = false;
        // A viewer's name goes in as it stands: the output obeys no tags.
        _output->SetText(_raffleEntrants.empty()
                             ? Localization::Translate("Twitch Chat/No Winner")
                             : Localization::Translate("Twitch Chat/Wins", Random().Pick(_raffleEntrants)));
        _buttonLabel->SetText(Localization::Translate("Twitch Chat/Start Raffle"));
    } else {
        _isRaffleStarted = true;
        // Cleared at the start rather than at the draw, so entrants() keeps the last raffle's
        // names until the next one opens.
        _raffleEntrants.clear();
        _buttonLabel->SetText(Localization::Translate("Twitch Chat/Pick Winner"));
    }
}

}  // namespace brambleton
