/*
 * Makes a set of buttons act as one choice, with the chosen button shown as Simple and the others
 * as Transparent. Clicks and SelectByValue find an index and go through Select, which stores it,
 * updates the buttons and can raise OnValueChanged. ResetButtons rebuilds the entries from the
 * child buttons and connects their clicks to Select.
 */
#include "game/tablet/widgets/tablet_toggle_button_group.h"

#include "engine/system/log.h"

namespace brambleton {

REGISTER_COMPONENT(TabletToggleButtonGroup);

void TabletToggleButtonGroup::ToggleButtonData::Describe(Fields& fields) {
    fields.Required("button", button);
    fields.Optional("value", value);
    fields.Optional("shouldDisable", shouldDisable);
}

void TabletToggleButtonGroup::Describe(Fields& fields) {
    fields.Repeated("toggleButton", toggleButtons);
    fields.Optional("defaultIndex", defaultIndex);
    fields.Optional("OnValueChanged", OnValueChanged.calls);
}

// Without a valid selection, as after Deselect, this gives 0, which a caller can't tell from an
// entry whose value is 0.
int TabletToggleButtonGroup::Value() const {
    return IsValidIndex(toggleButtons, selectedIndex) ? toggleButtons[selectedIndex].value : 0;
}

void TabletToggleButtonGroup::OnClickButton(TabletButton& button) {
    for (int index = 0; index < static_cast<int>(toggleButtons.size()); ++index) {
        if (toggleButtons[index].button.Get() == &button) return Select(index, true);
    }
}

// The first match wins: with values 10, 20 and 20, asking for 20 selects index 1. Without a match
// the selection stays as it was.
void TabletToggleButtonGroup::SelectByValue(int value, bool raiseEvent) {
    for (int index = 0; index < static_cast<int>(toggleButtons.size()); ++index) {
        if (toggleButtons[index].value == value) return Select(index, raiseEvent);
    }
    Log::Error("TabletToggleButtonGroup {} could not select entry with value {}", GetObject().Name(), value);
}

void TabletToggleButtonGroup::Select(int index, bool raiseEvent) {
    // Choosing the selected entry again raises no event. For a new one, the index is stored before
    // the event, so a listener that calls Value gets the new value.
    if (index == selectedIndex) return;
    selectedIndex = index;
    UpdateButtonProperties();
    if (raiseEvent) OnValueChanged.Invoke(this);
}

void TabletToggleButtonGroup::Deselect() {
    selectedIndex = -1;
    UpdateButtonProperties();
}

void TabletToggleButtonGroup::UpdateButtonProperties() {
    for (int index = 0; index < static_cast<int>(toggleButtons.size()); ++index) {
        const ToggleButtonData& entry = toggleButtons[index];
        if (!entry.button) continue;
        const bool selected = index == selectedIndex;
        const auto type = selected ? TabletButton::ButtonType::Simple : TabletButton::ButtonType::Transparent;
        // The button's type serves as the record of what was applied, so the interactable and
        // disabled flags are written only when a button's type has to change.
        if (entry.button->GetButtonType() == type) continue;
        entry.button->SetButtonType(type);
        entry.button->SetInteractable(!selected);
        entry.button->SetDisabled(entry.shouldDisable);
    }
}

void TabletToggleButtonGroup::ResetButtons() {
    toggleButtons.clear();
    for (const Ref<TabletButton>& button : FindAllInChildren<TabletButton>()) {
        const int index = static_cast<int>(toggleButtons.size());
        toggleButtons.push_back({.button = button, .value = index});
        const bool isDefault = index == defaultIndex;
        button->SetButtonType(isDefault ? TabletButton::ButtonType::Simple : TabletButton::ButtonType::Transparent);
        button->SetInteractable(!isDefault);
        // Removes every click listener, those added elsewhere too, so that repeated calls of
        // ResetButtons do not pile up listeners.
        button->OnClick.RemoveAllListeners();
        button->OnClick.AddListener([this, index](PickCursor&) { Select(index, true); });
        button->SetDisabled(false);
    }
}

}  // namespace brambleton
