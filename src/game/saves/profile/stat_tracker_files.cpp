/*
 * Creates, loads and saves the main user's profile. `mainUserSaveStatus` turns away overlapping
 * requests, while `loadInProgress` holds saves back until the last step of a load, which may come
 * in a later callback. `isStandIn` keeps a blank profile from replacing a file that was never
 * read.
 */
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/xml_saver.h"
#include "game/saves/profile_hooks.h"
#include "game/saves/ramfs/ram_fs.h"

namespace brambleton {

// Destroys the previous profile, so plain references to it are invalid after this call.
SaveFileData& StatTracker::CreateSaveFileDataForMainUser() {
    mainUserSaveFileData = std::make_unique<SaveFileData>();
    mainUserSaveFileData->creationDate = XMLSaver::CurrentDate();
    mainUserSaveStatus = SaveFileStatus::READY;
    isStandIn = false;
    return *mainUserSaveFileData;
}

void StatTracker::CreateStandIn() {
    CreateSaveFileDataForMainUser();
    // Must follow the creation, which clears the flag.
    isStandIn = true;
}

void StatTracker::LoadGameForMainUser() {
    LoadGameForUser(MainUser, CreateSaveFileDataForMainUser());
}

void StatTracker::LoadGameForUser(int playerLocalNumber, SaveFileData& save) {
    if (playerLocalNumber != MainUser) return Log::Error("Tried to load save file for non-main user!");
    if (mainUserSaveStatus == SaveFileStatus::LOADING || mainUserSaveStatus == SaveFileStatus::SAVING) return;
    mainUserSaveStatus = SaveFileStatus::LOADING;
    loadInProgress = true;
    file.Load(save);

    Log::Info("Save file loading finished. Checking achievements...");
    AchievementChecker::Instance().CheckAllAchievements(save);
    // The profile may only be finished if it is still the one the tracker owns. Otherwise the flag
    // is cleared here, or saves would wait forever.
    if (&save != mainUserSaveFileData.get()) {
        Log::Error("Likely a problem loading the main user's save file. Status is: {}", EnumName(mainUserSaveStatus));
        loadInProgress = false;
        return;
    }
    isStandIn = false;
    save.ApplySettings();
    if (!RamFS::PlatformUsesRamFS()) return FinishLoading(&save);
    // The callback may run later, so it holds the profile by `Ref`, and `FinishLoading` accepts
    // null.
    RamFS::OnMainUserGameLoaded([this, loaded = Ref(&save)] { FinishLoading(loaded); });
}

void StatTracker::FinishLoading(SaveFileData* save) {
    // Clears the flag on every way out, and only after the hooks and rulesets are done, so a save
    // they ask for is still deferred.
    ScopeExit finished([this] { loadInProgress = false; });
    if (!save) return;
    if (ProfileHooks* hooks = ProfileHooks::Find()) hooks->MainUserLoaded(*save);
    mainUserSaveStatus = SaveFileStatus::READY;
    GameRulePreset::LoadAllSavedRulesets(true);
}

void StatTracker::SaveGameForAllUsers() {
    if (!mainUserSaveFileData) CreateStandIn();
    if (mainUserSaveStatus != SaveFileStatus::READY) return;
    mainUserSaveStatus = SaveFileStatus::SAVING;
    SaveGameForUser(MainUser, *mainUserSaveFileData);
}

void StatTracker::SaveGameForUser(int playerLocalNumber, SaveFileData& save) {
    // One waiting save is enough: it writes the profile as it stands when the job runs, later
    // changes included.
    if (saveDeferred) return;
    if (!loadInProgress) return doSaveForUser(playerLocalNumber, save);
    Log::Info("There is a load attempt in progress. Waiting before trying to save.");
    saveDeferred = true;
    SaveOnceLoaded(playerLocalNumber, &save);
}

void StatTracker::SaveOnceLoaded(int playerLocalNumber, Ref<SaveFileData> save) {
    // An empty job comes back in a later frame, and keeps the worker free for whatever the load is waiting for.
    WorkerThreadManager::Instance().AddFileOpJob({}, [this, playerLocalNumber, save] {
        // Queues itself again for as long as the load lasts.
        if (loadInProgress) return SaveOnceLoaded(playerLocalNumber, save);
        Log::Info("Load done, saving file...");
        saveDeferred = false;
        if (save) doSaveForUser(playerLocalNumber, *save);
        mainUserSaveStatus = SaveFileStatus::READY;
    });
}

void StatTracker::doSaveForUser(int playerLocalNumber, const SaveFileData& save) {
    if (playerLocalNumber != MainUser) return Log::Error("Tried to save data for non-main user!");
    if (isStandIn && ProfileFile::Exists()) {
        Log::Warning("Not saving: the profile on disk has not been loaded, and would be lost.");
    } else if (file.Save(save)) {
        isStandIn = false;
    }
    // Also reached after a refused or failed write, so the next request can try again.
    mainUserSaveStatus = SaveFileStatus::READY;
}

}  // namespace brambleton
