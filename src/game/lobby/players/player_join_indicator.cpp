/*
 * Runs one join sign, both its look on this peer and its spread to the others. A public call
 * changes the labels at once and, with authority, goes on to a Cmd method, which stores the
 * synchronised value and calls the matching Rpc. The Rpc repeats the change on peers without
 * authority, where the same check stops it from being sent again. OnStart rebuilds the look from
 * the synchronised values, while Beckon and localJoining never leave this peer.
 */
#include "game/lobby/players/player_join_indicator.h"

#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/scene/frame/time.h"
#include "engine/system/text/enum_names.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/glyphs/multi_controller_button.h"

namespace brambleton {

REGISTER_COMPONENT(playerJoinIndicator);

void playerJoinIndicator::Describe(Fields& fields) {
    fields.Required("Press", Press);
    fields.Required("PickLevel", PickLevel);
    fields.Required("ChooseCharacter", ChooseCharacter);
    fields.Required("AnimalName", AnimalName);
    fields.Required("Ready", Ready);
    fields.Required("Waiting", Waiting);
    fields.Required("AnimalNameShadow", AnimalNameShadow);
    fields.Required("Joining", Joining);
    fields.Optional("multiControllerButton", multiControllerButton);
    fields.Optional("beckonPeriod", beckonPeriod);
    fields.Optional("beckonScale", beckonScale);
}

void playerJoinIndicator::DescribeSynced(SyncedState& synced) {
    synced.Add(color, animal, state);
}

void playerJoinIndicator::OnCreate() {
    ShowLook(IndicatorState::PRESSA);
    // The resting sizes have to be read before any swell changes them, since SwellJoinLine works
    // from them.
    pressScale = Press->GetObject().LocalScale();
    if (multiControllerButton) glyphScale = multiControllerButton->GetObject().LocalScale();
}

void playerJoinIndicator::OnStart() {
    // A late joiner shows what the host has set so far.
    ShowLook(state);
    ShowTint(color);
    if (animal != Animals::NONE) ShowName(animal, altSkin);
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, true);
}

void playerJoinIndicator::OnDestroy() {
    // Pairs with OnStart, so that events no longer go to a sign that is gone.
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, false);
}

void playerJoinIndicator::handleEvent(const GameEvent& event) {
    // The name is put together in code, so it has to be fetched again in the new language.
    if (event.Is<LanguageChangeEvent>() && animal != Animals::NONE) ShowName(animal, altSkin);
}

// Looks

void playerJoinIndicator::ShowLook(IndicatorState look) {
    // Everything goes dark first, so a look only has to name what it lights, whatever was showing
    // before. This also takes down the joining line that localJoining put up.
    for (Label* text : {Press.Get(), PickLevel.Get(), ChooseCharacter.Get(), AnimalName.Get(), Ready.Get(),
                        Waiting.Get(), AnimalNameShadow.Get(), Joining.Get()}) {
        if (text) text->GetObject().SetActive(false);
    }
    const auto show = [](const Ref<Label>& text) {
        if (text) text->GetObject().SetActive(true);
    };
    switch (look) {
        case IndicatorState::PRESSA: show(Press); break;
        case IndicatorState::CHOOSECHARACTER: show(ChooseCharacter); break;
        case IndicatorState::PICKLEVEL: show(PickLevel); break;
        case IndicatorState::READY: show(Ready); break;
        case IndicatorState::WAITING: ShowWaiting(); break;
    }
    // A waiting sign needs all its face for what is missing; its colour still says whose it is.
    if (look == IndicatorState::PICKLEVEL || look == IndicatorState::READY) {
        show(AnimalName);
        show(AnimalNameShadow);
    }
    // The button glyph belongs to the press line and is hidden with every other look.
    if (multiControllerButton) multiControllerButton->SetHidden(look != IndicatorState::PRESSA);
}

void playerJoinIndicator::localJoining() {
    // Used to clear the sign; the press line and its glyph are then swapped for the joining line.
    // `state` stays as it was, and the next ShowLook ends the joining look.
    ShowLook(IndicatorState::PRESSA);
    Press->GetObject().SetActive(false);
    if (multiControllerButton) multiControllerButton->SetHidden(true);
    Joining->GetObject().SetActive(true);
}

void playerJoinIndicator::PressEnabled() {
    ShowLook(IndicatorState::PRESSA);
    if (HasAuthority()) CmdPressEnabled();
}

void playerJoinIndicator::ChooseCharacterEnabled() {
    ShowLook(IndicatorState::CHOOSECHARACTER);
    if (HasAuthority()) CmdChooseCharacterEnabled();
}

void playerJoinIndicator::PickLevelEnabled() {
    ShowLook(IndicatorState::PICKLEVEL);
    if (HasAuthority()) CmdPickLevelEnabled();
}

void playerJoinIndicator::ReadyEnabled() {
    ShowLook(IndicatorState::READY);
    if (HasAuthority()) CmdReadyEnabled();
}

void playerJoinIndicator::WaitingEnabled() {
    ShowLook(IndicatorState::WAITING);
    if (HasAuthority()) CmdWaitingEnabled();
}

void playerJoinIndicator::ShowWaiting() {
    const bool creative = GameSettings::GetInstance().GameMode() == GameMode::CREATIVE;
    if (const Ref<LocalizedText> text = Waiting->Find<LocalizedText>()) {
        text->SetTerm(creative ? "Treehouse/CreativeNeedsTwo" : "Treehouse/PartyNeedsTwo");
    }
    Waiting->GetObject().SetActive(true);
}

void playerJoinIndicator::Beckon(bool on) {
    // A `beckonTime` of 0 or more doubles as the "on" flag. Asking again for what is already so
    // returns here, so repeated calls do not restart the swell.
    if (on == (beckonTime >= 0)) return;
    beckonTime = on ? 0 : -1;
    // Beckoning can stop in the middle of a swell, so the line is put back to its resting size.
    if (!on) SwellJoinLine(1);
}

