/*
 * Checks the lobby's treehouse: who holds which animal, what the join signs show, which unlocks
 * are offered, and how cursors and controllers bring players in. Most tests run on a small
 * treehouse put together by Build, which has to come before the helpers that dereference it; the
 * last two open the real one. Players join, commands and RPCs are called directly, and some frames
 * run before the outcome is read from animals, signs and players. The unlock tests instead write
 * counters into the main user's save data, ask the treehouse to check, and read the offer from the
 * shared GameState.
 */
#include <map>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/net/net.h"
#include "engine/system/os/build_info.h"
#include "engine/system/text/enum_names.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/save_events.h"
#include "game/core/players/player_manager.h"
#include "game/core/state/game_state.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/input/controller.h"
#include "game/input/controller_monitor.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/lobby_cursor.h"
#include "game/lobby/players/lobby_start_point.h"
#include "game/lobby/players/player_join_indicator.h"
#include "game/lobby/portals/level_portal.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/unlocks/unlock_info.h"
#include "support/expected_log.h"
#include "support/session_test.h"

namespace brambleton {
namespace {

/// The outfits of an animal that wears its first skin and nothing else.
std::vector<int> WornSkin(const Character& character) {
    // One entry per outfit slot, each holding an index into the character's outfit list. If the
    // third outfit in the list is the first choosable skin, the skin slot gets 2 and the other
    // slots stay NoOutfit. With no such skin the whole array stays NoOutfit, which is why callers
    // assert on the skin slot first.
    std::vector<int> worn(OutfitSlotCount, NoOutfit);
    const auto& outfits = character.OutfitArt->outfits;
    const auto skin = std::ranges::find_if(
        outfits, [](const Outfit* outfit) { return outfit->outfitType == OutfitType::Skin && outfit->IsChoosable(); });
    if (skin != outfits.end()) worn[ToInt(OutfitType::Skin)] = static_cast<int>(skin - outfits.begin());
    return worn;
}

/// A couch host with a bare treehouse: the animals at their places and the four join signs.
class TreehouseTest : public SessionTest {
protected:
    // Opens the session, enters a treehouse made from the test template, and fills it with signs
    // and animals in the order given. That order matters to the tests: it fixes each animal's x
    // position, its index in StartingPoints and its rank in EnumerateCharacters.
    void Build(std::initializer_list<Animals> animals) {
        OpenSession();
        treehouse = Template<LevelSelectController>("test/treehouse").Instantiate();
        Net::Spawn(treehouse->GetObject());
        Session().EnterTreehouse(*treehouse);
        // Set by hand, so that code which looks the treehouse up through the static pointer finds
        // this one.
        LevelSelectController::lastInstance = treehouse;

        // The loop goes by reference because it fills the treehouse's own slots; a copy would
        // leave them as they were.
        for (Ref<playerJoinIndicator>& sign : treehouse->PlayerJoinIndicators) {
            sign = Template<playerJoinIndicator>("lobby/join_indicator").Instantiate();
            Net::Spawn(sign->GetObject());
        }

        float x = 0;
        for (Animals animal : animals) {
            Ref<Object> place = Object::Create(std::string(EnumName(animal)) + " place");
            // x grows before it is used, so the first animal stands at 3, the second at 6 and the
            // third at 9. Tests compare against these numbers.
            place->SetPosition(Vec3(x += 3, 0, 0));
            Ref<LobbyStartPoint> point = place->Add<LobbyStartPoint>();
            point->AssociatedCharacter = animal;
            Ref<Character> character = Template<Character>("character/character")
                                           .Instantiate({.parent = place, .position = place->Position()});
            // The template is the same for every animal, so the kind has to be set before the
            // spawn and before the first frames run.
            character->CharacterSprite = animal;
            Net::Spawn(character->GetObject());
            treehouse->StartingPoints.push_back(point);
        }
        RunFrames();
    }

    // Dereferences the lookup, so it is meant for animals that were passed to Build. A test that
    // expects an animal to be absent calls GetCharacterFromAnimal itself and checks the empty
    // reference.
    Character& Animal(Animals animal) const { return *treehouse->GetCharacterFromAnimal(animal); }
    // The sign at index 0, which belongs to the player with network number 1.
    const playerJoinIndicator& Sign() const { return *treehouse->PlayerJoinIndicators[0]; }

    static SaveFileData& Save() { return StatTracker::Instance().GetSaveFileDataForMainUser(); }
    // Writes the main user's save data directly, with the animal's enum value as the index. An
    // animal already in the treehouse isn't told of the change here.
    static void SetUnlocked(Animals animal, bool unlocked) {
        Save().GetStat(Stats::CharactersUnlocked).Set(static_cast<int>(animal), unlocked);
    }

