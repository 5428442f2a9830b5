/*
 * Works out every frame, from the voting setting and the lobby session, which panes and settings
 * are active, so a change in either needs no event.
 */
#include "game/tablet/screens/twitch_settings_visibility_toggler.h"

#include "engine/scene/objects/object.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/lobby_manager.h"

namespace brambleton {

REGISTER_COMPONENT(TwitchSettingsVisibilityToggler);

void TwitchSettingsVisibilityToggler::Describe(Fields& fields) {
    fields.Required("settingsPane", settingsPane);
    fields.Required("hostOnlyPane", hostOnlyPane);
    fields.Optional("settingsToHideIfVotingOff", settingsToHideIfVotingOff);
}

void TwitchSettingsVisibilityToggler::OnUpdate() {
    const bool voting = GameSettings::GetInstance().enableTwitchVoting;
    for (const Ref<Object>& setting : settingsToHideIfVotingOff) {
        // Entries in the list may be empty.
        if (setting) setting->SetActive(voting);
    }
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Without a session the player counts as host, so exactly one pane is on.
    const bool hosting = !session || session->IsHost();
    settingsPane->SetActive(hosting);
    hostOnlyPane->SetActive(!hosting);
}

}  // namespace brambleton
