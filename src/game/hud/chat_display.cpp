/*
 * Keeps the column of chat messages, its fading, the typing line and a text log. A typed line goes
 * from the input field through NewChatMessage to the host, and is drawn only when a MsgChat event
 * reaches handleEvent, where ReceiveChat filters, shows and logs it. ChatMode says whether someone
 * is typing and VisibilityTimer how long the column stays up; OnUpdate turns both into opacity
 * each frame. Announcements skip the filters and the log.
 */
#include "game/hud/chat_display.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/assets/localization.h"
#include "engine/input/keyboard.h"
#include "engine/net/net.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/anchors.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_rect.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/platform/platform_services.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/chat/chat_input_field.h"
#include "game/hud/chat/chat_unit.h"
#include "game/input/controller.h"
#include "game/input/keyboard_input.h"
#include "game/levelshare/reports/user_reports.h"
#include "game/net/chat_events.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/platform_feature_restrictions.h"

namespace brambleton {
namespace {

constexpr float FadeInSpeedFactor = 10;  ///< It comes up ten times as fast as it fades.
constexpr float CancelledOpacity = 0.2f;
constexpr float EmoteKeyHoldSeconds = 1;
constexpr float NoticeSeconds = 2;

/// "9:05:07 PM": the 12-hour clock without a leading zero.
std::string ClockTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // Hours 0 and 12 both read as 12, and 21 reads as 9.
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return fmt::format("{}:{:02}:{:02} {}", hour, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
}

void Notify(const std::string& term) {
    ShowUserMessage(
        {.Text = Localization::Translate(term), .Duration = NoticeSeconds, .Priority = UserMsgPriority::lo});
}

/// The first lobby player, in slot order, who plays on this peer.
Ref<LobbyPlayer> FirstLocalLobbyPlayer() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return nullptr;
    for (const Ref<LobbyPlayer>& player : session->GetLobbyPlayers()) {
        if (player && player->LocalPlayer) return player;
    }
    return nullptr;
}

}  // namespace

REGISTER_COMPONENT(ChatDisplay);

void ChatDisplay::Describe(Fields& fields) {
    fields.Required("ChatUnitTemplate", ChatUnitTemplate);
    fields.Required("ChatInputFieldTemplate", ChatInputFieldTemplate);
    fields.Required("ChatHolder", ChatHolder);
    fields.Required("ChatCanvasGroup", ChatCanvasGroup);
}

void ChatDisplay::OnCreate() {
    GetObject().KeepAcrossScenes();
    Object& holder = ChatHolder->GetObject();
    currentChatInputField = ChatInputFieldTemplate.Instantiate({.parent = &holder});
    // The input line is kept as the last child so that it stays below the messages;
    // DisplayNewMessage restores this after each new unit.
    currentChatInputField->GetObject().SetSiblingIndex(holder.ChildCount() - 1);
    currentChatInputField->Setup();
    currentChatInputField->GetObject().SetActive(false);
    // ShiftPosition and UnshiftPosition both work from this first x, so repeated calls do not
    // drift.
    holderXpos = ChatHolder->AnchoredPosition().x;
    ChatCanvasGroup->alpha = 0;
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, ClearChatEvent, ChatAnnouncementEvent,
                                     KeyboardChatterEvent>(this, true);
}

float ChatDisplay::Opacity() const {
    return ChatCanvasGroup->alpha;
}

// Showing

void ChatDisplay::OnUpdate() {
    UpdateVisibility();
    UpdateTyping();
}

