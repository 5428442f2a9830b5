#pragma once

#include <string>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"
#include "game/core/types/user_msg_priority.h"

namespace brambleton {

class MessagingSystem;

/// Shows the player a short line of text. The first one lasts for the run, and also shows what `ShowUserMessage` posts.
class UserMessageManager : public Component, public IGameEventListener {
public:
    using UserMsgPriority = brambleton::UserMsgPriority;

    void Describe(Fields& fields) override;

    /// Shows what the layers below ask for with `ShowUserMessage`.
    void handleEvent(const GameEvent& event) override;

    /// Null, with a log line, before the scene "Init" has brought it.
    static UserMessageManager* Instance();

    /// `text` is already translated, and replaces what its slot was showing. A tied message goes with the scene.
    void UserMessage(const std::string& text, float duration, UserMsgPriority priority, bool tiedToCurrentScene);

    /// Two seconds in the corner.
    void UserMessage(const std::string& text, bool tieToCurrentScene);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    static inline Ref<UserMessageManager> instance;

    Template<> MessageHolderTemplate;
    Ref<MessagingSystem> UIMsg;
};

}  // namespace brambleton
