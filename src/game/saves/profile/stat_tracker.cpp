/*
 * Finds the profile that belongs to a player and keeps those links right as players and the main
 * controller come and go. `mainUserSaveFileData` owns the one profile, while the slots of
 * `saveFiles` only refer to it, and a guest's slot is null. Look-ups by network number first find
 * the local player and then go through the slots. The rating adapter at the end lets the session
 * read skill ratings through the same look-ups.
 */
#include "game/saves/profile/stat_tracker.h"

#include "engine/system/log.h"
#include "game/core/events/save_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/players/player_manager.h"
#include "game/input/controller_monitor.h"
#include "game/input/keyboard_input.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile_hooks.h"
#include "game/saves/ramfs/ram_fs.h"

namespace brambleton {

StatTracker& StatTracker::Instance() {
    // Never destroyed, because components still save while the game quits.
    static StatTracker& instance = *new StatTracker();
    return instance;
}

SaveFileData& StatTracker::GetSaveFileDataForMainUser() {
    if (!mainUserSaveFileData) {
        Log::Warning(
            "GetSaveFileDataForMainUser ERROR: main user save file data is null. Creating new save file data.");
        CreateStandIn();
    }
    return *mainUserSaveFileData;
}

SaveFileData* StatTracker::FindSaveFileDataForMainUser() {
    return ControllerMonitor::Instance().IsMainControllerSet() ? &GetSaveFileDataForMainUser() : nullptr;
}

// Local numbers start at 1, so player 1 has slot 0. A number outside the slots gives null even
// with `fallback`; the fallback is for a valid slot that is empty.
SaveFileData* StatTracker::GetSaveFileDataForLocalPlayer(int localPlayerNumber, bool fallback) {
    if (!IsValidIndex(saveFiles, localPlayerNumber - 1)) return nullptr;
    SaveFileData* own = saveFiles[localPlayerNumber - 1];
    return own || !fallback ? own : &GetSaveFileDataForMainUser();
}

std::optional<SkillRating> StatTracker::RatingOf(int localPlayerNumber) {
    const SaveFileData* save = GetSaveFileDataForLocalPlayer(localPlayerNumber, false);
    if (!save) return std::nullopt;
    return SkillRating{save->SkillMean, save->SkillStdDev};
}

// Goes from the network number to a seated player and on to that player's local number. If no
// seated player matches, the result is null whatever `fallback` says.
SaveFileData* StatTracker::GetSaveFileDataFromNetworkNumber(int playerNetworkNumber, bool fallback) {
    for (Player* player : PlayerManager::GetInstance().SeatedPlayers()) {
        Ref<LobbyPlayer> lobbyPlayer = player->AssociatedLobbyPlayer();
        if (lobbyPlayer && lobbyPlayer->networkNumber == playerNetworkNumber) {
            return GetSaveFileDataForLocalPlayer(player->Number, fallback);
        }
    }
    return nullptr;
}

std::vector<SaveFileData*> StatTracker::GetActiveUserSaveFileDatas() const {
    if (!mainUserSaveFileData) return {};
    return {mainUserSaveFileData.get()};
}

int StatTracker::TreehouseLevel() {
    // One stretch of growth for each level on the way, the blank page aside, in the order that a save has them.
    const SaveFileData& save = GetSaveFileDataForMainUser();
    const std::vector<bool>& unlocked = save.GetStat(Stats::LevelsUnlocked).values;
    const std::vector<const LevelEntry*> order = LevelsInUnlockOrder();
    // Searches from the last level back, so the furthest unlocked one decides and gaps below it
    // don't matter: with places 1 and 3 unlocked, the result is 3. The index check covers a save
    // whose list is shorter than the level table.
    for (int place = Count(order) - 1; place > 0; --place) {
        if (IsValidIndex(unlocked, order[place]->value) && unlocked[order[place]->value]) return place;
    }
    return 0;
}

void StatTracker::OnLocalPlayerAdded(int playerLocalNumber) {
    if (!IsValidIndex(saveFiles, playerLocalNumber - 1)) {
        return Log::Error("ERROR: Illegal player local number ({})", playerLocalNumber);
    }
    Player* player = PlayerManager::GetInstance().GetPlayer(playerLocalNumber);
    if (!player) {
        return Log::Error("StatTracker.OnLocalPlayerAdded: Could not find player with local number {}",
                          playerLocalNumber);
    }
    bool isMainUser = ControllerMonitor::Instance().IsMainController(player->UseController());
    // The slot is written in both cases, so a guest doesn't inherit the profile of whoever had
    // this number before.
    saveFiles[playerLocalNumber - 1] = isMainUser ? mainUserSaveFileData.get() : nullptr;
}

void StatTracker::OnLocalPlayerRemoved(int playerLocalNumber) {
    if (IsValidIndex(saveFiles, playerLocalNumber - 1)) saveFiles[playerLocalNumber - 1] = nullptr;
}

void StatTracker::OnMainControllerRemoved() {
    mainUserSaveFileData.reset();
    if (RamFS::PlatformUsesRamFS()) RamFS::AddUnmountOperation({});
}

void StatTracker::ClearKeybindings() {
    if (!ControllerMonitor::Instance().IsMainControllerSet()) return;
    SaveFileData& save = GetSaveFileDataForMainUser();
    save.DefaultKeys = KeyboardInput::DefaultKeys;
    save.DefaultAltKeys = KeyboardInput::DefaultAltKeys;
    // The new keys are only data in the profile until the settings are applied.
    save.ApplySettings();
}

void StatTracker::ClearStatsAndUnlocks(int localPlayerNumber) {
    SaveFileData* save = localPlayerNumber == MainUser ? mainUserSaveFileData.get()
                                                       : GetSaveFileDataForLocalPlayer(localPlayerNumber, false);
    if (!save) return Log::Error("Could not find save file data for local player {}", localPlayerNumber);
    // The report must come before the reset, which clears the match time it passes on. The event
    // goes out last, so listeners find the statistics already reset.
    if (ProfileHooks* reports = ProfileHooks::Find())
        reports->ProgressReset(save->GetStat(Stats::TotalMatchTime).value, save->IsCheater());
    save->ResetStats();
    GameEventManager::SendEvent(ResetDataEvent{});
}

namespace {

/// The session rates this device's players from their profiles, which the stat tracker keeps: asking makes it.
class ProfileRatings final : public SkillRatings {
public:
    std::optional<SkillRating> RatingOf(int localPlayerNumber) override {
        return StatTracker::Instance().RatingOf(localPlayerNumber);
    }
};

ProfileRatings ratings;
// Installs the ratings during static initialization. `ratings` is defined just above, so it is
// constructed first, and the tracker itself isn't created until a rating is asked for.
[[maybe_unused]] const bool ratesPlayers = (SkillRatings::Install(ratings), true);

}  // namespace

}  // namespace brambleton