void ChatDisplay::UpdateVisibility() {
    const GameSettings& settings = GameSettings::GetInstance();
    const float delta = Time::UnscaledDelta();
    const bool inputActive = currentChatInputField && currentChatInputField->GetObject().IsActiveSelf();
    // The column hides once its time is up and nobody is typing, or at once when it has neither
    // messages nor an open input line to show.
    const bool hidden = (VisibilityTimer <= 0 && !ChatMode) || (currentMessages.empty() && !inputActive);
    const float target = hidden ? 0.0f : 1.0f;

    const float alpha = ChatCanvasGroup->alpha;
    // Unscaled time keeps the fade at the same pace when game time is slowed or stopped. With a
    // fade speed of 1 and a frame of 0.02 s, opacity falls by 0.02 or rises by 0.2.
    const float step = settings.ChatMessagingFadeSpeed * delta * (target > alpha ? FadeInSpeedFactor : 1.0f);
    // Within one step of the target the value lands exactly on it, so opacity neither overshoots
    // nor swings around 0 or 1.
    const float next = std::abs(target - alpha) <= step ? target : alpha + (target > alpha ? step : -step);
    if (next != alpha) ChatCanvasGroup->alpha = next;

    // A line left open when the chat key ended ChatMode is closed here, after the fade. The
    // ChatMode test spares a line that has just been opened while the column is still at zero.
    if (ChatCanvasGroup->alpha <= 0 && !ChatMode && inputActive) currentChatInputField->DeactivateInputField();
    // The timer may run below zero; the code that shows the column again sets it or raises it with
    // a maximum, so the deficit never has to be made up.
    VisibilityTimer -= delta;
}

// The keyboard answers the Return and Escape keys whatever the platform says of keyboards: the input line holds the
// keyboard until one of them lets it go.
void ChatDisplay::UpdateTyping() {
    if (!ChatMode || !currentChatInputField) return;
    if (Keyboard::WentUp(KeyCode::Return) || Keyboard::WentUp(KeyCode::KeypadEnter)) {
        // The sender is looked up at the moment of sending, so a change of keyboard player while
        // the line was open counts.
        currentChatInputField->SendTextChatMessage(CurrentKeyboardSender().NetworkNumber);
        ChatMode = false;
        currentChatInputField->DeactivateInputField();
        return;
    }
    if (Keyboard::WentUp(KeyCode::Escape)) {
        currentChatInputField->CancelChatMessage();
        ChatMode = false;
        // Opacity drops at once as a sign of the cancel, and UpdateVisibility goes on from there:
        // down to 0 if the time is up, or back up if recent messages still have time left.
        ChatCanvasGroup->alpha = CancelledOpacity;
        return;
    }
    // While ChatMode lasts, a field that has lost its focus is activated again, so typing can go
    // on until Return or Escape.
    if (TextField* field = currentChatInputField->inputField.Get(); field && !field->IsFocused()) {
        currentChatInputField->ActivateInputField();
    }
}

void ChatDisplay::DisplayNewMessage(const ChatMessageDetails& details) {
    if (!ChatHolder) return;
    Object& holder = ChatHolder->GetObject();
    const Ref<ChatUnit> unit = ChatUnitTemplate.Instantiate({.parent = &holder});
    if (currentChatInputField) currentChatInputField->GetObject().SetSiblingIndex(holder.ChildCount() - 1);
    unit->SetChatUnitMessage(details);
    currentMessages.push_back(unit);
    // One message is added per call, so removing one is enough to keep the limit. With a limit of
    // 8, the ninth message destroys the oldest. The reference is tested first because its object
    // may already be gone.
    if (static_cast<int>(currentMessages.size()) > GameSettings::GetInstance().maxVisibleMessages) {
        if (currentMessages.front()) currentMessages.front()->GetObject().Destroy();
        currentMessages.erase(currentMessages.begin());
    }
    VisibilityTimer = GameSettings::GetInstance().ChatMessagingFadeTime;
}

// Moves the column to the top right corner. With anchors and pivot on the right edge, x counts
// from that edge, so the sign is turned: 20 from the left becomes -20. The height is kept.
void ChatDisplay::ShiftPosition() {
    ChatHolder->SetAnchors({Vec2(1, 1), Vec2(1, 1)});
    ChatHolder->SetPivot(Vec2(1, 1));
    const Vec2 position = ChatHolder->AnchoredPosition();
    ChatHolder->SetAnchoredPosition({-holderXpos, position.y});
}

