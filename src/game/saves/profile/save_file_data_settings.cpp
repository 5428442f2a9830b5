/*
 * Looks up and changes key bindings in the profile's two tables, and pushes the stored options
 * into the running game. Changing a binding touches the table alone; the keyboard gets it with the
 * next `ApplySettings`.
 */
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/render/screen.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/rules/settings/settings_save.h"
#include "game/core/state/game_state.h"
#include "game/input/keyboard_input.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {

namespace {

std::optional<KeyCode> CodeIn(const KeyBindingTable& table, InputKey key) {
    auto row = std::ranges::find(table, key, &KeyBinding::key);
    return row == table.end() ? std::nullopt : std::optional(row->code);
}

void SetCodeIn(KeyBindingTable& table, InputKey key, KeyCode code) {
    // A missing row marks a control that cannot be rebound, so none is added.
    auto row = std::ranges::find(table, key, &KeyBinding::key);
    if (row != table.end()) row->code = code;
}

}  // namespace

std::optional<KeyCode> SaveFileData::GetKeyBinding(InputKey key) const {
    return CodeIn(DefaultKeys, key);
}

std::optional<KeyCode> SaveFileData::GetAltKeyBinding(InputKey key) const {
    return CodeIn(DefaultAltKeys, key);
}

void SaveFileData::SetKeyBinding(InputKey key, KeyCode code) {
    SetCodeIn(DefaultKeys, key, code);
}

void SaveFileData::SetAltKeyBinding(InputKey key, KeyCode code) {
    SetCodeIn(DefaultAltKeys, key, code);
}

void SaveFileData::ApplySoundVolumes(float bgm, float sfx) {
    GameSettings::Music = bgm;
    GameSettings::Sound = sfx;
    // The settings above are stored even while audio is suspended; just the parameters below are
    // skipped.
    if (Audio::IsSuspended()) return;
    // The parameters run on a scale of 100, so a stored 0.8 becomes 80.
    Audio::SetParameter(Audio::MusicVolume, bgm * 100);
    Audio::SetParameter(Audio::EffectsVolume, sfx * 100);
}

void SaveFileData::ApplySettings() const {
    ApplySoundVolumes(MusicVolume, SoundVolume);

    GameSettings& settings = GameSettings::GetInstance();
    settings.ApplyOverridesFrom({AFKAutoKickTime, OnlineChatEmotes, OnlinePlayerNames, CameraLocalOnly});
    // Where the platform cannot turn cross-play off, this is true even if the profile says false.
    settings.CrossPlatformToggle = CrossPlatformToggle || !GameSettings::PlatformCanDisableCrossPlay;
    Screen::SetVSync(VSync);

    // There may be no keyboard, and then the bindings just stay in the profile.
    if (Ref<KeyboardInput> keyboard = GameState::GetInstance().Keyboard) {
        keyboard->ApplyBindings(DefaultKeys, DefaultAltKeys);
    }
    // With no language stored, the current one stays.
    if (language) Localization::SetCurrentLanguage(*language);
}

}  // namespace brambleton
