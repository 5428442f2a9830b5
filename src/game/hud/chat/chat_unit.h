#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class Label;
class UGCNameTag;
class UiImage;
class UiRect;
struct ChatMessageDetails;

/// One line of the chat: who said it, with their animal's portrait, and what they said. Whatever a player typed is
/// shown as it stands, markup and all, and on one line.
class ChatUnit : public Component {
public:
    void Describe(Fields& fields) override;

    void SetChatUnitMessage(const ChatMessageDetails& details);

    /// Line breaks become blanks, so that one line of the column or the log never looks like two.
    static std::string OnOneLine(std::string text);

    /// "#RRGGBBAA".
    static std::string ColorToHex(Color color);
    /// The first three pairs of hexadecimal digits, opaque; black where they cannot be read.
    static Color HexToColor(const std::string& text);

    Ref<UiImage> chatPortrait;
    Ref<UGCNameTag> nameTag;
    Ref<Label> colonText;
    Ref<Label> chatText;
};

}  // namespace brambleton