    Ref<LevelSelectController> treehouse;
};

TEST_F(TreehouseTest, FindsTheAnimalsAtTheirPlacesAndKnowsWhichAreTaken) {
    Build({Animals::HORSE, Animals::SHEEP, Animals::RACCOON});
    const std::vector<Ref<Character>> animals = treehouse->EnumerateCharacters();
    ASSERT_EQ(animals.size(), 3U);
    EXPECT_EQ(animals[1]->CharacterSprite, Animals::SHEEP);
    EXPECT_FALSE(treehouse->GetCharacterFromAnimal(Animals::FOX));

    // Both fields are written by hand with no player behind them, so the lookups are shown to rest
    // on the animal's own state.
    Animal(Animals::SHEEP).picked = true;
    Animal(Animals::SHEEP).networkNumber = 2;
    EXPECT_TRUE(treehouse->IsCharacterTaken(Animals::SHEEP));
    EXPECT_FALSE(treehouse->IsCharacterTaken(Animals::HORSE));
    EXPECT_EQ(treehouse->GetCharacterFromNetworkNumber(2).Get(), &Animal(Animals::SHEEP));
    EXPECT_FALSE(treehouse->GetCharacterFromNetworkNumber(3));
}

TEST_F(TreehouseTest, AnimalGivenToAPlayerIsTakenAndTheOthersStayFree) {
    Build({Animals::HORSE, Animals::SHEEP});
    Ref<LobbyPlayer> first = JoinWithPad(Animals::NONE);
    Ref<LobbyPlayer> second = JoinWithPad(Animals::NONE);
    ASSERT_TRUE(first && second);

    // The animal is named by its net id and the player by network and local number. The sheep is
    // checked as well, to show that the assignment reaches just the animal named.
    first->CmdAssignCharacter(Animal(Animals::HORSE).GetNetId(), first->networkNumber, first->localNumber, false);
    RunFrames(2);
    EXPECT_TRUE(treehouse->IsCharacterTaken(Animals::HORSE));
    EXPECT_EQ(Animal(Animals::HORSE).networkNumber, first->networkNumber);
    EXPECT_FALSE(treehouse->IsCharacterTaken(Animals::SHEEP));
}

TEST_F(TreehouseTest, PickShowsOnTheSignAndGivingUpReturnsTheAnimal) {
    Build({Animals::HORSE, Animals::SHEEP});
    Ref<LobbyPlayer> player = JoinWithPad(Animals::NONE);
    ASSERT_TRUE(player);
    ASSERT_EQ(player->networkNumber, 1);
    Character& horse = Animal(Animals::HORSE);
    player->CmdAssignCharacter(horse.GetNetId(), 1, player->localNumber, false);
    // The assignment and the announcement are two separate calls: the command gives the horse to
    // the player, the RPC tells the treehouse about the pick. It is passed 0 here although the
    // player's number is 1, and the sign read below is the one at index 0.
    treehouse->RpcPlayerPickedCharacter(0, Animals::HORSE, player->PlayerColor, false);
    RunFrames(2);
    EXPECT_EQ(Sign().State(), playerJoinIndicator::IndicatorState::PICKLEVEL);
    EXPECT_EQ(Sign().Animal(), Animals::HORSE);

    // Takes the horse far from its place and out of its parent, so that the return can be seen.
    // Afterwards it must hang under the first starting point again, with x near 3 rather than 40.
    horse.GetObject().SetParent(nullptr);
    horse.GetObject().SetPosition(Vec3(40, 5, 0));
    treehouse->ResetCharacter(&horse.GetObject(), &player->GetObject());
    RunFrames(2);
    EXPECT_FALSE(horse.picked);
    EXPECT_EQ(horse.networkNumber, 0);
    EXPECT_EQ(horse.GetObject().Parent(), &treehouse->StartingPoints[0]->GetObject());
    EXPECT_NEAR(horse.GetObject().Position().x, 3, 0.5);
    EXPECT_EQ(player->PlayerStatus(), LobbyPlayer::Status::CURSOR);
    EXPECT_EQ(Sign().State(), playerJoinIndicator::IndicatorState::CHOOSECHARACTER);
}

TEST_F(TreehouseTest, APickersSkinShowsOnTheirSignAndTheHostsTreehouseGrowsWithTheProfile) {
    Build({Animals::HORSE});
    Ref<LobbyPlayer> player = JoinWithPad(Animals::NONE);
    ASSERT_TRUE(player);
    Character& horse = Animal(Animals::HORSE);
    player->CmdAssignCharacter(horse.GetNetId(), 1, player->localNumber, false);
    treehouse->RpcPlayerPickedCharacter(0, Animals::HORSE, player->PlayerColor, false);
    RunFrames(2);
    ASSERT_TRUE(horse.picked && horse.OutfitArt);

    // The skin is put on after the pick, when the horse already has a player and thus a sign to
    // show it on. The empty array further down takes it off again, which must clear the flag as
    // well.
    const std::vector<int> worn = WornSkin(horse);
    ASSERT_NE(worn[ToInt(OutfitType::Skin)], NoOutfit) << "the horse has a skin";
    horse.SetOutfitsFromArray(worn);
    EXPECT_TRUE(Sign().altSkin);
    horse.SetOutfitsFromArray(std::vector<int>(OutfitSlotCount, NoOutfit));
    EXPECT_FALSE(Sign().altSkin);

    WorkerThreadManager::Instance().Initialize();  // The cheat saves the profile.
    GameEventManager::SendEvent(CheatUnlockEvent{});
    EXPECT_GT(StatTracker::Instance().TreehouseLevel(), 1);
    EXPECT_EQ(treehouse->TreehouseState(), StatTracker::Instance().TreehouseLevel());
    // Saving goes on in the background, so the test waits for the workers to be idle before it
    // ends.
    EXPECT_TRUE(WaitForBackground([] { return WorkerThreadManager::Instance().IsIdle(); }));
}

TEST_F(TreehouseTest, ALockedAnimalWaitsSwitchedOffAtItsPlaceUnlessItIsPickedAlready) {
    // The locks are written before Build, so they already hold when the animals run their first
    // frames. The fox is second in the list, hence the expected position of x = 6.
    SetUnlocked(Animals::FOX, false);
    SetUnlocked(Animals::PANDA, false);
    SetUnlocked(Animals::HORSE, true);
    Build({Animals::HORSE, Animals::FOX});
    EXPECT_TRUE(Animal(Animals::HORSE).Enabled());
    EXPECT_FALSE(Animal(Animals::FOX).Enabled());
    EXPECT_EQ(Animal(Animals::FOX).GetObject().Position(), Vec3(6, 0, 0)) << "switched off where it stands";

    // Somebody who has the panda brought it back from a level.
    const Ref<Object> place = Object::Create("PANDA place");
    const Ref<Character> panda = Template<Character>("character/character").Instantiate({.parent = place});
    panda->CharacterSprite = Animals::PANDA;
    // The flag has to be set before the frames run, since being picked is what keeps the locked
    // panda switched on.
    panda->picked = true;
    place->Add<LobbyStartPoint>()->AssociatedCharacter = Animals::PANDA;
    RunFrames();
    EXPECT_TRUE(panda->Enabled());
}

TEST_F(TreehouseTest, AnimalLockedForThisUserIsPutAwayInsteadOfReturned) {
    Build({Animals::HORSE, Animals::FOX});
    // Here the lock comes after Build, so the fox is already standing in the treehouse when
    // ResetCharacter is asked to return it.
    SetUnlocked(Animals::FOX, false);
    Character& fox = Animal(Animals::FOX);
    treehouse->ResetCharacter(&fox.GetObject(), nullptr);
    RunFrames(2);
    EXPECT_FALSE(fox.Enabled());
    EXPECT_EQ(Sign().State(), playerJoinIndicator::IndicatorState::PRESSA) << "no player, no sign changes";

    treehouse->ResetCharacter(nullptr, nullptr);  // An animal this peer never saw.
    RunFrames(2);
}

TEST_F(TreehouseTest, DepartureFreesTheSignAndTheAnimal) {
    Build({Animals::HORSE});
    Ref<LobbyPlayer> player = JoinWithPad(Animals::NONE);
    // A second player stays behind, so the session still has somebody in it once the first one is
    // removed.
    JoinWithPad(Animals::NONE);
    ASSERT_TRUE(player);
    Character& horse = Animal(Animals::HORSE);
    player->CmdAssignCharacter(horse.GetNetId(), 1, player->localNumber, false);
    treehouse->RpcPlayerPickedCharacter(0, Animals::HORSE, player->PlayerColor, false);
    RunFrames(2);
    ASSERT_TRUE(horse.picked);

    // Nobody calls ResetCharacter here: removing the player has to free the horse and put the sign
    // back to its first state and white tint by itself.
    Session().RemoveLobbyPlayer(*player);
    RunFrames(3);
    EXPECT_FALSE(horse.picked);
    EXPECT_EQ(Sign().State(), playerJoinIndicator::IndicatorState::PRESSA);
    EXPECT_EQ(Sign().Tint(), Color::White);
}

}  // namespace
}  // namespace brambleton

