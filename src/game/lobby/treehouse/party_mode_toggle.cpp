/*
 * Carries a press of the mode button to the host and applies the mode switch when its message is
 * received. PartyModeToggle::OnUpdate only sends the request; handleEvent leads to SwitchToMode,
 * which writes GameSettings and starts BlendToTheme, and that routine plays the sounds once the
 * colours have landed. ModeDependantColor listens for the same message by itself and blends its
 * own sprites. Both keep a handle to their running blend and stop it before they start another, so
 * two blends do not write the same colours.
 */
#include "game/lobby/treehouse/party_mode_toggle.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/menus/widgets/text_widgets.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/stage/decoration/animator_offsets.h"

namespace brambleton {

REGISTER_COMPONENT(PartyModeToggle);
REGISTER_COMPONENT(ModeDependantColor);

namespace {

// `label` is a localization key; the other three are names handed to Audio::Post.
struct ModeSounds {
    const char* label;
    const char* on;
    const char* off;
    const char* music;
};

/// By the mode's number.
constexpr std::array<ModeSounds, 4> Sounds{{
    {"InLobby/FreePlayButtonText", "SFX_Lobby_Mode_FreePlay_On", "SFX_Lobby_Mode_FreePlay_Off", "Lobby_Freeplay"},
    {"InLobby/CreativeText", "SFX_Lobby_Mode_Creative_On", "SFX_Lobby_Mode_Creative_Off", "Lobby_Normal"},
    {"InLobby/PartyText", "SFX_Lobby_Mode_Party_On", "SFX_Lobby_Mode_Party_Off", "Lobby_PartyMode"},
    {"InLobby/ChallengeModeButtonText", "SFX_Lobby_Mode_Challenge_On", "SFX_Lobby_Mode_Challenge_Off",
     "Lobby_Challenge"},
}};

const ModeSounds* SoundsOf(GameMode mode) {
    // The cast also turns a negative mode into a huge index, so the one size check catches both
    // ends: 3 gives the last entry, 4 or -1 gives null.
    const auto index = static_cast<size_t>(mode);
    return index < Sounds.size() ? &Sounds[index] : nullptr;
}

/// Moves `t` towards 1 by one frame of the blend, landing on 1 exactly.
float BlendStep(float t, float speed) {
    // At speed 2 a frame of 0.1 seconds adds 0.2, so a whole blend takes about half a second. From
    // 0.9 the sum 1.1 is cut to 1, which ends the callers' loops.
    return std::min(1.0f, t + Time::Delta() * speed);
}

}  // namespace

std::string ModeButtonText(GameMode mode) {
    const ModeSounds* sounds = SoundsOf(mode);
    return sounds ? Localization::Translate(sounds->label) : std::string();
}

void PartyModeColor::Describe(Fields& fields) {
    fields.Optional("ColorGroupHolders", ColorGroupHolders);
}

// Works from initialColor each time instead of from the last result, so the colour depends on `t`
// alone and not on how many frames led there: black to white at 0.25 is a quarter grey.
void PartyModeColor::SetTo(float t) {
    currentColor = Lerp(initialColor, targetColor, std::clamp(t, 0.0f, 1.0f));
    for (const Ref<Sprite>& sprite : spriteRenderers) {
        if (sprite) sprite->color = currentColor;
    }
}

void TreehouseModeTheme::Describe(Fields& fields) {
    fields.Required("colors", colors);
    fields.Optional("ShowDiscoBall", ShowDiscoBall);
    fields.Optional("ShowFlashingArrows", ShowFlashingArrows);
}

// The toggle

void PartyModeToggle::Describe(Fields& fields) {
    fields.Optional("discoBallAnimator", discoBallAnimator);
    fields.Optional("PartyButton", PartyButton);
    fields.Optional("textFlipper", textFlipper);
    fields.Optional("textChanger", textChanger);
    fields.Repeated("colorGroup", cs);
    fields.Repeated("theme", Themes);
    fields.Optional("changeSpeedMultiplier", changeSpeedMultiplier);
}

void PartyModeToggle::OnStart() {
    flashingArrowAnimators = Scene::FindAll<FlashOffsetSpeed>(Inactive::Include);
    for (PartyModeColor& group : cs) {
        // The list is rebuilt from the holders, so starting again would not add the same sprites
        // twice.
        group.spriteRenderers.clear();
        for (const Ref<Object>& holder : group.ColorGroupHolders) {
            if (!holder) continue;
            for (const Ref<Sprite>& sprite : holder->FindAllInChildren<Sprite>(Inactive::Include))
                group.spriteRenderers.push_back(sprite);
        }
        // The first sprite found speaks for the whole group. A group without sprites keeps its
        // default white, and its currentColor still follows the blends for others to read.
        if (!group.spriteRenderers.empty()) group.initialColor = group.currentColor = group.spriteRenderers[0]->color;
    }

    if (textChanger) textChanger->SetNextString(Localization::Translate("InLobby/PartyText"));
    if (const TreehouseModeTheme* theme = ThemeOf(GameSettings::GetInstance().GameMode())) {
        if (discoBallAnimator) discoBallAnimator->SetBool("Deploy", theme->ShowDiscoBall);
        TakeTargets(*theme);
        // Goes straight to the target, so the treehouse starts in the current mode's colours
        // without a blend.
        for (PartyModeColor& group : cs) group.SetTo(1);
    }
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, LanguageChangeEvent>(this, true);
}

void PartyModeToggle::OnDestroy() {
    GameEventManager::RemoveListenerFromAll(this);
}

void PartyModeToggle::OnUpdate() {
    if (PartyButton && PartyButton->TriggeredThisFrame) AskForNextMode();
    // Cleared here after it has been read, so one press asks for one step and does not ask again
    // in the next frame.
    if (PartyButton) PartyButton->TriggeredThisFrame = false;
}

// Leaves this peer's GameSettings alone. The setting changes in SwitchToMode, when the message is
// received, so the look and the stored mode move together.
void PartyModeToggle::AskForNextMode() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // While players are locked for a load the press is dropped, not kept for later.
    if (session && session->HasPlayersLockedForLoad()) {
        Log::Warning("Ignored button press - we are locked for load!");
        return;
    }
    MsgSwitchToMode next;
    next.toMode = GameState::NextMode(GameSettings::GetInstance().GameMode());
    Net::SendToHost(next);
    GameEventManager::SendEvent(GameModeSetEvent{next.toMode});
}

