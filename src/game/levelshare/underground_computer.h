/*
 * Declares the level browser as a component with inline methods that call Pending() and leave its
 * one data member, the list of portals, untouched. IsInSubmenu then answers false, and the other
 * methods return nothing.
 */
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/system/pending.h"
#include "game/levelshare/user_info_popup.h"

namespace brambleton {

// Both types are named below only through a reference or a Ref, so forward declarations are enough
// here. Code that uses their members must include their full headers.
class CustomLevelPortal;
class SaveFileData;

/// The treehouse's browser of levels.
class UndergroundComputer : public Component {
public:
    // Static, so it can be called with save data in hand and no computer in the scene.
    static void ClearMissingLocalSnapshotCodeEntries(SaveFileData&) { Pending(); }

    bool IsInSubmenu() const {
        Pending();
        return false;
    }
    void BackOutOfSubmenu(bool) { Pending(); }
    void PopupNameOptions(const std::vector<UserInfoPopup::UserInfo>&) { Pending(); }
    void Initialize() { Pending(); }
    void OnSelectLevelCodesTab() { Pending(); }

    // Starts empty, and no method in this class fills it, so check the size before indexing by
    // slot.
    std::vector<Ref<CustomLevelPortal>> slotPortals;
};

}  // namespace brambleton