namespace brambleton {
namespace {

/// The unlock check of a device whose only player plays on its main pad, with the doors that it needs.
class UnlockTest : public TreehouseTest {
protected:
    // Builds the treehouse, plugs in one pad, makes it the main menu controller and joins a player
    // on it. The frames between plugging and reading give the pad time to appear as the last entry
    // of Controllers. The doors come last, and their order gives Door its indices: 0 is the
    // rooftops, 1 the old mansion.
    void SetUp() override {
        Build({Animals::HORSE});
        pads.push_back(&PlugPad());
        RunFrames();
        Controller& pad = *GameState::GetInstance().Controllers.back();
        ControllerMonitor::Instance().SetMainMenuController(&pad);
        player = Join(pad, Animals::NONE);
        ASSERT_TRUE(player);
        for (const char* door : {"test/rooftops_door", "test/oldmansion_door", "test/pyramid_door",
                                 "test/windmill_door", "test/metalplant_door"}) {
            treehouse->portals.push_back(Template<LevelPortal>(door).Instantiate());
        }
        RunFrames();
    }

    // Sets how many times a level was played, which is kept apart from whether it is unlocked. The
    // level tests set both for the levels that count as done.
    static void Played(LevelName level, int times) {
        Save().GetStat(Stats::LevelsPlayed).Set(static_cast<int>(level), times);
    }
    static void SetLevelUnlocked(LevelName level, bool unlocked) {
        Save().GetStat(Stats::LevelsUnlocked).Set(static_cast<int>(level), unlocked);
    }
    static void SetCount(StatKey<StatCount> stat, int count) { Save().GetStat(stat).Set(count); }