void ChatDisplay::UnshiftPosition() {
    ChatHolder->SetAnchors({Vec2(0, 1), Vec2(0, 1)});
    ChatHolder->SetPivot(Vec2(0, 1));
    const Vec2 position = ChatHolder->AnchoredPosition();
    ChatHolder->SetAnchoredPosition({holderXpos, position.y});
}

// Input

bool ChatDisplay::InOnlineGame() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session && session->IsInOnlineGame();
}

void ChatDisplay::ReceiveEvent(InputEvent& event) {
    if (!InOnlineGame()) return;
    if (event.IsPress(InputKey::Chat)) {
        ToggleChatMode(event);
    } else if (event.Key == InputKey::LeftTrigger) {
        if (event.Valueb) {
            // Holding the trigger keeps at least a second on the timer but never shortens it: 0.3
            // becomes 1, while 5 stays 5.
            VisibilityTimer = std::max(VisibilityTimer, EmoteKeyHoldSeconds);
        } else if (event.Changed && VisibilityTimer <= EmoteKeyHoldSeconds) {
            VisibilityTimer = 0;
        }
    }
}

void ChatDisplay::ToggleChatMode(const InputEvent& event) {
    if (!currentChatInputField) return;
    ChatMode = !ChatMode;
    // Turned off by the key, the line stays until the column has faded.
    if (!ChatMode) return;

    Animals animal = Animals::NONE;
    Color color = Color::White;
    // The shared keyboard is handled apart because its speaker is the one CurrentKeyboardSender
    // names, not whichever player uses the sending controller.
    if (event.Sender && event.Sender.Get() == static_cast<Controller*>(keyboard.Get())) {
        const ChatMessageDetails sender = CurrentKeyboardSender();
        animal = sender.Animal;
        color = sender.UserNameColor;
    } else {
        for (Player* player : PlayerManager::GetInstance().Players()) {
            // Players without a lobby player are passed over, as the colour is read from it below.
            // If nobody matches, the portrait stays blank and white.
            if (!player || !player->AssociatedLobbyPlayer() || player->UseController() != event.Sender) continue;
            const Ref<Character> character = player->PlayerCharacter();
            animal = character ? character->CharacterSprite : Animals::NONE;
            color = player->AssociatedLobbyPlayer()->PlayerColor;
            break;
        }
    }
    currentChatInputField->SetPortrait(animal, color);
    currentChatInputField->ActivateInputField();
    if (IPlatformServices* platform = IPlatformServices::Find()) platform->OpenVirtualKeyboard(nullptr, 0, 0, 10, 10);
}

ChatMessageDetails ChatDisplay::CurrentKeyboardSender() const {
    // The player named by the last KeyboardChatterEvent comes first, then the first local one.
    // With neither, the result is default details, which callers must be ready for.
    const Ref<LobbyPlayer> player = keyBoardLobbyPlayer ? keyBoardLobbyPlayer : FirstLocalLobbyPlayer();
    if (!player) return {};
    const Ref<Controller> controller = player->LocalPlayer ? player->LocalPlayer->UseController() : nullptr;
    const Animals animal = controller ? controller->GetFirstAssociatedCharacter() : Animals::NONE;
    return {.Animal = animal,
            .NetworkNumber = player->networkNumber,
            .UserName = player->playerName,
            .UserNameColor = player->PlayerColor,
            .EmoteType = EmoteMeanings::CHAT_Text};
}

// Sending and receiving

void ChatDisplay::NewChatMessage(const std::string& message, EmoteMeanings emoteType, int speakerNetworkNumber) const {
    const OnlineChatEmotes setting = GameSettings::GetInstance().OnlineChatEmotes;
    if (setting == OnlineChatEmotes::ChatAndEmotesOff)
        return Notify("Network/Text Chat and Emotes Disabled in options");
    // Only typed text is refused here. EMOTE_Explitive passes as an emote although it carries text
    // of its own.
    if (setting == OnlineChatEmotes::EmotesOnly && emoteType == EmoteMeanings::CHAT_Text) {
        return Notify("Network/Text Chat Disabled in options");
    }
    MsgChat chat;
    chat.isChatMessage = true;
    chat.EmoteType = emoteType;
    const bool carriesText = emoteType == EmoteMeanings::CHAT_Text || emoteType == EmoteMeanings::EMOTE_Explitive;
    // Other emotes travel as their type alone, and the receiving ChatUnit finds the words for it.
    chat.MessageText = carriesText ? message : "";
    chat.NetworkPlayerNumber = speakerNetworkNumber;
    Net::SendToHost(chat);
}