void PartyModeToggle::handleEvent(const GameEvent& event) {
    if (const auto* switched = MessageIn<MsgSwitchToMode>(event)) return SwitchToMode(switched->toMode);
    // A new language replaces the label in place, without the flip that a mode switch triggers.
    if (event.Is<LanguageChangeEvent>() && textChanger && textChanger->TextBox())
        textChanger->TextBox()->SetText(ModeButtonText(GameSettings::GetInstance().GameMode()));
}

void PartyModeToggle::SwitchToMode(GameMode toMode) {
    Log::Info("Received message to switch to mode {}", EnumName(toMode));
    GameSettings& settings = GameSettings::GetInstance();
    // Has to be worked out before SetGameMode below, after which the two modes would be equal. A
    // message that repeats the current mode still restarts the blend and flips the label, but
    // writes no setting and sends no event.
    const bool modeChange = toMode != settings.GameMode();
    blend.Stop();
    blend = StartRoutine(BlendToTheme(toMode, modeChange));

    if (textChanger) textChanger->SetNextString(ModeButtonText(toMode));
    if (textFlipper) textFlipper->SetTrigger("Flip");
    if (modeChange) {
        settings.SetGameMode(toMode);
        GameEventManager::SendEvent(GameModeSetEvent{toMode});
    }
}

const TreehouseModeTheme* PartyModeToggle::ThemeOf(GameMode mode) const {
    const auto index = static_cast<size_t>(mode);
    // A theme without colours counts as no theme. Callers get null for it, as they do for a mode
    // past the end of the list.
    return index < Themes.size() && !Themes[index].colors.empty() ? &Themes[index] : nullptr;
}

void PartyModeToggle::TakeTargets(const TreehouseModeTheme& theme) {
    // Stops at the shorter list: with three groups and two colours, the third group keeps the
    // target it had.
    for (size_t group = 0; group < cs.size() && group < theme.colors.size(); ++group)
        cs[group].targetColor = theme.colors[group];
}