    bool Offered() const { return GameState::GetInstance().nextUnlocks.contains(player); }
    /// The level of the unlock offered, if it is a level's.
    std::optional<LevelName> OfferedLevel() const {
        // Three cases yield no level: no entry for the player, an entry that holds nothing, and an
        // offer of another kind such as a character. A comparison with an expected level then
        // simply fails instead of reading through an empty reference.
        const Ref<UnLockInfo>* offer = GameState::GetInstance().nextUnlocks.find(player);
        if (!offer || !*offer || (*offer)->unlockType != UnlockType::Level) return std::nullopt;
        return (*offer)->AssociatedLevel;
    }
    LevelPortal& Door(int index) const { return *treehouse->portals[index]; }

    Ref<LobbyPlayer> player;
};

TEST_F(UnlockTest, AfterTheWindmillTheWorksAreOfferedAndThenTheRobotThatWaitsThere) {
    ASSERT_TRUE(LevelPortal::LevelHasScene(LevelName::METALPLANT));
    SetCount(Stats::GamesPlayed, 0);
    // The two counters steer which kind of offer comes up. With 3 games since the last level and 0
    // since the last character level, a level is offered; the second half swaps them to 0 and 3,
    // and a character is offered instead.
    SetCount(Stats::GamesSinceLastLevelUnlocked, 3);
    SetCount(Stats::GamesSinceLastCharacterLevelUnlocked, 0);
    SetUnlocked(Animals::SQUIRREL, true);
    SetUnlocked(Animals::CHAMELEON, true);
    SetUnlocked(Animals::ROBOT, false);
    for (LevelName level :
         {LevelName::ROOFTOPS, LevelName::OLDMANSION, LevelName::WATERFALL, LevelName::PYRAMID, LevelName::WINDMILL}) {
        SetLevelUnlocked(level, true);
        Played(level, 1);
    }
    Played(LevelName::FARM, 1);
    SetLevelUnlocked(LevelName::METALPLANT, false);
    treehouse->checkForAvailableUnlocks();
    EXPECT_EQ(OfferedLevel(), LevelName::METALPLANT) << "the works follow the windmill";
    // UnlockLevel is the level behind whose door the offer waits, not the one being offered: the
    // metal plant is offered, and it waits at the windmill.
    EXPECT_EQ(treehouse->UnlockLevel(), LevelName::WINDMILL);

    SetLevelUnlocked(LevelName::METALPLANT, true);
    Played(LevelName::METALPLANT, 1);
    SetCount(Stats::GamesSinceLastLevelUnlocked, 0);
    SetCount(Stats::GamesSinceLastCharacterLevelUnlocked, 3);
    treehouse->checkForAvailableUnlocks();
    const Ref<UnLockInfo>* offer = GameState::GetInstance().nextUnlocks.find(player);
    ASSERT_TRUE(offer && *offer);
    EXPECT_EQ((*offer)->unlockType, UnlockType::Character);
    EXPECT_EQ((*offer)->AssociatedCharacter, Animals::ROBOT) << "the robot waits in the works";
    EXPECT_EQ(treehouse->UnlockLevel(), LevelName::METALPLANT);
}

TEST_F(UnlockTest, TheNextLevelWaitsBehindAPlayedOneAfterEnoughMatches) {
    // Adds a further asset root for the test's levels, so it has to come before the check that the
    // waterfall has a scene.
    Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/unlock_levels");
    ASSERT_TRUE(LevelPortal::LevelHasScene(LevelName::WATERFALL));
    SetLevelUnlocked(LevelName::OLDMANSION, true);
    SetLevelUnlocked(LevelName::WATERFALL, false);
    Played(LevelName::OLDMANSION, 1);
    // Tries both sides of the limit: after 2 games nothing is offered, after 3 the waterfall is.
    // The other two counters stay at 0, so that the change comes from this one alone.
    SetCount(Stats::GamesSinceLastLevelUnlocked, 2);
    SetCount(Stats::GamesSinceLastCharacterLevelUnlocked, 0);
    SetCount(Stats::GamesPlayed, 0);
    treehouse->checkForAvailableUnlocks();
    EXPECT_FALSE(Offered());

    SetCount(Stats::GamesSinceLastLevelUnlocked, 3);
    treehouse->checkForAvailableUnlocks();
    EXPECT_EQ(OfferedLevel(), LevelName::WATERFALL);
    EXPECT_EQ(treehouse->UnlockLevel(), LevelName::OLDMANSION);

    // Once the waterfall is had, the desert after it is offered, behind the waterfall's door.
    treehouse->portals.push_back(Template<LevelPortal>("test/waterfall_door").Instantiate());
    // Unlocked and played both move on, so the chain advances by one step: the offer goes from the
    // waterfall to the pyramid, and the door where it waits from the old mansion to the waterfall.
    SetLevelUnlocked(LevelName::WATERFALL, true);
    Played(LevelName::WATERFALL, 1);
    treehouse->checkForAvailableUnlocks();
    EXPECT_EQ(OfferedLevel(), LevelName::PYRAMID);
    EXPECT_EQ(treehouse->UnlockLevel(), LevelName::WATERFALL);
}

TEST_F(UnlockTest, TheAnimalThatWaitsInALevelIsTheOneOffered) {
    Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/unlock_levels");
    ASSERT_TRUE(LevelPortal::LevelHasScene(LevelName::OLDMANSION));
    // The old mansion is open and the squirrel still locked, which makes that level the place to
    // find it. The character counter stands at 3 and the level counter at 0, so a character is due
    // rather than a level.
    SetLevelUnlocked(LevelName::OLDMANSION, true);
    SetUnlocked(Animals::SQUIRREL, false);
    SetCount(Stats::GamesSinceLastLevelUnlocked, 0);
    SetCount(Stats::GamesSinceLastCharacterLevelUnlocked, 3);
    SetCount(Stats::GamesPlayed, 0);
    treehouse->checkForAvailableUnlocks();
    const Ref<UnLockInfo>* offer = GameState::GetInstance().nextUnlocks.find(player);
    ASSERT_TRUE(offer && *offer);
    EXPECT_EQ((*offer)->unlockType, UnlockType::Character);
    EXPECT_EQ((*offer)->AssociatedCharacter, Animals::SQUIRREL) << "the squirrel waits in the old house";
    EXPECT_EQ(treehouse->UnlockLevel(), LevelName::OLDMANSION);
}

TEST_F(UnlockTest, OutfitsAreDrawnEvenlyAndWaitOnlyBehindADoorThatOpens) {
    // Leaves the horse as the one unlocked animal, and the 0 written below clears its outfits. The
    // offers can then be counted over one animal's outfits without others mixed in.
    for (int animal = 0; animal < SaveFileData::numCharacters; ++animal) {
        SetUnlocked(static_cast<Animals>(animal), static_cast<Animals>(animal) == Animals::HORSE);
    }
    Save().GetStat(Stats::OutfitsUnlocked).Set(static_cast<int>(Animals::HORSE), 0);
    SetCount(Stats::GamesPlayed, 3);
    SetCount(Stats::GamesSinceLastLevelUnlocked, 0);
    SetCount(Stats::GamesSinceLastCharacterLevelUnlocked, 0);
    // Marks the player as certain to get an unlock, so that all passes of the loop below can
    // insist on an offer.
    GameState::GetInstance().guaranteedUnlocks[player] = true;

    constexpr int Checks = 800;
    std::map<int, int> drawn;  // By the outfit's bit.
    for (int check = 0; check < Checks; ++check) {
        treehouse->checkForAvailableUnlocks();
        const Ref<UnLockInfo>* offer = GameState::GetInstance().nextUnlocks.find(player);
        ASSERT_TRUE(offer && *offer && (*offer)->unlockType == UnlockType::Outfit);
        EXPECT_EQ((*offer)->AssociatedCharacter, Animals::HORSE);
        ++drawn[(*offer)->OutfitMaskNumber()];
        // The door is checked on each pass, since an offer behind a level without a scene could
        // not be reached.
        const LevelName door = treehouse->UnlockLevel();
        ASSERT_TRUE(LevelPortal::LevelHasScene(door)) << EnumName(door) << "'s door stays boarded up";
    }
    // The size has to be checked before the shares: an outfit that was never drawn has no entry in
    // the map, so the loop below would not miss it.
    ASSERT_EQ(drawn.size(), 4U) << "the horse has four outfits";
    for (const auto& [outfit, times] : drawn) {
        // With 800 checks over four outfits, each should come up about 200 times. The tolerance is
        // 50, so 150 to 250 pass, which is about four standard deviations of an even draw.
        EXPECT_NEAR(times, Checks / 4, Checks / 16) << "outfit " << outfit;
    }
}

TEST_F(UnlockTest, ADoorKeepsItsSignWhileAPeerStillWaitsThere) {
    // Ties the unlock at the rooftops to this player. Door 0 must get the mark and door 1 must
    // not.
    treehouse->SetUnlockForPlayer(*player, LevelName::ROOFTOPS);
    RunFrames(2);
    EXPECT_TRUE(Door(0).levelHasUnlock);
    EXPECT_FALSE(Door(1).levelHasUnlock);

    treehouse->RemoveUnlocksWithNoPlayer();
    EXPECT_TRUE(Door(0).levelHasUnlock) << "its peer is still here";

    const uint16_t node = player->playerNodeID;
    // Changing the node id alone makes the door's player count as gone, while the player object
    // stays in the session. The id is put back at the end, so the rest of the session sees the
    // real one again.
    player->playerNodeID = node + 1;  // As if that peer had gone.
    treehouse->RemoveUnlocksWithNoPlayer();
    EXPECT_FALSE(Door(0).levelHasUnlock);
    player->playerNodeID = node;
}

}  // namespace
}  // namespace brambleton

