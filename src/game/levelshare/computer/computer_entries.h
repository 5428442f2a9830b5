#pragma once

#include <string>

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "game/core/events/user_message_events.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

// What the computer's portal and code pages share of its entries, its user and its messages.
namespace brambleton::computer {

inline std::string CodeOf(const SnapshotEntry& entry) {
    return entry.Code().value_or("");
}

/// Whether the entry shows a code under its name: a local save shows the code it got when it was shared.
inline bool CodeTextShown(const SnapshotEntry& entry) {
    return entry.codeText && entry.codeText->IsEnabled() && entry.codeText->GetObject().IsActive();
}

/// A local save, or an entry with no record of a shared level behind it.
inline bool IsLocalEntry(const SnapshotEntry& entry) {
    return entry.Local() || entry.LevelData().isLocal || !entry.LevelData().code;
}

inline SaveFileData& MainUser() {
    return StatTracker::Instance().GetSaveFileDataForMainUser();
}

/// A failure that the player must see, for two seconds.
inline void ShowError(const std::string& term) {
    ShowUserMessage({Localization::Translate(term), 2, UserMsgPriority::hi, true});
}

}  // namespace brambleton::computer