Routine PartyModeToggle::BlendToTheme(GameMode toMode, bool modeChange) {
    const TreehouseModeTheme* theme = ThemeOf(toMode);
    // Without a theme the routine ends before it touches anything, so the old colours stay and no
    // mode sounds are posted, though SwitchToMode still changes the mode.
    if (!theme) co_return;
    if (discoBallAnimator) discoBallAnimator->SetBool("Deploy", theme->ShowDiscoBall);
    // Starting from the colour now on show keeps an interrupted blend smooth: one stopped halfway
    // from white to black goes on from grey, not from white.
    for (PartyModeColor& group : cs) group.initialColor = group.currentColor;
    for (const Ref<FlashOffsetSpeed>& arrow : flashingArrowAnimators) {
        if (arrow) arrow->Show(theme->ShowFlashingArrows);
    }
    TakeTargets(*theme);

    float t = 0;
    while (t < 1) {
        t = BlendStep(t, changeSpeedMultiplier);
        for (PartyModeColor& group : cs) group.SetTo(t);
        co_await NextFrame();
    }
    for (PartyModeColor& group : cs) group.initialColor = group.targetColor;
    // Comes after the loop, so a mode whose blend is cut short by another switch posts no sounds.
    // lastAudioMode then still names the mode last recorded here, and the next "off" sound is that
    // one's.
    PlayModeSounds(toMode, modeChange);
}

// The first call with the button's audio unarmed posts no "off" sound, and posts the "on" sound
// and music only if the mode really changed. It then arms the button, so later calls post "off"
// for the last mode and "on" with music for the new one, even when the mode is the same.
void PartyModeToggle::PlayModeSounds(GameMode toMode, bool modeChange) {
    if (!PartyButton) return;
    const bool armed = PartyButton->WithAudio();
    if (armed) {
        // Must run before lastAudioMode is overwritten below, or the new mode would be switched
        // off instead of the old one.
        if (const ModeSounds* last = SoundsOf(lastAudioMode)) Audio::Post(last->off, GetObject());
    }
    if (armed || modeChange) {
        lastAudioMode = toMode;
        if (const ModeSounds* sounds = SoundsOf(toMode)) {
            Audio::Post(sounds->on, GetObject());
            Audio::Post(sounds->music, GetObject());
        }
    }
    if (!armed) {
        PartyButton->SetWithAudio(true);
        lastAudioMode = toMode;
    }
}

// Single sprites

void ModeDependantColor::Describe(Fields& fields) {
    fields.Optional("PartyModeColor", PartyModeColor);
    fields.Optional("CreativeModeColor", CreativeModeColor);
    fields.Optional("ChallengeModeColor", ChallengeModeColor);
    fields.Optional("FreeplayModeColor", FreeplayModeColor);
    fields.Optional("changeSpeedMultiplier", changeSpeedMultiplier);
}

void ModeDependantColor::OnStart() {
    SRs = GetObject().FindAll<Sprite>();
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
}

void ModeDependantColor::OnDestroy() {
    // The listener was added in OnStart, so it is taken off here before the object is gone.
    GameEventManager::RemoveListenerFromAll(this);
}

Color ModeDependantColor::GetColor(GameMode mode) const {
    switch (mode) {
        case GameMode::PARTY: return PartyModeColor;
        case GameMode::CREATIVE: return CreativeModeColor;
        case GameMode::CHALLENGE: return ChallengeModeColor;
        case GameMode::FREEPLAY: return FreeplayModeColor;
    }
    return Color(0, 1, 1, 1);
}

void ModeDependantColor::handleEvent(const GameEvent& event) {
    const auto* switched = MessageIn<MsgSwitchToMode>(event);
    if (!switched) return;
    Log::Info("Received message to switch to mode {}", EnumName(switched->toMode));
    blend.Stop();
    blend = StartRoutine(Blend(switched->toMode));
}

// Mixes the colours of two modes rather than reading the sprites back, so every sprite in the list
// shows the same colour whatever it had before. Halfway from free play to party, each is the even
// mix of those two colours.
Routine ModeDependantColor::Blend(GameMode toMode) {
    targetGameMode = toMode;
    float t = 0;
    while (t < 1) {
        t = BlendStep(t, changeSpeedMultiplier);
        const Color color = Lerp(GetColor(previousGameMode), GetColor(targetGameMode), t);
        for (const Ref<Sprite>& sprite : SRs) {
            if (sprite) sprite->color = color;
        }
        co_await NextFrame();
    }
    previousGameMode = toMode;
}

}  // namespace brambleton