namespace brambleton {
namespace {

/// Players on pads, each with a lobby cursor as the host hands them out.
class LobbyCursorTest : public TreehouseTest {
protected:
    static constexpr PadButton Accept = PadButton::Action1;
    static constexpr PadButton Back = PadButton::Action2;

    // Does the host's part by hand. The numbers and colour are set before the spawn, which hands
    // the cursor to the player's connection; then the player is put in cursor state and the
    // command links the two. The last lines tie cursor and local player together in both
    // directions, so that the pad's input has a cursor to act on.
    Ref<LobbyCursor> GiveCursor(LobbyPlayer& lobbyPl) {
        Ref<LobbyCursor> cursor = Template<LobbyCursor>("lobby/lobby_cursor").Instantiate();
        cursor->networkNumber = lobbyPl.networkNumber;
        cursor->localNumber = lobbyPl.localNumber;
        cursor->SetColor(lobbyPl.PlayerColor);
        Net::Spawn(cursor->GetObject(), lobbyPl.PlayerConnection());
        lobbyPl.SetPlayerStatus(LobbyPlayer::Status::CURSOR);
        RunFrames();
        lobbyPl.CmdAssignCursor(&cursor->GetObject(), lobbyPl.networkNumber, lobbyPl.localNumber);
        RunFrames(2);
        cursor->LocalPlayer = lobbyPl.LocalPlayer;
        lobbyPl.LocalPlayer->SetPlayerCursor(cursor);
        return cursor;
    }

