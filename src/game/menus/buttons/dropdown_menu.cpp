#include "game/menus/buttons/dropdown_menu.h"

#include "engine/assets/localization.h"
#include "engine/physics/collider.h"
#include "engine/system/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"

namespace brambleton {
namespace {

constexpr float DisabledAlpha = 0.4f;

}  // namespace

REGISTER_COMPONENT(DropdownEntry);
REGISTER_COMPONENT(DropdownMenu);

void DropdownEntry::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("EntryValue", EntryValue);
}

void DropdownEntry::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    dropdown->OnClickDropdownEntry(*this, true);
}

void DropdownMenu::Describe(Fields& fields) {
    fields.Required("mainLabel", mainLabel);
    fields.Required("mainBox", mainBox);
    fields.Required("popupBox", popupBox);
    fields.Optional("canvasGroup", canvasGroup);
    fields.Optional("OnValueChange", OnValueChange);
    fields.Optional("selectedDropdownEntry", selectedDropdownEntry);
    fields.Operation<&DropdownMenu::OnClickMainBox>("OnClickMainBox");
}

void DropdownMenu::OnCreate() {
    dropdownDeployed = false;
    GameEventManager::ChangeListener<NoteBookDisplayEvent, PickCursorClickedBackgroundEvent, LanguageChangeEvent>(this,
                                                                                                                  true);
    for (Object* child : popupBox->GetObject().Children()) AddEntry(*child);
}

void DropdownMenu::OnStart() {
    popupBox->GetObject().SetActive(false);
    if (GetSelectedEntryIndex() < 0) selectedDropdownEntry = nullptr;
    ShowSelection();
}

void DropdownMenu::OnUpdate() {
    if (deployed) PlacePopup();
}

void DropdownMenu::handleEvent(const GameEvent& event) {
    const auto* book = event.As<NoteBookDisplayEvent>();
    if (event.Is<LanguageChangeEvent>()) {
        ShowSelection();
    } else if (deployed && !(book && book->Opened)) {
        ShowPopup(false);
    }
}

void DropdownMenu::ShowPopup(bool show) {
    deployed = dropdownDeployed = show;
    OnRefreshVisibility();
    popupBox->GetObject().SetActive(show);
    if (show) {
        PickableButton::AllowOnlyButtons({dropdownEntries.begin(), dropdownEntries.end()});
        PlacePopup();
    } else {
        PickableButton::ResetMasks();
    }
}

void DropdownMenu::PlacePopup() {
    const Ref<Canvas> canvas = FindInParents<Canvas>();
    if (!canvas) return;
    const float x = popupBox->AnchoredPosition().x;
    popupBox->SetAnchoredPosition({x, -mainBox->Height()});
    if (popupBox->WorldRect().min.y < canvas->GetRect().WorldRect().min.y)
        popupBox->SetAnchoredPosition({x, popupBox->Height()});
}

void DropdownMenu::SetClickDisabled(bool disabled) {
    clickDisabled = disabled;
    if (canvasGroup) canvasGroup->alpha = disabled ? DisabledAlpha : 1;
    mainBox->Find<Collider>()->SetEnabled(!deployed && !disabled);
}

void DropdownMenu::OnClickDropdownEntry(DropdownEntry& entry, bool triggerOnChangeEvent) {
    ShowPopup(false);
    if (selectedDropdownEntry == &entry) return;
    selectedDropdownEntry = &entry;
    ShowSelection();
    if (triggerOnChangeEvent) OnValueChange.Invoke(this);
    if (entry.IsCreated()) entry.ResetScale();
}

void DropdownMenu::ClearSelection() {
    selectedDropdownEntry = nullptr;
    ShowSelection();
}

void DropdownMenu::ShowSelection() {
    const Ref<Label> label = selectedDropdownEntry ? selectedDropdownEntry->FindInChildren<Label>() : nullptr;
    if (!label) return mainLabel->SetText("");
    const Ref<LocalizedText> localized = label->Find<LocalizedText>();
    mainLabel->SetText(localized ? Localization::Translate(localized->Term()) : label->Text());
    mainLabel->SetFontSize(label->FontSize());
}

void DropdownMenu::SelectEntryByIndex(int idx, bool triggerOnChangeEvent) {
    if (Ref<DropdownEntry> entry = TryGetEntryByIndex(idx)) OnClickDropdownEntry(*entry, triggerOnChangeEvent);
}

Ref<DropdownEntry> DropdownMenu::TryGetEntryByIndex(int idx) const {
    if (!IsValidIndex(dropdownEntries, idx)) {
        Log::Error("Dropdown {} - Invalid index: {}", GetObject().Name(), idx);
        return nullptr;
    }
    if (!dropdownEntries[idx]) Log::Error("Dropdown {} - Null dropdown entry at index: {}", GetObject().Name(), idx);
    return dropdownEntries[idx];
}

Ref<DropdownEntry> DropdownMenu::FindFirstDropdownEntryWithCriteria(
    const std::function<bool(const DropdownEntry&)>& finder) const {
    for (const Ref<DropdownEntry>& entry : dropdownEntries) {
        if (entry && finder(*entry)) return entry;
    }
    return nullptr;
}

void DropdownMenu::AddEntry(Object& obj) {
    obj.SetParent(&popupBox->GetObject(), Keep::LocalPose);
    if (Ref<DropdownEntry> entry = obj.Find<DropdownEntry>()) {
        entry->dropdown = this;
        dropdownEntries.push_back(entry);
    }
}

void DropdownMenu::ClearEntries() {
    for (const Ref<DropdownEntry>& entry : std::exchange(dropdownEntries, {})) {
        if (entry) entry->GetObject().Destroy();
    }
    selectedDropdownEntry = nullptr;
    ShowSelection();
}

}  // namespace brambleton
