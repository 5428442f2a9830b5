/*
 * Drives the profile store through direct calls and game events, against real files in the data
 * folder. A restart is played by dropping the profile in memory and loading it again. Several
 * tests damage, move or interrupt the files and then read the profile and its backup; others send
 * events and look at the counts they leave. The checks read right after a save, so they rely on it
 * being finished when the call returns.
 */
#include "game/saves/profile/stat_tracker.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/system/codecs/base64.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/events/save_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/util/save_system_protector.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/input/controller_monitor.h"
#include "game/input/keyboard_input.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/pieces/placeable.h"
#include "support/engine_test.h"
#include "support/expected_log.h"
#include "support/own_process.h"

namespace brambleton {
namespace {

class StatTrackerTest : public EngineTest {
protected:
    StatTrackerTest() {
        WorkerThreadManager::Instance().Initialize();
        // The seats last for the process, and a level's time counts from its scene's load: as in a fresh run, nobody
        // is seated and a scene has just been loaded.
        PlayerManager::GetInstance().ClearAllPlayers();
        Scene::LoadNow("Empty");
    }

    SaveFileData& Profile() { return tracker.GetSaveFileDataForMainUser(); }
    int CountOf(StatKey<StatCount> stat) { return Profile().GetStat(stat).count; }

    /// The number of jumps tells one save from another.
    void SaveWithJumps(int jumps) {
        Profile().GetStat(Stats::Jumps).Set(jumps);
        tracker.SaveGameForAllUsers();
    }

    // The tracker lasts for the process, so its profile has to be dropped before the load, or the
    // value could come from memory instead of the disk.
    int JumpsAfterRestart() {
        tracker.OnMainControllerRemoved();
        tracker.LoadGameForMainUser();
        return CountOf(Stats::Jumps);
    }

    static int JumpsIn(const Files::Path& path) {
        SaveFileData save;
        save.LoadFromBytes(Files::ReadBytes(path));
        return save.GetStat(Stats::Jumps).count;
    }

    static void Seat(Controller* controller, int networkNumber) {
        Ref<LobbyPlayer> lobbyPlayer = Object::Create("Lobby Player")->Add<LobbyPlayer>();
        lobbyPlayer->networkNumber = networkNumber;
        PlayerManager::GetInstance().AddPlayer(controller)->SetAssociatedLobbyPlayer(lobbyPlayer);
    }