void playerJoinIndicator::OnUpdate() {
    if (beckonTime < 0) return;
    beckonTime += Time::UnscaledDelta();
    // Turns the time into a smooth wave from 0 to 1 and back. With a period of 0.8 and a
    // `beckonScale` of 1.12, the scale is 1 at the start, 1.06 after 0.2 seconds, 1.12 after 0.4
    // and 1 again after 0.8.
    const float swell = 0.5f - 0.5f * std::cos(beckonTime / beckonPeriod * 2 * Pi);
    SwellJoinLine(1 + (beckonScale - 1) * swell);
}

void playerJoinIndicator::SwellJoinLine(float scale) {
    // Multiplies the stored size and not the current one, so that the swells do not pile up frame
    // after frame.
    Press->GetObject().SetLocalScale(pressScale * scale);
    if (multiControllerButton) multiControllerButton->GetObject().SetLocalScale(glyphScale * scale);
}

void playerJoinIndicator::CmdPressEnabled() {
    COMMAND(CmdPressEnabled);
    // Storing the state is what lets a late joiner see it; the Rpc below serves the peers already
    // present. The other looks follow the same two steps.
    state = IndicatorState::PRESSA;
    RpcPressEnabled();
}

void playerJoinIndicator::CmdChooseCharacterEnabled() {
    COMMAND(CmdChooseCharacterEnabled);
    state = IndicatorState::CHOOSECHARACTER;
    RpcChooseCharacterEnabled();
}

void playerJoinIndicator::CmdPickLevelEnabled() {
    COMMAND(CmdPickLevelEnabled);
    state = IndicatorState::PICKLEVEL;
    RpcPickLevelEnabled();
}

void playerJoinIndicator::CmdReadyEnabled() {
    COMMAND(CmdReadyEnabled);
    state = IndicatorState::READY;
    RpcReadyEnabled();
}

void playerJoinIndicator::CmdWaitingEnabled() {
    COMMAND(CmdWaitingEnabled);
    state = IndicatorState::WAITING;
    RpcWaitingEnabled();
}

void playerJoinIndicator::RpcPressEnabled() {
    REMOTE_CALL(RpcPressEnabled);
    // The peer with authority has shown the look already. Elsewhere PressEnabled changes only the
    // labels, because its own authority check fails there.
    if (!HasAuthority()) PressEnabled();
}

void playerJoinIndicator::RpcChooseCharacterEnabled() {
    REMOTE_CALL(RpcChooseCharacterEnabled);
    if (!HasAuthority()) ChooseCharacterEnabled();
}

void playerJoinIndicator::RpcPickLevelEnabled() {
    REMOTE_CALL(RpcPickLevelEnabled);
    if (!HasAuthority()) PickLevelEnabled();
}

void playerJoinIndicator::RpcReadyEnabled() {
    REMOTE_CALL(RpcReadyEnabled);
    if (!HasAuthority()) ReadyEnabled();
}

void playerJoinIndicator::RpcWaitingEnabled() {
    REMOTE_CALL(RpcWaitingEnabled);
    if (!HasAuthority()) WaitingEnabled();
}

// The name and the tint

void playerJoinIndicator::ShowName(Animals shown, bool skin) {
    // Remembered so that a change of language can rebuild the name with the same skin.
    altSkin = skin;
    const std::string name = shown == Animals::NONE ? std::string() : Character::GetLocalizedAnimal(shown, skin);
    // The shadow is a label of its own and must always carry the same text.
    AnimalName->SetText(name);
    AnimalNameShadow->SetText(name);
}

void playerJoinIndicator::setAnimalName(Animals shown, bool skin) {
    ShowName(shown, skin);
    if (HasAuthority()) CmdsetAnimalName(static_cast<int>(shown), skin);
}

void playerJoinIndicator::CmdsetAnimalName(int shown, bool skin) {
    COMMAND(CmdsetAnimalName, shown, skin);
    const auto value = static_cast<Animals>(shown);
    // The animal travels as a plain number. One that matches no declared animal is dropped before
    // it is stored or passed on.
    if (!IsDeclared(value)) return;
    animal = value;
    RpcsetAnimalName(shown, skin);
}

void playerJoinIndicator::RpcsetAnimalName(int shown, bool skin) {
    REMOTE_CALL(RpcsetAnimalName, shown, skin);
    const auto value = static_cast<Animals>(shown);
    if (!HasAuthority() && IsDeclared(value)) {
        // Set together with the name, because handleEvent reads `animal` to decide whether there
        // is a name to translate.
        animal = value;
        ShowName(value, skin);
    }
}

void playerJoinIndicator::ShowTint(Color tint) {
    for (Label* text :
         {Press.Get(), PickLevel.Get(), ChooseCharacter.Get(), AnimalName.Get(), Ready.Get(), Waiting.Get()}) {
        if (text) text->color = tint;
    }
}

void playerJoinIndicator::setTintColor(Color tint) {
    ShowTint(tint);
    if (HasAuthority()) CmdsetTintColor(tint);
}

void playerJoinIndicator::CmdsetTintColor(Color tint) {
    COMMAND(CmdsetTintColor, tint);
    // Kept for late joiners, whose OnStart paints the labels from it.
    color = tint;
    RpcsetTintColor(tint);
}

void playerJoinIndicator::RpcsetTintColor(Color tint) {
    REMOTE_CALL(RpcsetTintColor, tint);
    // Paints only the labels; `color` itself reaches the other peers as synchronised state.
    if (!HasAuthority()) ShowTint(tint);
}

}  // namespace brambleton
