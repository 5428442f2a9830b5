/*
 * Passes short messages to the on-screen holder that displays them. The first manager created
 * becomes the shared instance, stays across scenes and listens for message events; on start it
 * builds the holder from its template. Posted events, direct calls and notices about restored
 * files all end in the longer `UserMessage`, which asks the holder for a slot by priority.
 */
#include "game/menus/user_message_manager.h"

#include "engine/assets/localization.h"
#include "engine/scene/scene.h"
#include "engine/system/files/backed_up_file.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/user_message_events.h"
#include "game/core/platform/platform_services.h"
#include "game/menus/message_component.h"
#include "game/menus/messaging_system.h"

namespace brambleton {
namespace {

constexpr float UsualDuration = 2;     ///< Seconds.
constexpr float FallBackDuration = 6;  ///< Seconds.

}  // namespace

REGISTER_COMPONENT(UserMessageManager);

void UserMessageManager::Describe(Fields& fields) {
    fields.Required("MessageHolderTemplate", MessageHolderTemplate);
}

UserMessageManager* UserMessageManager::Instance() {
    if (!instance) {
        // Nothing is broken where a scene is run without the boot, as tests and the preview do.
        const auto level = IPlatformServices::Get().BootStarted() ? Log::Level::Error : Log::Level::Warning;
        Log::Write(level, "UserMessageInstance is null!");
    }
    return instance;
}

void UserMessageManager::OnCreate() {
    // A scene that brings another manager loses the newcomer here, before it can register as a
    // listener, so an event is not shown twice.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
    GameEventManager::ChangeListener<ShowUserMessageEvent>(this, true);
}

void UserMessageManager::handleEvent(const GameEvent& event) {
    if (auto* message = event.As<ShowUserMessageEvent>()) {
        UserMessage(message->Text, message->Duration, message->Priority, message->TiedToCurrentScene);
    }
}

void UserMessageManager::OnStart() {
    // In this one scene no holder is made, so `UIMsg` stays null and messages are dropped.
    if (Scene::Name() != "Savefile Viewer") UIMsg = MessageHolderTemplate.Instantiate()->Find<MessagingSystem>();
}

void UserMessageManager::OnUpdate() {
    // A file that was read from its backup while the game loaded is told of once a message can be seen.
    if (!UIMsg) return;
    // The check above keeps the list from being taken while there is nowhere to show it. These
    // notices are not tied to the scene, so a scene change during loading does not remove them.
    for (const Files::Path& file : BackedUpFile::TakeFallBacks()) {
        UserMessage(Localization::Translate("SavefileViewer/RestoredFromBackup", file.filename().string()),
                    FallBackDuration, UserMsgPriority::hi, false);
    }
}

void UserMessageManager::UserMessage(const std::string& text, float duration, UserMsgPriority priority,
                                     bool tiedToCurrentScene) {
    if (text.empty()) return Log::Error("Empty UserMessage detected!");
    // Without a holder, or without a slot for this priority, the message is dropped without a log
    // line.
    if (MessageComponent* slot = UIMsg ? UIMsg->SlotFor(priority) : nullptr) {
        slot->DisplayMessage(text, duration, tiedToCurrentScene);
    }
}

void UserMessageManager::UserMessage(const std::string& text, bool tieToCurrentScene) {
    UserMessage(text, UsualDuration, UserMsgPriority::lo, tieToCurrentScene);
}

}  // namespace brambleton