    /// Puts the cursor's tip on the animal's body, and lets it notice.
    void PointAt(LobbyCursor& cursor, Animals animal) {
        // The animal's position is raised by 0.4 to reach its body. Some frames have to run before
        // Over() can name the animal.
        cursor.GetObject().SetPosition(Animal(animal).GetObject().Position() + Vec3(0, 0.4F, 0));
        RunFrames(3);
    }
};

TEST_F(LobbyCursorTest, TwoPlayersAskForOneAnimalAndOnlyTheFirstGetsIt) {
    Build({Animals::HORSE, Animals::SHEEP});
    Ref<LobbyPlayer> first = JoinWithPad(Animals::NONE);
    Ref<LobbyPlayer> second = JoinWithPad(Animals::NONE);
    ASSERT_TRUE(first && second);
    Ref<LobbyCursor> firstCursor = GiveCursor(*first);
    Ref<LobbyCursor> secondCursor = GiveCursor(*second);

    // Both cursors rest on the sheep before either pad is pressed, so the second player asks for
    // an animal that was still free when they pointed at it.
    PointAt(*firstCursor, Animals::SHEEP);
    PointAt(*secondCursor, Animals::SHEEP);
    ASSERT_EQ(firstCursor->Over().Get(), &Animal(Animals::SHEEP));
    pads[0]->Tap(Accept);
    ASSERT_TRUE(WaitUntil([&] { return first->PlayerStatus() == LobbyPlayer::Status::CHARACTER; }, 2));
    EXPECT_EQ(firstCursor->Picked.Get(), &Animal(Animals::SHEEP));
    EXPECT_TRUE(Animal(Animals::SHEEP).picked);
    EXPECT_FALSE(firstCursor->Enabled());
    EXPECT_EQ(first->PickedAnimal, Animals::SHEEP);
    EXPECT_TRUE(WaitUntil([&] { return Sign().State() == playerJoinIndicator::IndicatorState::PICKLEVEL; }, 1));

    pads[1]->Tap(Accept);
    // A refusal gives nothing to wait for, so the test lets half a second pass and then checks
    // that nothing changed.
    RunSeconds(0.5);
    EXPECT_EQ(second->PlayerStatus(), LobbyPlayer::Status::CURSOR) << "a taken animal cannot be picked";
    EXPECT_FALSE(secondCursor->Picked);
    EXPECT_TRUE(secondCursor->Enabled());

    // The same pad and cursor now succeed on the free horse, which shows that the refusal came
    // from the sheep being taken and not from a press that went unheard.
    PointAt(*secondCursor, Animals::HORSE);
    pads[1]->Tap(Accept);
    EXPECT_TRUE(WaitUntil([&] { return second->PlayerStatus() == LobbyPlayer::Status::CHARACTER; }, 2));
    EXPECT_EQ(secondCursor->Picked.Get(), &Animal(Animals::HORSE));
}

TEST_F(LobbyCursorTest, HoldingBackAtTheCursorLeavesTheTreehouse) {
    Build({Animals::HORSE});
    Ref<LobbyPlayer> first = JoinWithPad(Animals::NONE);
    Ref<LobbyPlayer> second = JoinWithPad(Animals::NONE);
    ASSERT_TRUE(first && second);
    GiveCursor(*first);
    Ref<LobbyCursor> leaving = GiveCursor(*second);

    pads[1]->Hold(Back);
    RunSeconds(0.5);
    pads[1]->Release(Back);
    RunSeconds(0.2);
    EXPECT_TRUE(leaving) << "a short press keeps the player";

    pads[1]->Hold(Back);
    // The button stays down until both the cursor and the player are gone, with 3 seconds as the
    // limit. The references turn empty when their objects are destroyed, so they can be tested
    // directly.
    EXPECT_TRUE(WaitUntil([&] { return !leaving && !second; }, 3));
    pads[1]->Release(Back);
    EXPECT_EQ(Session().GetLobbyPlayers().size(), 1U);
}

}  // namespace
}  // namespace brambleton

