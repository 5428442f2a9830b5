/*
 * Runs the line a player types chat into, from opening to sending or cancelling. Opening shows the
 * object and locks the keyboard to its field; both sending and cancelling end in
 * DeactivateInputField, which undoes that. The typed text lives only in the field, so it is handed
 * to the chat system before the field is emptied.
 */
#include "game/hud/chat/chat_input_field.h"

#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/chat_display.h"
#include "game/input/controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

REGISTER_COMPONENT(ChatInputField);

void ChatInputField::Describe(Fields& fields) {
    fields.Required("inputFieldPortrait", inputFieldPortrait);
    fields.Required("inputFieldText", inputFieldText);
    fields.Required("PlaceHolderText", PlaceHolderText);
    fields.Required("inputField", inputField);
}

void ChatInputField::Setup() {
    const auto size = static_cast<float>(GameSettings::GetInstance().ChatMessageFontSize);
    inputFieldText->SetFontSize(size);
    PlaceHolderText->SetFontSize(size);
}

void ChatInputField::ActivateInputField() {
    GetObject().SetActive(true);
    Controller::LockInputField(*inputField, {}, false);
}

void ChatInputField::DeactivateInputField() {
    // The lock is released only if this field holds it, so closing the line never takes the
    // keyboard from another field.
    if (Controller::LockedInputField() == inputField.Get()) Controller::UnlockInputField();
    inputField->Unfocus();
    GetObject().SetActive(false);
}

void ChatInputField::SendTextChatMessage(int senderNetworkNumber) {
    if (!inputField->Text().empty() && GameState::ChatSystem) {
        GameState::ChatSystem->NewChatMessage(inputField->Text(), EmoteMeanings::CHAT_Text, senderNetworkNumber);
    }
    // This runs even when nothing was typed or no chat system exists, so the line closes in each
    // case.
    CancelChatMessage();
}

void ChatInputField::CancelChatMessage() {
    inputField->SetText("");
    DeactivateInputField();
}

void ChatInputField::SetPortrait(Animals animal, Color color) {
    inputFieldPortrait->SetImage(CharacterSpriteManager::GetInstance().GetCharaterPortrait(animal));
    inputFieldPortrait->color = animal == Animals::NONE ? color : Color::White;
}

}  // namespace brambleton