void ChatDisplay::handleEvent(const GameEvent& event) {
    // Only the display registered as the current chat system reacts, so a second instance does not
    // show or log the same message again.
    if (GameState::ChatSystem.Get() != this) return;
    if (const auto* chat = MessageIn<MsgChat>(event)) ReceiveChat(*chat);
    if (event.Is<ClearChatEvent>()) ClearChat();
    if (auto* announcement = event.As<ChatAnnouncementEvent>()) DisplayNewMessage(announcement->Details);
    if (auto* chatter = event.As<KeyboardChatterEvent>()) keyBoardLobbyPlayer = chatter->Player;
}

void ChatDisplay::ReceiveChat(const MsgChat& message) {
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return;
    Ref<LobbyPlayer> speaker;
    for (const Ref<LobbyPlayer>& player : session->GetLobbyPlayers()) {
        if (player && player->networkNumber == message.NetworkPlayerNumber) {
            speaker = player;
            break;
        }
    }
    // Messages from unknown or muted speakers stop here, before both the column and the log.
    if (!speaker || speaker->Muted) return;

    // Name, colour and animal come from this peer's lobby record; the message supplies only the
    // number, the text and the kind.
    const ChatMessageDetails details{.Animal = speaker->PickedAnimal,
                                     .NetworkNumber = speaker->networkNumber,
                                     .UserName = speaker->playerName,
                                     .UserNameColor = speaker->PlayerColor,
                                     .Message = message.MessageText,
                                     .MessageColor = Color::White,
                                     .EmoteType = message.EmoteType,
                                     .isChatMessage = message.isChatMessage};
    const bool typed = message.EmoteType == EmoteMeanings::CHAT_Text;
    // The platform's restriction applies to typed text, so emotes still get through.
    if (typed && PlatformFeatureRestrictions::IsChatRestricted()) return;
    const OnlineChatEmotes setting = GameSettings::GetInstance().OnlineChatEmotes;
    // The setting is checked again on receipt because the sender was held only to their own
    // setting.
    if (setting == OnlineChatEmotes::ChatAndEmotesOff || (setting == OnlineChatEmotes::EmotesOnly && typed)) return;
    DisplayNewMessage(details);
    LogChat(speaker->playerName, message.MessageText);
}

// Empties the column and both logs and ends any typing. The units' objects are destroyed before
// the list is cleared, since the list is how they are found.
void ChatDisplay::ClearChat() {
    for (const Ref<ChatUnit>& unit : currentMessages) {
        if (unit) unit->GetObject().Destroy();
    }
    currentMessages.clear();
    ChatMode = false;
    if (currentChatInputField) currentChatInputField->DeactivateInputField();
    ClearChatLog();
    UserReports::ClearReportedUserLog();
}

// The log

void ChatDisplay::LogChat(const std::string& playerName, const std::string& message) {
    // A line break in a name or a text would start what looks like another player's line.
    chatLog.push_back(ClockTime() + " <" + ChatUnit::OnOneLine(playerName) + "> " + ChatUnit::OnOneLine(message) +
                      "\n");
    while (static_cast<int>(chatLog.size()) > MaxChatLogItems) chatLog.pop_front();
}

// Joins the entries from oldest to newest. Each already ends in a line break, so none is added.
// The lengths are summed first so that the text is allocated once; an empty log gives an empty
// string.
std::string ChatDisplay::GetChatLogAsString() {
    size_t length = 0;
    for (const std::string& line : chatLog) length += line.size();
    std::string log;
    log.reserve(length);
    for (const std::string& line : chatLog) log += line;
    return log;
}

}  // namespace brambleton
