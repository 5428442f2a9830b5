#pragma once

#include "engine/scene/objects/ref.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"

/// What the computer's buttons read of its screen and its selection, shared by the files of `PickableBuildButton`.
namespace brambleton::build_button {

using Jobs = PickableBuildButton::BuildButtonJobs;
using States = PickableBuildButton::BuildScreenStates;
using Button = PickableBuildButton;

inline States State() {
    return Button::buildMenuCurrentState;
}

inline bool IsListState(States state) {
    return state == States::LocalSavesTab || state == States::FeaturedLevelTab || state == States::RecentTab ||
           state == States::FavoritesTab;
}

/// The dialogs in which the entries and slots take no part.
inline bool IsDialogState(States state) {
    return state >= States::ShareDialog && state <= States::AdminPanelDialog;
}

inline UndergroundComputer* Computer() {
    return Button::undergroundComputer.Get();
}

inline Button* Selection() {
    return Button::SelectedEntry.Get();
}

inline Ref<SnapshotEntry> EntryOf(const Button* button) {
    return button ? button->GetObject().Find<SnapshotEntry>() : nullptr;
}

/// A selection that can still go into a slot: not a slot itself, and not in a door already.
inline bool LoadableSelection() {
    const Button* selected = Selection();
    const UndergroundComputer* computer = Computer();
    return selected && computer && selected->job != Jobs::LevelSlot && !computer->SnapshotAlreadyLoaded(*selected);
}

}  // namespace brambleton::build_button