    /// Any write past this many bytes fails, as on a full disk.
    static void LimitFileSize(rlim_t bytes) {
        // Passing the limit raises this signal, which by default ends the process; ignored, the
        // write fails with an error instead.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    StatTracker& tracker = StatTracker::Instance();
    Files::Path file = DataFolder::Path() / "saveData.brt";
    Files::Path backup = DataFolder::Path() / "saveData.brt.bak";
};

TEST_F(StatTrackerTest, SettingsRecordsAndUnlocksOutlastARestartAndEachSaveBacksUpTheOneBefore) {
    EXPECT_EQ(JumpsAfterRestart(), 0);
    Profile().MusicVolume = 0.25f;
    Profile().AFKAutoKickTime = 90;
    Profile().SetKeyBinding(InputKey::Jump, KeyCode::G);
    Profile().GetStat(Stats::CharactersUnlocked).Set(static_cast<int>(Animals::FOX), true);
    Profile().GetStat(Stats::LevelsUnlocked).Set(static_cast<int>(LevelName::PIER), true);
    Profile().GetStat(Stats::OutfitsUnlocked).OrValue(static_cast<int>(Animals::HORSE), 4);
    Profile().GetStat(Stats::TotalMatchTime).value = 90.5f;
    SaveWithJumps(1);
    EXPECT_FALSE(Files::Exists(backup));
    SaveWithJumps(2);

    EXPECT_EQ(JumpsAfterRestart(), 2);
    EXPECT_EQ(JumpsIn(backup), 1);
    EXPECT_EQ(Profile().GetKeyBinding(InputKey::Jump), KeyCode::G);
    EXPECT_EQ(Audio::Parameter(Audio::MusicVolume), 25);
    EXPECT_EQ(GameSettings::GetInstance().CurrentLobbyAFKAutoKickTime, 90);
    EXPECT_TRUE(Profile().CheckStatBoolArray(Stats::CharactersUnlocked, static_cast<int>(Animals::FOX)));
    EXPECT_TRUE(Profile().CheckStatBoolArray(Stats::LevelsUnlocked, static_cast<int>(LevelName::PIER)));
    EXPECT_EQ(Profile().GetStat(Stats::OutfitsUnlocked).values.at(static_cast<int>(Animals::HORSE)) & 4, 4);
    EXPECT_EQ(Profile().GetStat(Stats::TotalMatchTime).value, 90.5f);
}

TEST_F(StatTrackerTest, DamagedProfileFallsBackToItsBackupAndNeverReplacesIt) {
    tracker.LoadGameForMainUser();
    SaveWithJumps(1);
    SaveWithJumps(2);
    std::string whole = Files::ReadText(file);
    std::string badNumber = Base64::Encode("<BRTSave><settings><sound>loud</sound></settings></BRTSave>");

    ExpectedLog failure("Could not load save file");
    // Four kinds of damage: an empty file; 4000 characters, a multiple of four, which is still
    // whole Base64 but ends the XML early; 4001, which is not; and complete XML with a word in
    // place of a number.
    for (const std::string& damaged : {std::string(), whole.substr(0, 4000), whole.substr(0, 4001), badNumber}) {
        Files::Write(file, damaged);
        ASSERT_EQ(JumpsAfterRestart(), 1);
        // The damaged file must not become the backup, which stays at 1 while the main file is
        // whole again with 3. That is why the save of 4 after the loop backs up 3.
        SaveWithJumps(3);
        EXPECT_EQ(JumpsIn(backup), 1);
    }
    SaveWithJumps(4);
    EXPECT_EQ(JumpsIn(backup), 3);
}

TEST_F(StatTrackerTest, FullDiskLeavesTheOldProfileAndTheNextSaveWorks) {
    tracker.LoadGameForMainUser();
    SaveWithJumps(1);
    SaveWithJumps(2);
    // Size of the file with a jump count of 2. The count used in the loop has ten digits instead
    // of one, so its document is nine bytes longer and its Base64 text no longer fits this size.
    rlim_t size = Files::Inspect(file).size;

    ExpectedLog failure("Problem saving game");
    // The last limit lets the backup through, and stops the longer new file.
    for (rlim_t limit : {rlim_t{0}, size / 2, size}) {
        LimitFileSize(limit);
        SaveWithJumps(1000000000);
        LimitFileSize(RLIM_INFINITY);
        EXPECT_EQ(JumpsIn(file), 2);
        EXPECT_EQ(JumpsIn(backup), limit == size ? 2 : 1);
    }
    SaveWithJumps(3);
    EXPECT_EQ(JumpsAfterRestart(), 3);
}

TEST_F(StatTrackerTest, BeingKilledInTheMiddleOfAWriteLeavesTheOldProfile) {
    if (RanInAProcessOfItsOwn()) return;
    tracker.LoadGameForMainUser();
    SaveWithJumps(1);
    // Only the calling thread exists in a forked child. A lock that the worker held at that moment
    // would stay locked there, so the worker has to be idle first.
    ASSERT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
    rlim_t size = Files::Inspect(file).size;

    for (rlim_t diesAtByte : {rlim_t{0}, size / 2, size}) {
        pid_t child = fork();
        if (child == 0) {
            LimitFileSize(diesAtByte);
            // Set after the limit, since LimitFileSize ignores the signal. SIGKILL cannot be
            // caught, so the child dies inside the write with no cleanup.
            signal(SIGXFSZ, [](int) { raise(SIGKILL); });
            SaveWithJumps(1000000000);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(JumpsIn(file), 1);
    }
    EXPECT_EQ(JumpsAfterRestart(), 1);
}

TEST_F(StatTrackerTest, BlankStandInIsOnlyWrittenWhereThereIsNoOtherProfile) {
    SaveWithJumps(1);
    SaveWithJumps(2);
    // From here the tracker holds a blank profile while a real one is on disk. Both the direct
    // save and the one that the language change asks for are refused, hence two log lines.
    tracker.OnMainControllerRemoved();

    ExpectedLog refused("Not saving");
    tracker.SaveGameForAllUsers();
    GameEventManager::SendEvent(LanguageChangeEvent{"English"});
    EXPECT_EQ(refused.Count(), 2);
    EXPECT_EQ(tracker.MainUserSaveStatus(), StatTracker::SaveFileStatus::READY);
    EXPECT_EQ(JumpsIn(backup), 1);
    EXPECT_EQ(JumpsAfterRestart(), 2);
}

TEST_F(StatTrackerTest, ProfileInTheOldPlaceMovesOverWithTheNextSave) {
    SaveWithJumps(1);
    TemporaryFolder oldPlace;
    // The loader also finds the profile through the asset roots. The next save goes to the data
    // folder, with the profile from the old place as its backup.
    Assets::AddRoot(oldPlace.Path());
    Files::Move(file, oldPlace.Path() / file.filename());

    EXPECT_EQ(JumpsAfterRestart(), 1);
    SaveWithJumps(2);
    EXPECT_EQ(JumpsIn(file), 2);
    EXPECT_EQ(JumpsIn(backup), 1);
}

TEST_F(StatTrackerTest, SaveAskedForDuringALoadWaitsForIt) {
    SaveWithJumps(1);
    {
        // The log line appears inside the load, so the event asks for a save while the load is
        // under way. The listener ends with the block, or the later reload would ask for another.
        Log::Listener duringLoad([&](Log::Level, std::string_view line) {
            if (line.starts_with("Loading game from")) GameEventManager::SendEvent(LanguageChangeEvent{"English"});
        });
        tracker.LoadGameForMainUser();
    }
    // No backup yet means that the save has not run. Once it has, the jump count of 1 shows that
    // it wrote the loaded profile and not a blank one.
    EXPECT_FALSE(Files::Exists(backup));
    ASSERT_TRUE(WaitForBackground([&] { return Files::Exists(backup); }));
    EXPECT_EQ(JumpsAfterRestart(), 1);
    EXPECT_EQ(Profile().language, "English");
}

TEST_F(StatTrackerTest, RoundsCountInMatchesAndGamesOnlyWhenCompleted) {
    tracker.LoadGameForMainUser();
    GameEventManager::SendEvent(StartPhaseEvent{GamePhase::PLACE});
    // The round started before this line does not count, and sudden death has its own counter, so
    // three phases make one round.
    GameSettings::GetInstance().SetGameMode(GameMode::PARTY);
    GameEventManager::SendEvent(StartPhaseEvent{GamePhase::PLACE});
    GameEventManager::SendEvent(StartPhaseEvent{GamePhase::SUDDENDEATH});
    EXPECT_EQ(CountOf(Stats::TotalRounds), 1);
    EXPECT_EQ(CountOf(Stats::TotalSuddenDeaths), 1);

    GameEventManager::SendEvent(GameEndEvent{GameMode::PARTY, LevelName::PIER, true, false});
    // With time stopped, 4.9 seconds pass, then 0.2 at normal speed. Protection runs on unscaled
    // time and ends between 4.9 and 5.1 seconds, while the level time below follows scaled time
    // and so comes to 0.2.
    Time::SetScale(0);
    RunSeconds(4.9);
    EXPECT_TRUE(SaveSystemProtector::Protected());
    Time::SetScale(1);
    RunSeconds(0.2);
    EXPECT_FALSE(SaveSystemProtector::Protected());

    // Differs from the first event in its last flag alone, and is the one that counts.
    GameEventManager::SendEvent(GameEndEvent{GameMode::PARTY, LevelName::PIER, true, true});
    for (auto stat : {Stats::GamesPlayed, Stats::PartyModeGamesPlayed, Stats::OnlineGamesPlayed})
        EXPECT_EQ(CountOf(stat), 1) << EnumName(stat.id);
    EXPECT_NEAR(Profile().GetStat(Stats::TotalLevelTime).values[ToInt(LevelName::PIER)], 0.2, 0.05);
}

TEST_F(StatTrackerTest, AllLocalPlayersCountIntoTheProfileButOnlyItsOwnerIsRated) {
    Ref<Controller> keyboard = GameState::GetInstance().Keyboard;
    ControllerMonitor::Instance().SetMainMenuController(keyboard);
    tracker.LoadGameForMainUser();
    Seat(keyboard, 2);
    Seat(Object::Create("Guest")->Add<KeyboardInput>(), 3);

    Ref<Placeable> piece = Object::Create("Piece")->Add<Placeable>();
    // Players 2 and 3 are seated here, 0 and 1 are not, so each category counts two placements. A
    // bomb goes into its own counter and not into the pieces, or those would come to 4 placed and
    // 2 destroyed.
    for (PieceCategory category : {PieceCategory::TRAP, PieceCategory::BOMB}) {
        piece->Category = category;
        for (int networkNumber : {0, 1, 2, 3}) GameEventManager::SendEvent(PiecePlacedEvent{networkNumber, piece});
        GameEventManager::SendEvent(DestroyPieceEvent{piece, 3});
    }
    for (auto stat : {Stats::PiecesPlaced, Stats::TrapsPlaced, Stats::BombsPlaced})
        EXPECT_EQ(CountOf(stat), 2) << EnumName(stat.id);
    for (auto stat : {Stats::PiecesDestroyed, Stats::TrapsDestroyed}) EXPECT_EQ(CountOf(stat), 1) << EnumName(stat.id);

    ExpectedLog guest("Could not find save file data for local player 2");
    // The guest has no profile, so the mean of 30 is logged and dropped, and the owner's 20 stays.
    for (int networkNumber : {2, 3}) {
        MsgPlayerSkillUpdated skill;
        skill.NetworkPlayerNumber = networkNumber;
        skill.SkillMean = networkNumber * 10;
        GameEventManager::SendEvent(NetworkMessageReceivedEvent{.ReadMessage = &skill});
    }
    EXPECT_EQ(Profile().SkillMean, 20);
}

TEST_F(StatTrackerTest, CheatsUnlockEverythingAndTheTreehouseGrowsWithTheLevels) {
    tracker.LoadGameForMainUser();
    EXPECT_EQ(tracker.TreehouseLevel(), 1);
    Profile().GetStat(Stats::LevelsUnlocked).Set(11, true);
    EXPECT_EQ(tracker.TreehouseLevel(), 10);

    // The half unlock leaves no cheater mark. The full one does, and it saves by itself, as the
    // mark is still there after the load.
    GameEventManager::SendEvent(CheatUnlockHalfEvent{});
    EXPECT_EQ(CountOf(Stats::GamesPlayed), 24);
    EXPECT_FALSE(Profile().IsCheater());
    GameEventManager::SendEvent(CheatUnlockEvent{});
    tracker.LoadGameForMainUser();
    EXPECT_TRUE(Profile().IsCheater());
    EXPECT_EQ(tracker.TreehouseLevel(), 22);

    tracker.ClearStatsAndUnlocks(StatTracker::MainUser);
    EXPECT_EQ(tracker.TreehouseLevel(), 1);
    GameEventManager::SendEvent(CheatRandomGamePlayedEvent{});
    GameState::DebugMode = true;
    GameEventManager::SendEvent(CheatRandomGamePlayedEvent{});
    EXPECT_EQ(CountOf(Stats::GamesPlayed), 1);
}

TEST_F(StatTrackerTest, QuittingSavesOnceSomeoneHasJoined) {
    tracker.LoadGameForMainUser();
    // A loaded profile alone is not enough: without a main controller, removing the object writes
    // nothing.
    Spawn("<object name='Saver'><SaveGameOnDisable/></object>")->Destroy();
    EXPECT_FALSE(Files::Exists(file));
    ControllerMonitor::Instance().SetMainMenuController(GameState::GetInstance().Keyboard);
    Spawn("<object name='Saver'><StatWatcher/><SaveGameOnDisable/></object>");
    RunFrames();
    Scene::Shutdown();
    EXPECT_TRUE(Files::Exists(file));
}

TEST_F(StatTrackerTest, LettingGoOfTheMainControllerForgetsTheProfile) {
    ControllerMonitor::Instance().SetMainMenuController(GameState::GetInstance().Keyboard);
    tracker.LoadGameForMainUser();
    ControllerMonitor::Instance().ClearAllJoinedControllers();

    ExpectedLog standIn("main user save file data is null");
    Profile();
    EXPECT_EQ(standIn.Count(), 1);
}

TEST_F(StatTrackerTest, VolumeFileLeavesAMissingVolumeAtMinusOne) {
    Files::Write(DataFolder::Path() / "lastvol.config", R"({"bgmVolume": 0.5})");
    // A volume that the file lacks ends as -1, which can be told from a volume set to 0.
    StatTracker::TryLoadDefaultVolume();
    EXPECT_EQ(GameSettings::Music, 0.5f);
    EXPECT_EQ(GameSettings::Sound, -1);
}

}  // namespace
}  // namespace brambleton
