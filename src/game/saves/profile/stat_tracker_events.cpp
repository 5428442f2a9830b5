/*
 * Counts what happens in play into the profile. The constructor subscribes to the events, and
 * `handleEvent` passes each one to the counting of play and then to the handlers for skill,
 * players, language and cheats. Counting only changes the profile in memory; the language change
 * and the two unlock cheats also ask for a save. The achievement checks run after the counters
 * they follow have been raised.
 */
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/events/player_events.h"
#include "game/core/events/save_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/treehouse_control.h"
#include "game/core/state/game_state.h"
#include "game/core/util/save_system_protector.h"
#include "game/input/main_controller_events.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/placeable.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

namespace {

constexpr float ProtectedSecondsAfterGame = 5;
constexpr int AllOutfits = 0xFFFF;

// Pairs a category with its two counters, so that one routine can count both placing and
// destroying.
struct CategoryStats {
    PieceCategory category;
    StatKey<StatCount> placed;
    StatKey<StatCount> destroyed;
};

/// Bombs are not pieces of the level, and are counted apart.
constexpr CategoryStats PieceStats[] = {
    {PieceCategory::PLATFORM, Stats::PlatformsPlaced, Stats::PlatformsDestroyed},
    {PieceCategory::TRAP, Stats::TrapsPlaced, Stats::TrapsDestroyed},
    {PieceCategory::MOVINGPLATFORM, Stats::MovingPlatformsPlaced, Stats::MovingPlatformsDestroyed},
    {PieceCategory::ATTACHMENT, Stats::AttachmentsPlaced, Stats::AttachmentsDestroyed},
    {PieceCategory::SPECIAL, Stats::SpecialPlaced, Stats::SpecialDestroyed},
    {PieceCategory::ITEM, Stats::ItemsPlaced, Stats::ItemsDestroyed},
};

// `stat` picks the column of the table: a placed trap raises `PiecesPlaced` through `total` and
// `TrapsPlaced` through the row. A category without a row returns before the total is touched.
void CountPiece(SaveFileData& save, PieceCategory category, StatKey<StatCount> total,
                StatKey<StatCount> CategoryStats::*stat) {
    const CategoryStats* row = std::ranges::find(PieceStats, category, &CategoryStats::category);
    if (row == std::end(PieceStats)) return;
    save.IncrementStat(total);
    save.IncrementStat(row->*stat);
}

void CountPlacement(SaveFileData& save, PieceCategory category) {
    CountPiece(save, category, Stats::PiecesPlaced, &CategoryStats::placed);
    // Bombs have no row in the table, so the call above counted nothing for them and this is their
    // only counter.
    if (category == PieceCategory::BOMB) save.IncrementStat(Stats::BombsPlaced);
    if (category == PieceCategory::TRAP) AchievementChecker::Instance().Trap_AchievementCheck(save);
}

void CountPhase(SaveFileData& save, GamePhase phase) {
    GameMode mode = GameSettings::GetInstance().GameMode();
    // Rounds and sudden deaths count in these two modes only; other modes leave the profile as it
    // is.
    if (mode != GameMode::CREATIVE && mode != GameMode::PARTY) return;
    // A round is counted when its placing phase starts, so one that is broken off later still
    // counts.
    if (phase == GamePhase::PLACE) {
        save.IncrementStat(Stats::TotalRounds);
        save.IncrementStat(Stats::TotalLevelRounds, ToInt(GameState::GetInstance().SelectedLevel));
    } else if (phase == GamePhase::SUDDENDEATH) {
        save.IncrementStat(Stats::TotalSuddenDeaths);
        AchievementChecker::Instance().Clutch_Performer_AchievementCheck(save);
    }
}

// Shared by finished games and the faked ones of the debug cheat, so both move the unlock counters
// in the same way.
void CountTowardUnlocks(SaveFileData& save, LevelName level) {
    save.IncrementStat(Stats::GamesPlayed);
    save.IncrementStat(Stats::GamesSinceLastLevelUnlocked);
    save.IncrementStat(Stats::GamesSinceLastCharacterLevelUnlocked);
    save.IncrementStat(Stats::LevelsPlayed, ToInt(level));
}

void CountCompletedGame(SaveFileData& save, const GameEndEvent& game) {
    CountTowardUnlocks(save, game.LevelName);
    if (game.GameMode == GameMode::CREATIVE) save.IncrementStat(Stats::CreativeModeGamesPlayed);
    if (game.GameMode == GameMode::PARTY) save.IncrementStat(Stats::PartyModeGamesPlayed);
    if (game.Online) save.IncrementStat(Stats::OnlineGamesPlayed);
    // The time since the scene loaded serves as the length of the match, so this has to run before
    // another scene is loaded. A match of 300 seconds adds 300 to the total and 300 to its level.
    save.IncrementStat(Stats::TotalMatchTime, Time::SinceSceneLoad());
    save.IncrementStat(Stats::TotalLevelTime, ToInt(game.LevelName), Time::SinceSceneLoad());
    // Comes last, so that the checks see the counts of the game that has just ended.
    AchievementChecker::Instance().CheckAllAchievements(save);
}

void GrantAllUnlocks(SaveFileData& save) {
    // `assign` sets the length as well as the values, so the lists have their full size
    // afterwards, whatever the save held.
    save.GetStat(Stats::CharactersUnlocked).values.assign(SaveFileData::numCharacters, true);
    save.GetStat(Stats::LevelsUnlocked).values.assign(SaveFileData::numLevels(), true);
    save.GetStat(Stats::OutfitsUnlocked).values.assign(SaveFileData::numCharacters, AllOutfits);
}

void ReportFakeGame(const SaveFileData& save, LevelName level) {
    std::string text = "Fake playthrough of level: " + GameState::GetLevelSceneName(level);
    for (StatKey<StatCount> stat :
         {Stats::GamesSinceLastLevelUnlocked, Stats::GamesSinceLastCharacterLevelUnlocked, Stats::GamesPlayed}) {
        text += fmt::format("\n {} ={}", EnumName(stat.id), save.GetStat(stat).count);
    }
    ShowUserMessage({.Text = text, .Duration = 3, .Priority = UserMsgPriority::hi, .TiedToCurrentScene = false});
}

}  // namespace

