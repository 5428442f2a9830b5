#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"
#include "game/core/types/emote_meanings.h"
#include "game/input/input_receiver.h"
#include "game/net/chat_message_details.h"

namespace brambleton {

class CanvasGroup;
class ChatInputField;
class ChatUnit;
class KeyboardInput;
class LobbyPlayer;
class UiRect;

/// The text chat of an online game: a column of lines in a corner that shows up when something is said and fades a
/// few seconds later, with a line to type into below it. A line goes to the host and is shown only when the host has
/// passed it back, so that every peer shows the same lines in the same order. The one that the game state holds also
/// hears the session's announcements and keeps the log that player reports carry.
class ChatDisplay : public Component, public InputReceiver, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;
    void handleEvent(const GameEvent& event) override;

    /// Moves it to the right of the screen, out of the tablet's way.
    void ShiftPosition();

    /// Moves it back to the left of the screen.
    void UnshiftPosition();

    /// Shows a line without logging it.
    void DisplayNewMessage(const ChatMessageDetails& details);

    /// Sends a typed line or an emote to every peer, unless the player's online setting forbids it.
    void NewChatMessage(const std::string& message, EmoteMeanings emoteType, int speakerNetworkNumber) const;

    /// Whose words the keyboard types, and how they are shown; a nameless record when nobody here plays.
    ChatMessageDetails CurrentKeyboardSender() const;

    /// Every line of the log, oldest first; each ends in a line feed.
    static std::string GetChatLogAsString();
    static void LogChat(const std::string& playerName, const std::string& message);
    static void ClearChatLog() { chatLog.clear(); }

    static constexpr int MaxChatLogItems = 30;

    /// The lines said lately in any game of this run, kept for player reports.
    static inline std::deque<std::string> chatLog;

    const std::vector<Ref<ChatUnit>>& CurrentMessages() const { return currentMessages; }
    Ref<ChatInputField> InputLine() const { return currentChatInputField; }
    bool InChatMode() const { return ChatMode; }
    float Opacity() const;

    Ref<KeyboardInput> keyboard;
    Ref<LobbyPlayer> keyBoardLobbyPlayer;  ///< Whose words the keyboard types.

private:
    void OnCreate() override;
    void OnUpdate() override;

    void UpdateVisibility();
    void UpdateTyping();
    void ToggleChatMode(const InputEvent& event);
    void ReceiveChat(const struct MsgChat& message);
    void ClearChat();
    static bool InOnlineGame();

    Template<ChatUnit> ChatUnitTemplate;
    Template<ChatInputField> ChatInputFieldTemplate;
    Ref<UiRect> ChatHolder;
    Ref<CanvasGroup> ChatCanvasGroup;

    std::vector<Ref<ChatUnit>> currentMessages;  ///< Oldest first.
    Ref<ChatInputField> currentChatInputField;
    float VisibilityTimer = 0;  ///< Seconds.
    bool ChatMode = false;      ///< The player is typing.
    float holderXpos = 0;
};

}  // namespace brambleton
