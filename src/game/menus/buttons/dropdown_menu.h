#pragma once

#include <any>

#include "engine/assets/call.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

class CanvasGroup;
class DropdownMenu;

class DropdownEntry : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

    Ref<DropdownMenu> dropdown;
    int EntryValue = 0;
    std::any EntryData;  ///< For whoever fills the list.
};

/// A box that opens into a list. While it is open, only its entries can be picked.
class DropdownMenu : public Component, public IGameEventListener {
public:
    /// Whether the list that opened or closed last is open.
    static inline bool dropdownDeployed = false;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void OnClickMainBox() { ShowPopup(true); }
    void ShowPopup(bool show);
    void SetClickDisabled(bool disabled);
    void OnRefreshVisibility() { SetClickDisabled(clickDisabled); }

    void OnClickDropdownEntry(DropdownEntry& entry, bool triggerOnChangeEvent);
    void SelectEntryByIndex(int idx, bool triggerOnChangeEvent);
    Ref<DropdownEntry> SelectedEntry() const { return selectedDropdownEntry; }
    /// No entry chosen, and an empty box, without a change event.
    void ClearSelection();

    /// -1 without a selection.
    int GetSelectedEntryIndex() const { return IndexOf(dropdownEntries, selectedDropdownEntry); }

    /// Empty, with an error, outside the list.
    Ref<DropdownEntry> TryGetEntryByIndex(int idx) const;
    Ref<DropdownEntry> FindFirstDropdownEntryWithCriteria(
        const std::function<bool(const DropdownEntry&)>& finder) const;

    void AddEntry(Object& obj);
    void ClearEntries();
    const std::vector<Ref<DropdownEntry>>& Entries() const { return dropdownEntries; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void PlacePopup();
    void ShowSelection();

    Ref<Label> mainLabel;
    Ref<UiRect> mainBox;
    Ref<UiRect> popupBox;
    Ref<CanvasGroup> canvasGroup;
    Call OnValueChange;

    std::vector<Ref<DropdownEntry>> dropdownEntries;
    Ref<DropdownEntry> selectedDropdownEntry;
    bool deployed = false;
    bool clickDisabled = false;
};

}  // namespace brambleton