// An event reaches `handleEvent` only if its type is listed here, so a new handler there needs its
// event added too. Skill updates come wrapped in `NetworkMessageReceivedEvent`. Nothing here
// unsubscribes, which fits a tracker that is never destroyed.
StatTracker::StatTracker() {
    GameEventManager::ChangeListener<StartPhaseEvent, GameEndEvent, PiecePlacedEvent, DestroyPieceEvent,
                                     CheatUnlockEvent, CheatUnlockHalfEvent, CheatRandomGamePlayedEvent,
                                     NetworkMessageReceivedEvent, LocalPlayerAddedEvent, LocalPlayerRemovedEvent,
                                     LanguageChangeEvent, MainControllerClearedEvent>(this, true);
}

void StatTracker::handleEvent(const GameEvent& event) {
    CountPlay(event);
    if (auto* skill = MessageIn<MsgPlayerSkillUpdated>(event)) UpdateSkill(*skill);
    if (auto* added = event.As<LocalPlayerAddedEvent>()) OnLocalPlayerAdded(added->NewPlayer->Number);
    if (auto* removed = event.As<LocalPlayerRemovedEvent>()) OnLocalPlayerRemoved(removed->RemovedPlayer->Number);
    if (auto* change = event.As<LanguageChangeEvent>()) RememberLanguage(change->LanguageString);
    if (event.Is<MainControllerClearedEvent>()) OnMainControllerRemoved();
    if (event.Is<CheatUnlockEvent>()) UnlockEverything();
    if (event.Is<CheatUnlockHalfEvent>()) UnlockAsIfPlayed();
    // The unlock cheats work in any build state, but a faked game also needs the debug mode.
    if (event.Is<CheatRandomGamePlayedEvent>() && GameState::DebugMode) FakePlayedGame();
}

void StatTracker::CountPlay(const GameEvent& event) {
    if (auto* start = event.As<StartPhaseEvent>()) {
        for (SaveFileData* save : GetActiveUserSaveFileDatas()) CountPhase(*save, start->Phase);
    } else if (auto* end = event.As<GameEndEvent>()) {
        // The protection starts before the test for completion, so a game that was broken off gets
        // it too, though it isn't counted.
        SaveSystemProtector::Protect(ProtectedSecondsAfterGame);
        if (!end->GameCompleted) return;
        // Player number 0 is passed over, so pieces placed under it count for nobody.
        for (SaveFileData* save : GetActiveUserSaveFileDatas()) CountCompletedGame(*save, *end);
    } else if (auto* placed = event.As<PiecePlacedEvent>(); placed && placed->PlayerNumber != 0) {
        // With the fallback, a guest's pieces count on the main user's profile. A number that no
        // seated player has gives null and counts nothing.
        SaveFileData* save = GetSaveFileDataFromNetworkNumber(placed->PlayerNumber, true);
        if (save && placed->PlacedBlock) CountPlacement(*save, placed->PlacedBlock->Category);
    } else if (auto* destroyed = event.As<DestroyPieceEvent>(); destroyed && destroyed->Piece) {
        SaveFileData* save = GetSaveFileDataFromNetworkNumber(destroyed->PlayerNetworkNumber, true);
        if (save) CountPiece(*save, destroyed->Piece->Category, Stats::PiecesDestroyed, &CategoryStats::destroyed);
    }
}

