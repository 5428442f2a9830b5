#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/types/user_msg_priority.h"

namespace brambleton {

class MessageComponent;

/// The canvas that holds the two slots for user messages, through every scene.
class MessagingSystem : public Component {
public:
    void Describe(Fields& fields) override;

    /// Null for an undeclared priority.
    MessageComponent* SlotFor(UserMsgPriority priority) const;

private:
    void OnCreate() override { GetObject().KeepAcrossScenes(); }

    Ref<MessageComponent> RightCorner;
    Ref<MessageComponent> Center;
};

}  // namespace brambleton
