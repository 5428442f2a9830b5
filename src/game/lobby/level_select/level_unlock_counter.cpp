/*
 * Shows a count of unlocked levels on a sign and keeps it current. The event types registered in
 * OnStart all lead through handleEvent to CountLevels, until OnDestroy drops the listener. The
 * count is a synced field, so a peer that lacks authority skips the save file and redraws from the
 * value it holds.
 */
#include "game/lobby/level_select/level_unlock_counter.h"

#include <algorithm>

#include "engine/net/synced_state.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/save_events.h"
#include "game/core/levels/level_name.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"

namespace brambleton {

REGISTER_COMPONENT(LevelUnlockCounter);

void LevelUnlockCounter::Describe(Fields& fields) {
    fields.Required("LevelUnlockSign", LevelUnlockSign);
    fields.Optional("MaxLevels", MaxLevels);
}

void LevelUnlockCounter::DescribeSynced(SyncedState& state) {
    state.Add(levelCount);
}

void LevelUnlockCounter::OnStart() {
    GameEventManager::ChangeListener<ResetDataEvent, CheatUnlockEvent, CheatUnlockHalfEvent>(this, true);
}

void LevelUnlockCounter::OnDestroy() {
    GameEventManager::RemoveListenerFromAll(this);
}

void LevelUnlockCounter::handleEvent(const GameEvent&) {
    CountLevels();
}

void LevelUnlockCounter::CountLevels() {
    if (HasAuthority()) {
        const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
        int unlocked = 0;
        const StatBoolArray& levels = save.GetStat(Stats::LevelsUnlocked);
        for (size_t level = 0; level < levels.values.size(); ++level) {
            if (levels.values[level] && level != static_cast<size_t>(LevelName::BLANKLEVEL)) ++unlocked;
        }
        // The cap keeps the sign from reading past its own total: with MaxLevels at 23, 25
        // unlocked levels show as 23/23.
        levelCount = std::min(unlocked, MaxLevels);
    }
    LevelUnlockSign->SetText(fmt::format("{}/{}", levelCount, MaxLevels));
}

}  // namespace brambleton