namespace brambleton {
namespace {

/// The treehouse hears every controller, as its set-up arranges.
class JoiningTest : public TreehouseTest {
protected:
    void SetUp() override {
        Build({Animals::HORSE});
        // Comes after Build, because the treehouse has to exist before it can be registered. The
        // registration is global, so TearDown takes it back and later tests don't send input to
        // this treehouse.
        Controller::AddGlobalReceiver(treehouse);
    }
    void TearDown() override { Controller::RemoveGlobalReceiver(treehouse); }

    static int LobbyPlayers() { return static_cast<int>(Session().GetLobbyPlayers().size()); }
    // Looks up by local number, which follows the order of joining, and needs that player to
    // exist. In the test below the keyboard joins second, so it is number 2.
    static const Controller& ControllerOf(int localNumber) {
        return *PlayerManager::GetInstance().GetPlayer(localNumber)->UseController();
    }
};

TEST_F(JoiningTest, KeyboardAndTwoPadsJoinInAnyOrderOnePlayerEach) {
    VirtualPad& first = PlugPad();
    VirtualPad& second = PlugPad();
    RunFrames();

    // The pad plugged in last joins first, so the order of joining differs from the order of
    // plugging in. Each join is awaited before the next press, which keeps the local numbers
    // predictable.
    second.Tap(PadButton::Start);
    ASSERT_TRUE(WaitUntil([] { return LobbyPlayers() == 1; }, 3));
    Tap(KeyCode::Space);
    ASSERT_TRUE(WaitUntil([] { return LobbyPlayers() == 2; }, 3));
    EXPECT_TRUE(ControllerOf(2).IsKeyboard()) << "a keyboard may join beside a pad";
    first.Tap(PadButton::Action1);
    ASSERT_TRUE(WaitUntil([] { return LobbyPlayers() == 3; }, 3));

    // Pad and keyboard press again, the keyboard with a different joining key than before. The
    // wait gives a wrong extra join time to show up, and the count is checked in the lobby and in
    // the player manager.
    second.Tap(PadButton::Start);
    Tap(KeyCode::Return);
    RunSeconds(1.5);
    EXPECT_EQ(LobbyPlayers(), 3) << "a controller that serves a player adds no second one";
    EXPECT_EQ(PlayerManager::GetInstance().NumPlayers(), 3);
}

TEST_F(JoiningTest, ScoreboardJoinsNobody) {
    VirtualPad& pad = PlugPad();
    RunFrames();
    pad.Tap(PadButton::Back);
    RunSeconds(1.5);
    EXPECT_EQ(LobbyPlayers(), 0);
}

}  // namespace
}  // namespace brambleton

