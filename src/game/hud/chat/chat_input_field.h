#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Label;
class TextField;
class UiImage;

/// The line below the chat that a player types into, with the portrait of whoever types.
class ChatInputField : public Component {
public:
    void Describe(Fields& fields) override;

    void Setup();

    /// Shows the line and gives its field the keyboard until it is deactivated.
    void ActivateInputField();
    void DeactivateInputField();

    /// Sends what is typed, if anything, and closes the line.
    void SendTextChatMessage(int senderNetworkNumber);
    void CancelChatMessage();

    /// The colour tints only the blank portrait of nobody's animal.
    void SetPortrait(Animals animal, Color color);

    Ref<UiImage> inputFieldPortrait;
    Ref<Label> inputFieldText;
    Ref<Label> PlaceHolderText;
    Ref<TextField> inputField;
};

}  // namespace brambleton
