/*
 * Turns a press into an event that carries the button's colour, background or level. Colour and
 * background buttons hold a fixed choice, whereas music and ambience buttons step through the
 * built-in levels, one at each press. These two also listen to network messages, so their level
 * follows a choice that came over the net, and Refresh writes its name on the button.
 */
#include "game/menus/options/pickable_customization_button.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/levels/level_title.h"
#include "game/core/state/game_state.h"
#include "game/net/messages/match_messages.h"
#include "game/stage/background/background_library.h"

namespace brambleton {
namespace {

using enum PickableCustomizationButton::CustomizationType;

/// A level brings its music and ambience, so those that have no scene yet are passed over.
LevelName getNextLevel(LevelName level) {
    // A level that is not built in starts at -1, so the first try is index 0. With 5 levels and
    // level 3 the order is 4, 0, 1, 2, 3; the level itself comes last.
    const int from = FindBuiltInLevel(level) ? ToInt(level) : -1;
    const int count = BuiltInLevelCount();
    for (int step = 1; step <= count; ++step) {
        const auto next = static_cast<LevelName>((from + step) % count);
        if (Scene::Exists(GameState::GetLevelSceneName(next))) return next;
    }
    // Reached when no built-in level has a scene, or there are none.
    return level;
}

}  // namespace

REGISTER_COMPONENT(PickableCustomizationButton);

void PickableCustomizationButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("customizationType", customizationType);
    fields.Optional("Defaultcolor", Defaultcolor);
    fields.Optional("CustomBackgroundToSet", CustomBackgroundToSet);
    fields.Optional("MusicFromLevel", MusicFromLevel);
}

void PickableCustomizationButton::OnStart() {
    PickableButton::OnStart();
    if (customizationType == Background && !BackgroundLibrary::Instance().GetBackground(CustomBackgroundToSet)) {
        return GetObject().SetActive(false);
    }
    // Relies on Music and Ambience being last in the enum; a type added after them would count as
    // a level chooser too.
    if (customizationType >= Music) GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
    if (customizationType == BlockColors && Defaultcolor)
        GameEventManager::SendEvent(SetpieceColorChangeEvent{image->color});
}

void PickableCustomizationButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // Stepped before the switch so that the event carries the new level.
    if (customizationType >= Music) MusicFromLevel = getNextLevel(MusicFromLevel);
    switch (customizationType) {
        case BlockColors: GameEventManager::SendEvent(SetpieceColorChangeEvent{image->color}); break;
        case Background: GameEventManager::SendEvent(SetCustomBackgroundEvent{CustomBackgroundToSet}); break;
        case Music: GameEventManager::SendEvent(SetCustomMusicEvent{MusicFromLevel}); break;
        case Ambience: GameEventManager::SendEvent(SetCustomAmbienceEvent{MusicFromLevel}); break;
    }
}

void PickableCustomizationButton::Refresh() {
    if (customizationType >= Music) buttonText->SetText(LocalizedLevelName(MusicFromLevel));
}

void PickableCustomizationButton::handleEvent(const GameEvent& event) {
    // Both kinds of button get both messages, so each checks its own type. Only the field changes;
    // no event is sent in return.
    if (auto* music = MessageIn<MsgSetCustomMusic>(event); music && customizationType == Music) {
        MusicFromLevel = music->newLevelMusic;
    } else if (auto* ambience = MessageIn<MsgSetCustomAmbience>(event); ambience && customizationType == Ambience) {
        MusicFromLevel = ambience->newLevelAmbiance;
    }
}

}  // namespace brambleton