namespace brambleton {
namespace {

/// The real treehouse, joined from a pad.
class TreehouseJoiningTest : public SessionTest {};

TEST_F(TreehouseJoiningTest, APadPlayerGetsACursorAndItsSignAsksForAnAnimal) {
    OpenSession(true);
    Ref<LobbyPlayer> player = JoinWithPad(Animals::NONE);
    ASSERT_TRUE(player);
    // In the real treehouse the cursor comes without help from the test, so it is awaited rather
    // than handed out with GiveCursor.
    ASSERT_TRUE(WaitUntil([&] { return player->CursorInstance() != nullptr; }, 5));
    ASSERT_TRUE(LevelSelectController::lastInstance);
    const playerJoinIndicator& sign = *LevelSelectController::lastInstance->PlayerJoinIndicators[0];
    EXPECT_TRUE(WaitUntil([&] { return sign.State() == playerJoinIndicator::IndicatorState::CHOOSECHARACTER; }, 3));
    EXPECT_EQ(LevelSelectController::lastInstance->PlayerJoinIndicators[1]->State(),
              playerJoinIndicator::IndicatorState::PRESSA);
    RunSeconds(1);
    Screenshot("treehouse_joined");
}

TEST_F(TreehouseJoiningTest, AnAnimalDressedBeforeItHasANumberShowsItsSkinOnceItGetsOne) {
    OpenSession(true);
    ASSERT_TRUE(JoinWithPad(Animals::NONE));
    ASSERT_TRUE(WaitUntil(TreehouseReady, 5));
    LevelSelectController& treehouse = *LevelSelectController::lastInstance;
    Ref<Character> horse = treehouse.GetCharacterFromAnimal(Animals::HORSE);
    ASSERT_TRUE(horse && horse->OutfitArt);
    const playerJoinIndicator& sign = *treehouse.PlayerJoinIndicators[0];

    // As a client may hear it: the pick and the outfits come before the number of the player who picked.
    horse->SetPickedFlag(true);
    // Makes sure that the horse really has no number and no player yet. Otherwise the skin could
    // reach the sign straight away and the late path would go untested.
    ASSERT_EQ(horse->networkNumber, 0);
    ASSERT_FALSE(horse->AssociatedLobbyPlayer());
    const std::vector<int> worn = WornSkin(*horse);
    ASSERT_NE(worn[ToInt(OutfitType::Skin)], NoOutfit) << "the horse has a skin";
    horse->SetOutfitsFromArray(worn);
    RunFrames(2);
    EXPECT_FALSE(sign.altSkin);

    // Just the number changes here; the outfits are not sent again. Number 1 stands for the sign
    // at index 0, which must pick up the skin the horse already wears.
    horse->networkNumber = 1;
    EXPECT_TRUE(WaitUntil([&] { return sign.altSkin; }, 2)) << "the number brings the skin to the sign";
    Screenshot("treehouse_skin_on_sign");

    // A number that names no sign is still a fault.
    const ExpectedLog invalid("Invalid network number");
    horse->networkNumber = 9;
    horse->OnOutfitsUpdated();
}

}  // namespace
}  // namespace brambleton
