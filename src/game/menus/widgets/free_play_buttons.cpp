/*
 * Menu widgets around free play: a mode switch with its play button, toggle groups, and small
 * pieces that show or hide objects. The switch only remembers a choice; the play button reads it,
 * writes it to the game settings and then runs its configured calls. Toggle buttons hold no
 * selection of their own: each passes its click to its group, which keeps the selection, recolours
 * all its buttons and then notifies. The gamepad viewer filters its pictures once at the start and
 * afterwards steps through that filtered list.
 */
#include "game/menus/widgets/free_play_buttons.h"

#include "engine/assets/localization.h"
#include "engine/physics/box_collider.h"
#include "engine/system/containers.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/platform/platform_filter.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/pick_cursor.h"
#include "game/menus/book/inventory_book.h"
#include "game/net/lobby_manager.h"

namespace brambleton {
namespace {

bool OnePlayerInTheLobby() {
    const LobbyManager* lobby = LobbyManager::instance();
    if (!lobby) return false;
    const std::vector<Ref<LobbyPlayer>> players = lobby->GetLobbyPlayers();
    // Empty references in the list are not counted as players. Without a lobby the answer is
    // false, so the switch then goes through the full order of modes.
    return std::ranges::count_if(players, [](const Ref<LobbyPlayer>& player) { return bool(player); }) == 1;
}

}  // namespace

REGISTER_COMPONENT(FreeplayModeSwitchButton);
REGISTER_COMPONENT(FreeplayPlayLevelButton);
REGISTER_COMPONENT(GetCodeToggleButton);
REGISTER_COMPONENT(GetCodeToggleGroup);
REGISTER_COMPONENT(HideOutsideFreeplay);
REGISTER_COMPONENT(GamepadViewer);
REGISTER_COMPONENT(GameRulePage);

// ---- The mode switch

void FreeplayModeSwitchButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("CurrentMode", CurrentMode);
}

void FreeplayModeSwitchButton::OnStart() {
    PickableButton::OnStart();
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, true);
    // The names have to be loaded before `toNextMode`, which builds the button's text from them.
    getModeNames();
    // This already advances once, so the mode shown first is the one after the configured
    // `CurrentMode`. A lone player with the default, free play, starts on challenge.
    toNextMode();
}

void FreeplayModeSwitchButton::OnDestroy() {
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, false);
    PickableButton::OnDestroy();
}

void FreeplayModeSwitchButton::handleEvent(const GameEvent& event) {
    PickableButton::handleEvent(event);
    if (event.Is<LanguageChangeEvent>()) getModeNames();
}

void FreeplayModeSwitchButton::getModeNames() {
    // The enum's value is the index, so these four modes must keep values from 0 to 3 to fit the
    // array.
    modeNames[ToInt(GameMode::FREEPLAY)] = Localization::Translate("RuleBook/FreePlayText");
    modeNames[ToInt(GameMode::CREATIVE)] = Localization::Translate("RuleBook/CreativeModeText");
    modeNames[ToInt(GameMode::PARTY)] = Localization::Translate("RuleBook/PartyModeText");
    modeNames[ToInt(GameMode::CHALLENGE)] = Localization::Translate("RuleBook/ChallengeModeText");
}

void FreeplayModeSwitchButton::toNextMode() {
    if (OnePlayerInTheLobby()) {
        // Any mode other than challenge leads to challenge, so a player left alone on party or
        // creative joins this pair of modes at the next press.
        CurrentMode = CurrentMode == GameMode::CHALLENGE ? GameMode::FREEPLAY : GameMode::CHALLENGE;
    } else {
        CurrentMode = GameState::NextMode(CurrentMode);
    }
    const int mode = ToInt(CurrentMode);
    // A mode without an entry in the array shows the heading with no name after it.
    const std::string name = IsValidIndex(modeNames, mode) ? modeNames[mode] : "";
    if (buttonText) buttonText->SetText(Localization::Translate("RuleBook/Game Mode") + name);
}

void FreeplayModeSwitchButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    toNextMode();
}

void FreeplayPlayLevelButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("ModeButton", ModeButton);
    fields.Optional("OnClick", OnClick);
}

void FreeplayPlayLevelButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    GameSettings& settings = GameSettings::GetInstance();
    // Nothing happens if the mode is already set, or unless the inventory book is there and
    // `ShowingOnHost`.
    if (ModeButton->CurrentMode == settings.GameMode() || !inventoryBook || !inventoryBook->ShowingOnHost) return;
    // The mode is set before the calls run, so that they find the new one in the settings.
    settings.SetGameMode(ModeButton->CurrentMode);
    for (const Call& call : OnClick) call.Invoke(&cursor);
}

// ---- Toggle groups

void GetCodeToggleButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("toggleGroup", toggleGroup);
    fields.Optional("toggleValue", toggleValue);
    fields.Optional("bgImage", bgImage);
}

void GetCodeToggleButton::OnStart() {
    PickableButton::OnStart();
    Enable(true);
}

void GetCodeToggleButton::OnUpdate() {
    UpdateShown();
    ShowTip(!HoveredCursors.empty());
}

void GetCodeToggleButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // The button does not change its own look here; the group decides whether this click selects
    // or clears, and sets the colours.
    toggleGroup->OnClickToggleButton(*this);
}

void GetCodeToggleButton::SetBGColor(Color color) {
    if (bgImage) bgImage->color = color;
}

void GetCodeToggleGroup::Describe(Fields& fields) {
    fields.Required("toggleButtons", toggleButtons);
    fields.Optional("selectedColor", selectedColor);
    fields.Optional("unselectedColor", unselectedColor);
    fields.Optional("OnValueChange", OnValueChange);
}

void GetCodeToggleGroup::OnClickToggleButton(GetCodeToggleButton& button) {
    // With button A chosen, a click on B chooses B, and a second click on B chooses none.
    selectedToggleButton = selectedToggleButton == &button ? nullptr : &button;
    UpdateBGColors();
    // Selection and colours are settled first, so a listener that asks `GetCurrentValue` gets the
    // new value.
    ValueChanged();
}

void GetCodeToggleGroup::SelectButtonByIndex(int idx, bool triggerEvent) {
    // -1 clears the selection; any other index outside the list makes `at` throw. Unlike a click,
    // choosing the same button again keeps it chosen.
    selectedToggleButton = idx == -1 ? nullptr : toggleButtons.at(idx);
    UpdateBGColors();
    // Passing false sets the selection without running the `OnValueChange` calls, for instance to
    // display a stored value.
    if (triggerEvent) ValueChanged();
}

int GetCodeToggleGroup::GetCurrentValue() const {
    // A button's `toggleValue` should not be -1, since callers could not tell it from no choice.
    return selectedToggleButton ? selectedToggleButton->toggleValue : -1;
}

void GetCodeToggleGroup::UpdateBGColors() {
    for (GetCodeToggleButton* button : toggleButtons)
        button->SetBGColor(button == selectedToggleButton.Get() ? selectedColor : unselectedColor);
}

void GetCodeToggleGroup::SetInteractable(bool interactable) {
    // The alpha only dims the group. Input is governed by the buttons' colliders below, and the
    // selection stays as it was.
    if (CanvasGroup* group = Find<CanvasGroup>()) group->alpha = interactable ? 1 : 0.5f;
    for (GetCodeToggleButton* button : toggleButtons) {
        if (BoxCollider* collider = button->Find<BoxCollider>()) collider->SetEnabled(interactable);
    }
}

void GetCodeToggleGroup::ValueChanged() {
    for (const Call& call : OnValueChange) call.Invoke(this);
}

// ---- Small scene pieces

void HideOutsideFreeplay::Describe(Fields& fields) {
    fields.Required("objectsToHide", objectsToHide);
}

void HideOutsideFreeplay::OnCreate() {
    // The mode is read once, on creation. A later change of mode neither hides these objects nor
    // brings them back.
    if (GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY) return;
    for (Object* object : objectsToHide) {
        if (object) object->SetActive(false);
    }
}

void GamepadViewer::Describe(Fields& fields) {
    fields.Required("gamepadHolders", gamepadHolders);
    fields.Optional("currentGamePad", currentGamePad);
    fields.Operation<&GamepadViewer::ShowNext>("ShowNext");
    fields.Operation<&GamepadViewer::ShowPrevious>("ShowPrevious");
}

void GamepadViewer::OnStart() {
    allowedGamePads.clear();
    for (Object* holder : gamepadHolders) {
        // Every holder is switched off, even those the platform does not allow, so that only the
        // one picked by `Show` is visible.
        holder->SetActive(false);
        const IPlatformFilter* filter = holder->Find<IPlatformFilter>();
        // A holder without a filter is allowed everywhere. From here on `currentGamePad` counts
        // allowed holders only: if the second of four is refused, index 1 means the third.
        if (!filter || filter->GetAllowed()) allowedGamePads.push_back(holder);
    }
    Show(currentGamePad);
}

void GamepadViewer::Show(int index) {
    // An index outside the list changes nothing, which also covers a platform with no allowed
    // holder.
    if (!IsValidIndex(allowedGamePads, index)) return;
    currentGamePad = index;
    allowedGamePads[index]->SetActive(true);
}

void GamepadViewer::ShowNext() {
    if (allowedGamePads.empty()) return;
    // The old picture is hidden before the new one is shown. With a single allowed holder both are
    // the same object, and the reverse order would leave it hidden.
    if (IsValidIndex(allowedGamePads, currentGamePad)) allowedGamePads[currentGamePad]->SetActive(false);
    // Wraps at the end: with three pictures, index 2 goes to 3 % 3 = 0.
    Show((currentGamePad + 1) % Count(allowedGamePads));
}

void GamepadViewer::ShowPrevious() {
    if (allowedGamePads.empty()) return;
    if (IsValidIndex(allowedGamePads, currentGamePad)) allowedGamePads[currentGamePad]->SetActive(false);
    // Wraps at the start: with three pictures, index 0 goes to 2.
    Show(currentGamePad <= 0 ? Count(allowedGamePads) - 1 : currentGamePad - 1);
}

}  // namespace brambleton
