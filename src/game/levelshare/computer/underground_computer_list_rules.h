#pragma once

// What the computer's list page asks of the back end, the platform and its own drop-downs, shared by its source
// files on lists and on pages.

#include <algorithm>
#include <string>

#include "game/core/platform/platform_services.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/online/backend/records/sorting_filter.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton::computer_lists {

using FilterTypes = SortingFilter::FilterTypes;
using States = PickableBuildButton::BuildScreenStates;

inline constexpr float ErrorMessageSeconds = 2;

inline bool BackEndConnected() {
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    return backEnd && backEnd->Connected();
}

inline bool MainUserIsAdmin() {
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    return backEnd && backEnd->MainUserIsAdmin();
}

/// The platform keeps every level that players made from this one.
inline bool MustHideAllUserLevels() {
    const IPlatformServices* platform = IPlatformServices::Find();
    return platform && platform->HidesUserLevels() && !platform->UGCRestricted();
}

/// The platform keeps levels that others made from this user.
inline bool UserLevelsRestricted() {
    const IPlatformServices* platform = IPlatformServices::Find();
    return platform && platform->UGCRestricted();
}

/// The back end's lists cannot be shown: there is no session, or the platform forbids them.
inline bool HidingOnlineContent() {
    return !BackEndConnected() || MustHideAllUserLevels() || UserLevelsRestricted();
}

inline bool IsDeviceList(FilterTypes type) {
    return type == FilterTypes::Local || type == FilterTypes::Recent || type == FilterTypes::Favourites;
}

inline bool IsDialogState(States state) {
    return state == States::ShareDialog || state == States::ReportDialog || state == States::ViewReportsDialog;
}

inline SnapshotEntry* EntryOf(const PickableBuildButton* button) {
    return button ? button->Find<SnapshotEntry>() : nullptr;
}

/// The page lays out every drop-down; a computer without one lists as if its first entry were chosen.
inline Ref<DropdownEntry> SelectedOf(const Ref<DropdownMenu>& dropdown) {
    return dropdown ? dropdown->SelectedEntry() : nullptr;
}

inline void SelectQuietly(const Ref<DropdownMenu>& dropdown, int index) {
    if (dropdown) dropdown->SelectEntryByIndex(index, false);
}

inline void ReplaceAll(std::string& text, char from, char to) {
    std::ranges::replace(text, from, to);
}

}  // namespace brambleton::computer_lists