// The message names a network number, which is matched against the seated players to find the
// local slot. The new rating stays in memory until the next save.
void StatTracker::UpdateSkill(const MsgPlayerSkillUpdated& message) {
    for (Player* player : PlayerManager::GetInstance().SeatedPlayers()) {
        Ref<LobbyPlayer> lobbyPlayer = player->AssociatedLobbyPlayer();
        if (!lobbyPlayer || lobbyPlayer->networkNumber != message.NetworkPlayerNumber) continue;
        // No fallback here, or a guest's rating would overwrite the main user's.
        SaveFileData* save = GetSaveFileDataForLocalPlayer(player->Number, false);
        if (!save) {
            // Only players on the main controller have a profile here; a guest's rating is not kept.
            Log::Warning("Could not find save file data for local player {}", player->Number);
            continue;
        }
        save->SkillMean = message.SkillMean;
        save->SkillStdDev = message.SkillStdDev;
        Log::Info("Skill for player {} updated to: [{}, {}]", message.NetworkPlayerNumber, save->SkillMean,
                  save->SkillStdDev);
    }
}

void StatTracker::RememberLanguage(const std::string& language) {
    SaveFileData& save = GetSaveFileDataForMainUser();
    save.language = language;
    SaveGameForUser(MainUser, save);
}

void StatTracker::UnlockEverything() {
    SaveFileData& save = GetSaveFileDataForMainUser();
    GrantAllUnlocks(save);
    GrowTreehouse();
    // The mark is set before the save, so the file carries it together with the unlocks.
    save.GetStat(Stats::Cheater).Set(true);
    SaveGameForUser(MainUser, save);
}

// Grants the same unlocks as `UnlockEverything` but leaves the cheater mark alone, and adds one
// game of one round for each level. With 20 levels, `GamesPlayed` and `TotalRounds` rise by 20,
// and each level's own counters by 1.
void StatTracker::UnlockAsIfPlayed() {
    SaveFileData& save = GetSaveFileDataForMainUser();
    GrantAllUnlocks(save);
    for (int level = 0; level < SaveFileData::numLevels(); ++level) {
        save.IncrementStat(Stats::LevelsPlayed, level);
        save.IncrementStat(Stats::TotalLevelRounds, level);
        save.IncrementStat(Stats::TotalRounds);
        save.IncrementStat(Stats::GamesPlayed);
    }
    GrowTreehouse();
    SaveGameForUser(MainUser, save);
}

// Plays a random unlocked level on paper: it raises the unlock counters, shows them on screen and
// checks the achievements. Rounds, match time and the counters for modes stay as they are, and
// nothing is saved here.
void StatTracker::FakePlayedGame() {
    SaveFileData& save = GetSaveFileDataForMainUser();
    std::vector<LevelName> unlocked;
    for (int level = 0; level < SaveFileData::numLevels(); ++level) {
        if (save.GetStat(Stats::LevelsUnlocked).values[level]) unlocked.push_back(static_cast<LevelName>(level));
    }
    // There must be at least one level to pick from.
    if (unlocked.empty()) return;

    LevelName level = Random().Pick(unlocked);
    SaveSystemProtector::Protect(ProtectedSecondsAfterGame);
    CountTowardUnlocks(save, level);
    ReportFakeGame(save, level);
    AchievementChecker::Instance().CheckAllAchievements(save);
}

void StatTracker::GrowTreehouse() {
    const Ref<ITreehouseControl> treehouse = ITreehouseControl::Current();
    // There may be no treehouse at the moment, and only the side with authority over it may make
    // it grow.
    if (treehouse && treehouse->HasAuthority()) treehouse->GrowWithTheProfile();
}

}  // namespace brambleton
