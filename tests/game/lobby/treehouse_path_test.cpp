/*
 * Drives the running game through the treehouse into levels and back, and checks scenes, settings
 * and animals on the way. A walk sends input, polls the animal's position up to a mark or a time
 * limit, lets go and asks the door for the vote. An animal must be picked before it can walk, and
 * doors and animals are looked up again after a scene change. Tests that need a prepared save
 * write it before they boot. RestartTest runs this same program twice more as child processes that
 * share a folder.
 */
#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/scene.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/scope_exit.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/art/outfits/outfit_parts.h"
#include "game/character/character.h"
#include "game/core/players/player_manager.h"
#include "game/core/point_block.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/hud/banners/hotseat_message.h"
#include "game/input/touch/touch_manager.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/hot_seat.h"
#include "game/lobby/players/lobby_cursor.h"
#include "game/lobby/portals/level_portal.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/lobby/treehouse/outfit_change_prop.h"
#include "game/match/challenge/challenge_control.h"
#include "game/match/game_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/book/page_types.h"
#include "game/menus/outfits/outfit_controller.h"
#include "game/menus/statistics/stat_buttons.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/profile_file.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "game/tablet/tablet.h"
#include "support/temporary_folder.h"
#include "support/treehouse_walk.h"
#include "support/virtual_pad.h"

namespace brambleton {
namespace {

/// The way from the title into a level and back, as new players take it: keys, the mouse and pads alone.
class TreehousePathTest : public TreehouseWalk {
protected:
    // The path is dereferenced at once, so the door must exist in the current scene. The reference
    // belongs to that visit: after a level, ask again.
    static Ref<LevelPortal> Door(const std::string& name) {
        return Scene::FindPath("Doors/" + name)->Find<LevelPortal>();
    }

    /// Pause in the level, and leave it for the treehouse.
    void BackToTheTreehouse(const std::string& pausedShot = "") {
        Tap(KeyCode::Escape);
        RunSeconds(2);
        if (!pausedShot.empty()) Screenshot(pausedShot);
        // Leaving takes two clicks: Quit on the pause page, then the choice of where to go on the
        // quit screen. The second between them gives that screen time to come up.
        ClickOnTablet("Sidebar/Panel/Pages/PauseHome/Quit");
        RunSeconds(1);
        if (!pausedShot.empty()) Screenshot("path_leave_level");
        ClickOnTablet("Main/Bottom/QuitScreen/Buttons/Treehouse");
        ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
        RunSeconds(3);
    }

    /// Leave the treehouse for the title, and wake the title again.
    void BackToTheTitle(const std::string& tabletShot = "") {
        Tap(KeyCode::Escape);
        RunSeconds(2);
        if (!tabletShot.empty()) Screenshot(tabletShot);
        // The same two clicks as when leaving a level, but from the treehouse's own home page and
        // with MainMenu as the choice.
        ClickOnTablet("Sidebar/Panel/Pages/TreehouseHome/Quit");
        RunSeconds(1);
        ClickOnTablet("Main/Bottom/QuitScreen/Buttons/MainMenu");
        ASSERT_TRUE(WaitForScene("MainMenu"));
        RunSeconds(2);
        // The title comes back asleep, and callers go on to use the tablet, so it is woken here.
        Tap(KeyCode::Space);
        RunSeconds(2.5);
    }

    /// Walks the animal right until it stands on the door's button.
    template <class Press, class Let>
    [[nodiscard]] bool WalkOnto(Character& animal, const LevelPortal& door, Press press, Let let) {
        // `press` starts the walk and `let` ends it, whichever device is behind them. `let` also
        // runs when the 8 seconds are up, so no key or stick stays down after a failed walk. For a
        // door at x = 10 the animal is let go once past 9.4, and the vote then has 2 seconds to
        // register.
        press();
        const bool there =
            WaitUntil([&] { return animal.GetObject().Position().x > door.GetObject().Position().x - 0.6F; }, 8);
        let();
        return there && WaitUntil([&] { return door.IsCharacterVoting(animal); }, 2);
    }

    /// Walks the animal right, from before the mode button, and jumps up onto it.
    [[nodiscard]] bool JumpOntoTheModeButton(Character& animal) {
        // Jumps 2.5 before the button and keeps walking in the air until 0.3 before its middle:
        // for a button at x = 20, Space comes past 17.5 and D is released past 19.7. The result
        // speaks only of the position, so callers check the mode themselves. D is released on
        // failure too.
        const float button = Treehouse().PartyModeButton->GetObject().Position().x;
        Hold(KeyCode::D);
        const bool near = WaitUntil([&] { return animal.GetObject().Position().x > button - 2.5F; }, 12);
        if (near) Tap(KeyCode::Space);
        const bool over = near && WaitUntil([&] { return animal.GetObject().Position().x > button - 0.3F; }, 2);
        Release(KeyCode::D);
        return over;
    }

    /// The same with a pad's stick.
    [[nodiscard]] bool WalkOnto(Character& animal, const LevelPortal& door, VirtualPad& pad) {
        // Passes the stick's full tilt and its centre to the template above as press and let.
        return WalkOnto(
            animal, door,
            [&] {
                pad.Tilt({1, 0});
            },
            [&] {
                pad.Tilt({0, 0});
            });
    }

    /// Walks the animal left, from beyond the door, until it stands on the door's button.
    template <class Press, class Let>
    [[nodiscard]] bool WalkBackOnto(Character& animal, const LevelPortal& door, Press press, Let let) {
        // The mirror image of WalkOnto, for an animal that already stands to the right: a door at
        // x = 10 is reached below 10.3. The time limit is longer, at 12 seconds.
        press();
        const bool there =
            WaitUntil([&] { return animal.GetObject().Position().x < door.GetObject().Position().x + 0.3F; }, 12);
        let();
        return there && WaitUntil([&] { return door.IsCharacterVoting(animal); }, 2);
    }

    /// Steers the animal right over the Farm's ditch, hay and creek until it reaches the goal. `steer` leans on the
    /// stick or key (0 lets go), and `jump` jumps once; it jumps at each edge, and wherever it stops on the way.
    template <class Steer, class Jump>
    [[nodiscard]] bool RunAcrossTheFarm(Character& animal, Steer steer, Jump jump) {
        steer(1.0F);
        float last = animal.GetObject().Position().x;
        int still = 0;
        const bool there = WaitUntil(
            [&] {
                // Death ends the wait as well as success, so a failed run does not use up the 30
                // seconds. The return value tells the two apart afterwards.
                if (animal.succeeding || animal.Success() || animal.Dying() || animal.Dead()) return true;
                const float x = animal.GetObject().Position().x;
                // Counts polls in a row with less than 0.005 of progress to the right, so sliding
                // back counts as standing still too. The thirteenth such poll triggers a jump.
                still = x - last < 0.005F ? still + 1 : 0;
                last = x;
                // These stretches are places in the Farm's own layout, so they have to follow when
                // that level's ground is moved.
                const bool edge = (x > -10.4F && x < -9.6F) || (x > 2.0F && x < 2.8F) || (x > 5.8F && x < 6.4F);
                if (edge || still > 12) {
                    // `jump` may run frames itself, as the party match does by holding Space. The
                    // count starts afresh afterwards, so the next jump for standing still needs
                    // another thirteen slow polls.
                    jump();
                    still = 0;
                }
                return false;
            },
            30);
        // Lets go whether or not the goal was reached, and before the picture, which is therefore
        // there for a failed run too.
        steer(0.0F);
        Screenshot("party_path_farm_run_end");
        return there && (animal.succeeding || animal.Success());
    }

    /// Into the pit behind the start bank.
    [[nodiscard]] bool FallBehindTheStart(Character& animal, VirtualPad& pad) {
        // Walks left until the animal is dying or dead, and centres the stick even when 10 seconds
        // pass without a fall.
        pad.Tilt({-1, 0});
        const bool fell = WaitUntil([&] { return animal.Dying() || animal.Dead(); }, 10);
        pad.Tilt({0, 0});
        return fell;
    }

    // Finds a level's character by its animal, since the treehouse's lookup serves only there.
    // Null when no character of that animal is in the scene.
    static Ref<Character> RunnerOf(Animals animal) {
        for (const Ref<Character>& character : Scene::FindAll<Character>()) {
            if (character->CharacterSprite == animal) return character;
        }
        return nullptr;
    }

    // Looks the outfit up by the name of its object and then asks whether it is on. A misspelt or
    // missing part gives false, just as one that is taken off does.
    static bool Wears(const Character& animal, std::string_view part) {
        const auto& outfits = animal.OutfitArt->outfits;
        const auto found =
            std::ranges::find(outfits, part, [](const Ref<Outfit>& outfit) { return outfit->GetObject().Name(); });
        return found != outfits.end() && (*found)->on;
    }
};

TEST_F(TreehousePathTest, FromTheTitleIntoTheFarmAndBackByKeyboardAndMouse) {
    PlayHere();
    Screenshot("path_treehouse");
    ASSERT_EQ(PlayerManager::GetInstance().NumPlayers(), 1) << "the keyboard that woke the title plays on";

    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ASSERT_TRUE(horse);
    // The click picks the animal through the room's camera. `picked` does not have to change in
    // the same frame, so it is polled.
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    RunSeconds(0.5);
    Screenshot("path_picked");

    ASSERT_TRUE(WalkOnto(
        *horse, *Door("Farm"), [&] { Hold(KeyCode::D); }, [&] { Release(KeyCode::D); }));
    RunSeconds(1);
    Screenshot("path_countdown");
    ASSERT_TRUE(WaitForScene("Farm"));
    RunSeconds(3);
    Screenshot("path_farm");
    EXPECT_EQ(GameSettings::GetInstance().GameMode(), GameMode::FREEPLAY);

    BackToTheTreehouse("path_paused");
    Screenshot("path_back_in_treehouse");
    // Asks the treehouse for the horse again, since the reference from before the Farm belonged to
    // the earlier visit.
    EXPECT_TRUE(Treehouse().GetCharacterFromAnimal(Animals::HORSE)->picked) << "the player comes back with its animal";

    BackToTheTitle("path_treehouse_tablet");
    ClickOnTablet("Sidebar/Panel/Pages/MainMenuHome/Quit");
    RunSeconds(1);
    ClickOnTablet("Main/Bottom/QuitScreen/Buttons/QuitGame");
    Screenshot("path_quit");
    // Quitting is only requested: the process lives on, so the test can read the flag.
    EXPECT_TRUE(Frame::IsQuitRequested());
}

TEST_F(TreehousePathTest, AFingerWakesTheTitleAndTapsItsWayIntoTheTreehouse) {
    // Boots by itself with touch switched on instead of calling PlayHere, because the way in by
    // finger is what is being tested.
    Boot({.touch = true});
    ASSERT_TRUE(WaitForScene("MainMenu"));
    RunSeconds(1.5);
    EXPECT_FALSE(TouchManager::ControlsEnabled()) << "the title shows no on-screen controls";
    TapScreen({640, 360});
    RunSeconds(2.5);
    Screenshot("path_touch_tablet");
    const Ref<InventoryBook> book = Scene::Find<InventoryBook>();
    ASSERT_TRUE(book && book->Visible) << "a tap anywhere on the title opens the tablet";

    const Object* playHere = book->TabletPage->Find<Tablet>()->GetObject().FindChild(
        "Glass/Content/Sidebar/Panel/Pages/MainMenuHome/PlayHere");
    ASSERT_TRUE(playHere);
    // A finger needs a point on the screen, so the button's place in the world is projected
    // through the camera that draws the book: its own if it has one, otherwise the scene's.
    TapScreen(Vec2((book->UiCamera ? *book->UiCamera : *Scene::Find<Camera>()).WorldToScreen(playHere->Position())));
    ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
    // The scene's name can change before its controller exists, so lastInstance is checked before
    // Treehouse() is called.
    ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance && Treehouse().HostHasLoaded(); }));
    RunSeconds(2);
    Screenshot("path_touch_treehouse");
    EXPECT_EQ(PlayerManager::GetInstance().NumPlayers(), 1);
    EXPECT_TRUE(TouchManager::MainPlayerUsesTouch());
    EXPECT_TRUE(TouchManager::ControlsEnabled()) << "in the treehouse the finger gets its stick and buttons";
}

TEST_F(TreehousePathTest, TheRandomDoorTakesTheWayPastTheOthersIntoALevelThatIsOpen) {
    PlayHere();
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));

    // D stays down the whole way, so the horse crosses the other doors without stopping. The 8
    // seconds cover the entire walk.
    ASSERT_TRUE(WalkOnto(
        *horse, *Door("Random"), [&] { Hold(KeyCode::D); }, [&] { Release(KeyCode::D); }))
        << "the doors on the way call their countdowns off as the horse walks on";
    RunSeconds(1);
    Screenshot("path_random_countdown");
    // The draw is random, so the test collects the names of all the levels it may give and accepts
    // any of them.
    std::set<std::string> open;
    for (LevelName level : {LevelName::FARM, LevelName::ROOFTOPS, LevelName::BLANKLEVEL})
        open.insert(GameState::GetLevelSceneName(level));
    // No single scene can be named in advance, so this waits on a condition where the other tests
    // wait for a scene.
    ASSERT_TRUE(WaitForBackground([&] { return open.contains(std::string(Scene::Name())); }))
        << "a fresh save has three levels, and the random door draws from them alone";
    RunSeconds(3);
    Screenshot("path_random_level");
    EXPECT_EQ(PlayerManager::GetInstance().NumPlayers(), 1);
}

TEST_F(TreehousePathTest, TwoPlayersShareOnePadThroughTheCouch) {
    PlayHere();
    VirtualPad& pad = PlugPad();
    // The keyboard that woke the title is player 1, so the pad's first player is number 2. Once
    // the sheep is seated, the same pad joins again as number 3.
    ASSERT_TRUE(JoinAndPick(pad, 2, Animals::SHEEP));
    const Ref<Character> sheep = Treehouse().GetCharacterFromAnimal(Animals::SHEEP);
    HotSeat& couch = *Treehouse().HotSeatCouch;

    // The way there leads over the mode button, which takes a jump.
    const float modeButton = Treehouse().PartyModeButton->GetObject().Position().x;
    pad.Tilt({1, 0});
    ASSERT_TRUE(WaitUntil([&] { return sheep->GetObject().Position().x > modeButton - 2.5F; }, 8));
    pad.Tap(PadButton::Action1);
    // The couch stands past the last door, a long walk down the room.
    const bool there = WaitUntil([&] { return couch.CharacterAtCouch(*sheep); }, 24);
    // The stick is centred before the assertion, so the sheep comes to rest before accept is
    // pressed.
    pad.Tilt({0, 0});
    ASSERT_TRUE(there) << "the sheep walks over to the couch, and stands at " << sheep->GetObject().Position().x;
    RunSeconds(0.5);
    // The same button that jumped over the mode button is now the accept, because the sheep stands
    // at the couch.
    pad.Tap(PadButton::Action1);
    ASSERT_TRUE(WaitUntil([&] { return couch.GetSeatsTaken() == 1; }, 3))
        << "accept at the couch sits down, though a part of the sheep has left its area on the way";
    EXPECT_EQ(GameSettings::GetInstance().GameMode(), GameMode::CREATIVE);
    // A seat taken and a new cursor are two separate steps; the cursor must be there before the
    // next player can pick.
    ASSERT_TRUE(WaitUntil([] { return CursorNumbered(3) != nullptr; }, 3)) << "the pad has a second player now";
    RunSeconds(0.5);
    Screenshot("path_couch_seated");
    ASSERT_TRUE(JoinAndPick(pad, 3, Animals::RACCOON)) << "who holds the pad next picks an animal of their own";
    RunSeconds(1);
    const Ref<HotseatMessage> banner = Scene::Find<HotseatMessage>();
    ASSERT_TRUE(banner) << "the treehouse has the couch's banner";
    EXPECT_GT(banner->Find<CanvasGroup>()->alpha, 0.9F) << "the banner lines up the two animals that share the pad";
    Screenshot("path_couch_second_animal");
    EXPECT_EQ(PlayerManager::GetInstance().NumPlayers(), 3);
}

// Uses one key at two places: 2.6 to the left of the couch's middle, where no seat may be taken,
// and 0.5 to the right of it, where one must be. The horse is set down a little above the floor
// each time and gets half a second to settle.
TEST_F(TreehousePathTest, AJumpBesideTheCouchTakesNoSeatButAJumpOnItDoes) {
    PlayHere();
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    HotSeat& couch = *Treehouse().HotSeatCouch;
    const Vec3 middle = couch.GetObject().Position();

    // Space both jumps and accepts on the keyboard: just past the couch's arm it only jumps. Its other arm is at the
    // wall.
    horse->GetObject().SetPosition(middle + Vec3(-2.6F, 0.3F, 0));
    RunSeconds(0.5);
    Tap(KeyCode::Space);
    // A full second passes before the count is read, so a seat that was taken late would still be
    // noticed.
    RunSeconds(1);
    EXPECT_EQ(couch.GetSeatsTaken(), 0) << "a jump beside the couch";
    // Had the horse ended up in a menu, the second half would start from the wrong state, so the
    // test stops here.
    ASSERT_FALSE(horse->InMenu);
    horse->GetObject().SetPosition(middle + Vec3(0.5F, 0.3F, 0));
    RunSeconds(0.5);
    ASSERT_TRUE(couch.CharacterAtCouch(*horse));
    Tap(KeyCode::Space);
    EXPECT_TRUE(WaitUntil([&] { return couch.GetSeatsTaken() == 1; }, 2)) << "in front of the cushions it sits down";
}

TEST_F(TreehousePathTest, TheWardrobeDressesTheHorseInWhatAPreparedProfileUnlocked) {
    SaveFileData profile;
    // Sets the sixteen lowest outfit flags of the horse. The test needs something to put on but
    // does not care which hat comes first.
    profile.GetStat(Stats::OutfitsUnlocked).Set(ToInt(Animals::HORSE), 0xFFFF);
    // Written into the data folder before PlayHere, so that the game finds the profile when it
    // boots.
    Files::Write(DataFolder::Path() / "saveData.brt", profile.GetSaveFileBytes());
    PlayHere();
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));

    // Past the doors, over the mode button with a jump, and on past the couch.
    const float modeButton = Treehouse().PartyModeButton->GetObject().Position().x;
    const float wardrobe = Scene::FindPath("Props/Outfit Station")->Position().x;
    Hold(KeyCode::D);
    ASSERT_TRUE(WaitUntil([&] { return horse->GetObject().Position().x > modeButton - 2.5F; }, 8));
    Tap(KeyCode::Space);
    const bool there = WaitUntil([&] { return horse->GetObject().Position().x > wardrobe - 0.8F; }, 8);
    Release(KeyCode::D);
    ASSERT_TRUE(there);
    // Waits for the wardrobe's own type, because any other usable prop on the way would also give
    // a reference that is not null.
    ASSERT_TRUE(WaitUntil([&] { return horse->GetUseableProp().As<OutfitChangeProp>() != nullptr; }, 2))
        << "the wardrobe at " << wardrobe << " is there for a horse that stands still at "
        << horse->GetObject().Position().x;

    Tap(KeyCode::Space);
    ASSERT_TRUE(WaitUntil([&] { return horse->InMenu; }, 2)) << "accept opens the wardrobe";
    // Counts the outfits that are on. Comparing with the count from before shows that something
    // was added without naming the hat.
    const auto wearing = [&] { return std::ranges::count_if(horse->OutfitArt->outfits, &Outfit::on); };
    const auto before = wearing();
    Tap(KeyCode::D);
    RunSeconds(0.5);
    Screenshot("path_wardrobe");
    EXPECT_GT(wearing(), before) << "the next hat goes on";
    Tap(KeyCode::Space);
    ASSERT_TRUE(WaitUntil([&] { return !horse->InMenu; }, 2)) << "accept closes it again";
    EXPECT_GT(wearing(), before) << "and the horse keeps it on";
}

// The pads join against the order in which they were plugged in: the second becomes player 2 and
// the first player 3. Then all three walk to one door, each with its own device, and the level may
// start only when the last of them has voted.
TEST_F(TreehousePathTest, AKeyboardAndTwoPadsJoinInAnyOrderAndAllVoteForTheFarm) {
    PlayHere();
    VirtualPad& first = PlugPad();
    VirtualPad& second = PlugPad();
    ASSERT_TRUE(JoinAndPick(second, 2, Animals::SHEEP)) << "the second pad joins before the keyboard picks";
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    ASSERT_TRUE(JoinAndPick(first, 3, Animals::RACCOON));
    RunSeconds(0.5);
    Screenshot("path_three_joined");

    const Ref<LevelPortal> farm = Door("Farm");
    const Ref<Character> sheep = Treehouse().GetCharacterFromAnimal(Animals::SHEEP);
    const Ref<Character> raccoon = Treehouse().GetCharacterFromAnimal(Animals::RACCOON);
    // The raccoon goes first and stays on the button, so the check that follows sees a door with
    // one vote out of three.
    ASSERT_TRUE(WalkOnto(
        *raccoon, *farm,
        [&] {
            first.Tilt({1, 0});
        },
        [&] {
            first.Tilt({0, 0});
        }));
    EXPECT_FALSE(Treehouse().LevelAboutToStart()) << "one of three has voted";
    ASSERT_TRUE(WalkOnto(
        *sheep, *farm,
        [&] {
            second.Tilt({1, 0});
        },
        [&] {
            second.Tilt({0, 0});
        }));
    ASSERT_TRUE(WalkOnto(
        *horse, *farm, [&] { Hold(KeyCode::D); }, [&] { Release(KeyCode::D); }));
    RunSeconds(0.5);
    Screenshot("path_three_votes");
    // Read half a second after the last vote, while the treehouse and its door are still there.
    EXPECT_EQ(farm->Votes.size(), 3U);
    ASSERT_TRUE(WaitForScene("Farm"));
    RunSeconds(2);
    Screenshot("path_three_in_farm");
    EXPECT_EQ(PlayerManager::GetInstance().NumPlayers(), 3);
}

TEST_F(TreehousePathTest, AnOutfitChosenAtTheWardrobeIsWornAndComesBackFromTheFarm) {
    SaveFileData prepared;
    // Assigns exactly two flags joined with a bitwise or, replacing what the entry held, so the
    // choice at the wardrobe is known and one step leads to the top hat.
    prepared.GetStat(Stats::OutfitsUnlocked).values.at(ToInt(Animals::HORSE)) =
        OutfitPartFlag(Animals::HORSE, "TopHat") | OutfitPartFlag(Animals::HORSE, "RaceDay");
    // Saved ahead of PlayHere, since the boot is what reads the profile.
    ASSERT_TRUE(ProfileFile().Save(prepared));
    PlayHere();

    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    const auto wears = [](const Character& animal, std::string_view part) {
        const auto& outfits = animal.OutfitArt->outfits;
        const auto found =
            std::ranges::find(outfits, part, [](const Ref<Outfit>& outfit) { return outfit->GetObject().Name(); });
        return found != outfits.end() && (*found)->on;
    };
    // Rules out that the horse comes dressed already, which would make the later checks pass
    // without the wardrobe.
    EXPECT_FALSE(wears(*horse, "TopHat"));

    // Put down beside the wardrobe, which the way there would cross the doors to do.
    const Object& wardrobe = *Scene::FindPath("Props/Outfit Station");
    horse->GetObject().SetPosition(wardrobe.Position() + Vec3(0, 0.5F, 0));
    ASSERT_TRUE(WaitUntil([&] { return horse->GetUseableProp() != nullptr; }, 3));
    Tap(KeyCode::Space);  // Accept, as the jump key is.
    RunFrames(4);
    // Inactive objects are included, so a missing picker can be told from one that is present but
    // has not opened.
    const Ref<OutfitController> picker = Scene::Find<OutfitController>(Inactive::Include);
    ASSERT_TRUE(picker && picker->UseController()) << "the wardrobe opens its picker";
    EXPECT_TRUE(horse->InMenu);
    Tap(KeyCode::D);
    RunSeconds(0.5);
    EXPECT_TRUE(wears(*horse, "TopHat"));
    Screenshot("path_wardrobe");
    Tap(KeyCode::Space);
    RunFrames(4);
    EXPECT_FALSE(picker->UseController());
    EXPECT_FALSE(horse->InMenu) << "the horse is free to walk again";

    // Three to the left of the door and half above its height: WalkOnto only walks right, so the
    // horse has to start on this side.
    horse->GetObject().SetPosition(Door("Farm")->GetObject().Position() + Vec3(-3, 0.5F, 0));
    RunSeconds(0.5);
    ASSERT_TRUE(WalkOnto(
        *horse, *Door("Farm"), [&] { Hold(KeyCode::D); }, [&] { Release(KeyCode::D); }));
    ASSERT_TRUE(WaitForScene("Farm"));
    RunSeconds(3);
    // With one player in the Farm, the first character found is the horse.
    const Ref<Character> runner = Scene::Find<Character>();
    EXPECT_TRUE(runner && wears(*runner, "TopHat")) << "it runs in the hat";
    BackToTheTreehouse();
    // A new lookup for the new visit. The hat must have survived two scene changes to be found on
    // this animal.
    const Ref<Character> back = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ASSERT_TRUE(back && back->picked);
    EXPECT_TRUE(wears(*back, "TopHat")) << "the hat comes back from the farm";
    Screenshot("path_wardrobe_after_farm");
}

// Tells three things apart: landing from a jump steps the mode once, jumping on the spot steps it
// again, and merely standing there does not. From free play that gives party, then creative, then
// creative still.
TEST_F(TreehousePathTest, TheHorseJumpsOntoTheModeButtonAndTheModeStepsOn) {
    PlayHere();
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    ASSERT_EQ(GameSettings::GetInstance().GameMode(), GameMode::FREEPLAY);

    ASSERT_TRUE(JumpOntoTheModeButton(*horse));
    RunSeconds(1);
    EXPECT_EQ(GameSettings::GetInstance().GameMode(), GameMode::PARTY) << "landing on it from the jump presses it once";
    Tap(KeyCode::Space);
    ASSERT_TRUE(WaitUntil([] { return GameSettings::GetInstance().GameMode() == GameMode::CREATIVE; }, 2))
        << "and so does a jump on the spot";
    RunSeconds(0.2);
    Screenshot("path_mode_button");
    // Time for a second press to happen if standing on the button could cause one.
    RunSeconds(1);
    EXPECT_EQ(GameSettings::GetInstance().GameMode(), GameMode::CREATIVE) << "standing on it presses nothing more";
    EXPECT_EQ(Scene::FindPath("JoinIndicators/Player1/Sign")->Find<Sprite>()->color.ToHex(), "FFF0D2FF")
        << "the join signs have taken the creative light";
    // Reads a lamp's colour by the mode's name, so the lit lamp and the one that has gone out are
    // checked in the same way.
    const auto lamp = [](const char* mode) {
        return Scene::FindPath(std::string("Props/Mode Button/Lamps/") + mode)->Find<Sprite>()->color.ToHex();
    };
    EXPECT_EQ(lamp("Creative"), "FFC93CFF") << "the lamp of the mode to play is lit";
    EXPECT_EQ(lamp("Party"), "8F8299FF") << "and the one before has gone out";
}

TEST_F(TreehousePathTest, TheComputerOpensItsScreenAndBackingOutOfItFreesTheHorseToTakeADoor) {
    PlayHere();
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    horse->GetObject().SetPosition(Scene::FindPath("Props/Computer")->Position() + Vec3(0, 0.5F, 0));
    ASSERT_TRUE(WaitUntil([&] { return horse->GetUseableProp() != nullptr; }, 3));
    Tap(KeyCode::Space);
    RunSeconds(1);
    // The book is taken from the treehouse's controller, and its current screen is compared with
    // its second one, which is the one the computer opens.
    const InventoryBook& book = *Treehouse().GameRuleBook;
    EXPECT_TRUE(horse->InMenu);
    EXPECT_EQ(book.CurrentScreenpage, book.SecondScreenPage);
    const Ref<Object> mainCamera = Scene::FindPath("Cameras/Shaker/Main Camera");
    const Camera& underground = *mainCamera->FindChild("Underground View")->Find<Camera>();
    EXPECT_EQ(underground.fieldOfView, mainCamera->Find<Camera>()->fieldOfView)
        << "the hollow is drawn over the room at the room's zoom";
    // Backs out with a right click in the middle of the screen. The horse must leave the menu, or
    // it could not walk to the door below.
    Click(Vec2(Screen::Size()) / 2.0F, KeyCode::MouseRight);
    RunSeconds(1);
    EXPECT_FALSE(horse->InMenu);

    horse->GetObject().SetPosition(Door("Farm")->GetObject().Position() + Vec3(-3, 0.5F, 0));
    RunSeconds(0.5);
    ASSERT_TRUE(WalkOnto(
        *horse, *Door("Farm"), [&] { Hold(KeyCode::D); }, [&] { Release(KeyCode::D); }));
    EXPECT_TRUE(WaitForScene("Farm")) << "the vote is not held up by a player left in a menu";
}

TEST_F(TreehousePathTest, ThreePlayersPlayAPartyMatchOnTheFarmToAWinComeBackAndPlayAgain) {
    GameSettings& rules = GameSettings::GetInstance();
    // `rules` refers to the one shared settings object, while `kept = rules` copies it by value.
    // The guard writes the copy back on the way out, also when a failed assertion returns early.
    const ScopeExit restore([&rules, kept = rules] { rules = kept; });  // For the tests that follow.
    SaveFileData prepared;
    prepared.GetStat(Stats::OutfitsUnlocked).values.at(ToInt(Animals::HORSE)) =
        OutfitPartFlag(Animals::HORSE, "TopHat");
    ASSERT_TRUE(ProfileFile().Save(prepared));
    PlayHere();
    VirtualPad& first = PlugPad();
    VirtualPad& second = PlugPad();
    ASSERT_TRUE(JoinAndPick(first, 2, Animals::SHEEP));
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    ASSERT_TRUE(JoinAndPick(second, 3, Animals::RACCOON));
    const Ref<Character> sheep = Treehouse().GetCharacterFromAnimal(Animals::SHEEP);
    const Ref<Character> raccoon = Treehouse().GetCharacterFromAnimal(Animals::RACCOON);

    // The horse puts its hat on at the wardrobe, set down beside it as in the wardrobe's own test.
    horse->GetObject().SetPosition(Scene::FindPath("Props/Outfit Station")->Position() + Vec3(0, 0.5F, 0));
    // The wardrobe's prop has to be in reach before Space is pressed, because the same key would
    // otherwise only jump.
    ASSERT_TRUE(WaitUntil([&] { return horse->GetUseableProp().As<OutfitChangeProp>() != nullptr; }, 3));
    Tap(KeyCode::Space);
    ASSERT_TRUE(WaitUntil([&] { return horse->InMenu; }, 2));
    Tap(KeyCode::D);
    RunSeconds(0.5);
    Tap(KeyCode::Space);
    ASSERT_TRUE(WaitUntil([&] { return !horse->InMenu; }, 2));
    ASSERT_TRUE(Wears(*horse, "TopHat"));
    Screenshot("party_path_dressed");

    // Put down before the doors, it walks along them and jumps onto the mode button, which a free play treehouse
    // steps on to party.
    horse->GetObject().SetPosition(Door("Farm")->GetObject().Position() + Vec3(-3, 0.5F, 0));
    RunSeconds(0.5);
    ASSERT_EQ(rules.GameMode(), GameMode::FREEPLAY);
    ASSERT_TRUE(JumpOntoTheModeButton(*horse));
    RunSeconds(1);
    ASSERT_EQ(rules.GameMode(), GameMode::PARTY);
    RunSeconds(0.5);
    Screenshot("party_path_mode");

    // Short placements and a win in one run, as the versus matches set them.
    rules.UsePlaceTimer = true;
    rules.PlaceTime = 2;
    rules.RunTimerLimit = 0;
    rules.SetGameLimitType(GameLimitType::NONE);
    for (PointBlockType type : {PointBlockType::win, PointBlockType::soloWin}) {
        rules.SetPointTypeEnabled(type, true);
        rules.SetAlwaysAwardPointType(type, false);
    }
    // The limit equals one win plus one solo win, so a single run that only one animal finishes
    // reaches it and ends the match.
    rules.SetMaxScore(PointBlock(PointBlockType::win, 1).pointValue() +
                      PointBlock(PointBlockType::soloWin, 1).pointValue());

    const Ref<LevelPortal> farm = Door("Farm");
    // The two pads start left of the door and walk right onto it. The horse still stands on the
    // mode button beyond, so it comes back from the other side with A.
    ASSERT_TRUE(WalkOnto(*sheep, *farm, first));
    ASSERT_TRUE(WalkOnto(*raccoon, *farm, second));
    ASSERT_TRUE(WalkBackOnto(
        *horse, *farm, [&] { Hold(KeyCode::A); }, [&] { Release(KeyCode::A); }));
    RunSeconds(0.5);
    Screenshot("party_path_votes");
    ASSERT_TRUE(WaitForScene("Farm"));

    // Gives NONE while no control exists, so it can be polled across the change of scene.
    const auto phase = [] { return GameControl::Current() ? GameControl::Current()->Phase() : GamePhase::NONE; };
    // The play phase alone is not enough: all three runners must be in the scene and none may be
    // waiting still, or input given now could be lost.
    const auto mayGo = [] {
        const std::vector<Ref<Character>> runners = Scene::FindAll<Character>();
        return runners.size() == 3 && std::ranges::none_of(runners, [](const Character* c) { return c->Waiting; });
    };
    ASSERT_TRUE(WaitUntil([&] { return phase() == GamePhase::PLACE; }, 60));
    RunSeconds(1);
    Screenshot("party_path_place");
    ASSERT_TRUE(WaitUntil([&] { return phase() == GamePhase::PLAY && mayGo(); }, 60));
    Screenshot("party_path_run");
    const Ref<Character> runner = RunnerOf(Animals::HORSE);
    ASSERT_TRUE(runner);
    EXPECT_TRUE(Wears(*runner, "TopHat")) << "it runs in the hat";
    // The sheep and the raccoon have to be out before the horse sets off, because the match ends
    // only if its win is a solo one.
    ASSERT_TRUE(FallBehindTheStart(*RunnerOf(Animals::SHEEP), first));
    ASSERT_TRUE(FallBehindTheStart(*RunnerOf(Animals::RACCOON), second));
    ASSERT_TRUE(RunAcrossTheFarm(
        *runner,
        [&](float lean) {
            // Running takes both keys. Any lean to the right holds D and Shift, and 0 releases
            // them together.
            for (KeyCode key : {KeyCode::D, KeyCode::LeftShift}) lean > 0 ? Hold(key) : Release(key);
        },
        [&] {
            // Held for half a second where a tap would be shorter. Frames go by inside this call,
            // so the run's own polling pauses meanwhile.
            Hold(KeyCode::Space);
            RunSeconds(0.5);
            Release(KeyCode::Space);
        }))
        << "the horse stops at " << runner->GetObject().Position().x;
    ASSERT_TRUE(WaitUntil([&] { return phase() == GamePhase::END; }, 30)) << "one solo win is enough";
    RunSeconds(1);
    Screenshot("party_path_win");

    // The match leads back by itself; nothing is clicked between the win and the treehouse.
    ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
    ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance && Treehouse().HostHasLoaded(); }));
    RunSeconds(2);
    Screenshot("party_path_back");
    EXPECT_EQ(PlayerManager::GetInstance().NumPlayers(), 3);
    EXPECT_EQ(rules.GameMode(), GameMode::PARTY);
    for (Animals animal : {Animals::HORSE, Animals::SHEEP, Animals::RACCOON}) {
        const Ref<Character> back = Treehouse().GetCharacterFromAnimal(animal);
        ASSERT_TRUE(back && back->picked) << "each comes back with its animal";
    }
    EXPECT_TRUE(Wears(*Treehouse().GetCharacterFromAnimal(Animals::HORSE), "TopHat"));

    const Ref<LevelPortal> random = Door("Random");
    // In the order of the animals below: index 0 is the sheep's pad and index 1 the raccoon's, as
    // they joined.
    VirtualPad* pads[] = {&first, &second};
    for (int pad = 0; pad < 2; ++pad) {
        const Ref<Character> animal = Treehouse().GetCharacterFromAnimal(pad == 0 ? Animals::SHEEP : Animals::RACCOON);
        ASSERT_TRUE(WalkOnto(
            *animal, *random,
            [&] {
                pads[pad]->Tilt({1, 0});
            },
            [&] {
                pads[pad]->Tilt({0, 0});
            }));
    }
    // The horse votes last, by keyboard, which completes the three votes that the random door
    // needs.
    ASSERT_TRUE(WalkOnto(
        *Treehouse().GetCharacterFromAnimal(Animals::HORSE), *random, [&] { Hold(KeyCode::D); },
        [&] { Release(KeyCode::D); }));
    RunSeconds(0.5);
    Screenshot("party_path_random_votes");
    std::set<std::string> open;
    for (LevelName level : {LevelName::FARM, LevelName::ROOFTOPS, LevelName::BLANKLEVEL})
        open.insert(GameState::GetLevelSceneName(level));
    // The draw may give any of the three levels, the Farm included, so the name alone does not
    // tell which match this is. The phase is polled afterwards until the new run begins.
    ASSERT_TRUE(WaitForBackground([&] { return open.contains(std::string(Scene::Name())); }));
    ASSERT_TRUE(WaitUntil([&] { return phase() == GamePhase::PLAY && mayGo(); }, 60)) << "a second match, to its run";
    Screenshot("party_path_second_run");
}

TEST_F(TreehousePathTest, AloneInFreePlayTheBookPlaysTheFarmAgainAsAChallenge) {
    PlayHere();
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    horse->GetObject().SetPosition(Door("Farm")->GetObject().Position() + Vec3(-3, 0.5F, 0));
    RunSeconds(0.5);
    ASSERT_TRUE(WalkOnto(
        *horse, *Door("Farm"), [&] { Hold(KeyCode::D); }, [&] { Release(KeyCode::D); }));
    ASSERT_TRUE(WaitForScene("Farm"));
    ASSERT_EQ(GameSettings::GetInstance().GameMode(), GameMode::FREEPLAY);
    RunSeconds(3);

    Tap(KeyCode::Escape);
    RunSeconds(1);
    const Ref<InventoryBook> book = Scene::Find<InventoryBook>();
    ASSERT_TRUE(book && book->Visible && book->ShowingOnHost) << "the host's pause shows the book";
    Screenshot("path_free_play_pause");
    ClickOnTablet("Sidebar/Panel/Pages/PauseHome/FreePlay");
    RunSeconds(1);
    const Ref<Object> page = book->GetObject().FindChild("Notebook/Pages/free_play");
    ASSERT_TRUE(page);
    ASSERT_EQ(book->currentPage, page->Find<InventoryPage>()->PageNumber()) << "the pause's tablet leads to the page";
    // Clicks on the page need the camera that draws the book: its own if it has one, otherwise the
    // scene's.
    Camera& camera = book->UiCamera ? *book->UiCamera : *Scene::Find<Camera>();
    const Object& mode = *page->FindChild("Sheet/Mode");
    EXPECT_EQ(mode.FindChild("Label")->Find<Label>()->Text(), "Mode: Challenge") << "alone, the challenge is offered";
    // The first click turns the label from the challenge to free play and the second turns it
    // back, so Play starts the challenge that was offered at first.
    ClickOn(camera, mode);
    EXPECT_EQ(mode.FindChild("Label")->Find<Label>()->Text(), "Mode: Free Play");
    ClickOn(camera, mode);
    Screenshot("path_free_play_page");
    ClickOn(camera, *page->FindChild("Sheet/Play"));
    ASSERT_TRUE(WaitUntil([] { return GameSettings::GetInstance().GameMode() == GameMode::CHALLENGE; }, 2));
    ASSERT_TRUE(WaitUntil(
        [] {
            // The Farm is already the current scene, so its name proves nothing by itself. A
            // ChallengeControl and a phase other than NONE show that the level has come up again
            // in the new mode.
            return IRoundControl::Current() && IRoundControl::Current()->Phase() != GamePhase::NONE &&
                   Scene::Name() == "Farm" && Scene::Find<ChallengeControl>();
        },
        20))
        << "the Farm comes back as a challenge";
}

TEST_F(TreehousePathTest, EveryPageOfTheBooksShowsInTheTreehouseInALevelAndAtTheTitle) {
    // As a player turns them, with the key that turns pages; then the pages that the key does not reach.
    const auto turnThrough = [&](const std::string& where) {
        const Ref<InventoryBook> book = Scene::Find<InventoryBook>();
        ASSERT_TRUE(book && book->Visible) << where;
        std::set<int> seen;
        // Returns whether the page was new. That ends the loop over the E key: whether turning
        // past the end wraps or stays put, it shows a page already seen. The file name adds 3 to
        // the page number, so page 0 is stored as 03.
        const auto look = [&] {
            RunSeconds(1);
            const bool unseen = seen.insert(book->currentPage).second;
            if (unseen) Screenshot(fmt::format("scene_book_{}_{:02}", where, book->currentPage + 3));
            return unseen;
        };
        while (look()) Tap(KeyCode::E);
        for (const Ref<InventoryPage>& page : book->Pages()) {
            if (seen.contains(page->PageNumber())) continue;
            // Goes straight to a page that the key loop missed; look() then photographs it and
            // adds it to the set.
            book->GotoPage(page->PageNumber(), false, false);
            look();
        }
        // Compares with the book's own list, so a page that could not be opened either way fails
        // the test.
        EXPECT_TRUE(std::ranges::all_of(book->Pages(), [&](const Ref<InventoryPage>& page) {
            return seen.contains(page->PageNumber());
        })) << where;
    };

    PlayHere();
    const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
    ClickOn(RoomCamera(), horse->GetObject());
    ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
    // In the treehouse the book is opened at its stand, so the horse is put there and uses it like
    // any other prop.
    horse->GetObject().SetPosition(Scene::FindPath("Props/Rule Stand")->Position() + Vec3(0, 0.5F, 0));
    ASSERT_TRUE(WaitUntil([&] { return horse->GetUseableProp() != nullptr; }, 3));
    Tap(KeyCode::Space);
    turnThrough("treehouse");
    Tap(KeyCode::B);
    RunSeconds(1);
    horse->GetObject().SetPosition(Door("Farm")->GetObject().Position() + Vec3(-3, 0.5F, 0));
    RunSeconds(0.5);

    ASSERT_TRUE(WalkOnto(
        *horse, *Door("Farm"), [&] { Hold(KeyCode::D); }, [&] { Release(KeyCode::D); }));
    ASSERT_TRUE(WaitForScene("Farm"));
    RunSeconds(3);
    // In the level a key brings the book up, with no stand to walk to.
    Tap(KeyCode::R);
    turnThrough("level");
    Tap(KeyCode::R);
    RunSeconds(1);
    BackToTheTreehouse();

    // Ends with the title awake, which is when the book is visible, as turnThrough demands first.
    BackToTheTitle();
    turnThrough("main_menu");
}

/// Which half of a restart this process plays, and where the two halves keep the data folder between them.
constexpr const char* RestartPhase = "BRAMBLETON_RESTART_PHASE";
constexpr const char* RestartFolder = "BRAMBLETON_RESTART_FOLDER";

/// Two processes on one data folder: the first plays and quits, the second finds what the first left.
class RestartTest : public TreehousePathTest {
protected:
    // The variable is set only on the command lines of the two child processes, so only Play and
    // Look may call this.
    static std::filesystem::path Kept() { return std::getenv(RestartFolder); }

    static int Count(StatKey<StatCount> key) {
        return StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(key).count;
    }

    /// What the statistics page shows in the row of that name.
    static std::string Figure(const std::string& row) {
        // Includes inactive rows, since the page need not be showing. A row that is missing or has
        // no figure comes back as a text, so a failed comparison names it.
        for (const Ref<PickableCharacterStatButton>& button :
             Scene::FindAll<PickableCharacterStatButton>(Inactive::Include)) {
            const Object* figure = button->GetObject().FindChild("Figure");
            if (button->GetObject().Name() == row && figure) return figure->Find<Label>()->Text();
        }
        return "no row " + row;
    }

    /// Each door, and whether it is locked.
    static std::string Doors() {
        // Gives one line such as "Farm:open Random:locked ", in the order in which the scene lists
        // its doors. The two processes compare whole lines, so a change of order would count as a
        // difference as well.
        std::string doors;
        for (const Ref<LevelPortal>& door : Scene::FindAll<LevelPortal>(Inactive::Include))
            doors += door->GetObject().Name() + (door->Locked() ? ":locked " : ":open ");
        return doors;
    }

    /// Picks the horse, jumps three times on the treehouse floor, plays the Farm, and goes back to the title.
    void Play() {
        PlayHere();
        const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
        ClickOn(RoomCamera(), horse->GetObject());
        ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
        RunSeconds(1);
        // The count is compared with its own value from before, so jumps already in the save do
        // not matter.
        const int before = Count(Stats::Jumps);
        for (int jump = 0; jump < 3; ++jump) {
            Tap(KeyCode::Space);
            // Long enough for the horse to land, since a press in the air would not be a new jump
            // from the floor.
            RunSeconds(1.2);
        }
        EXPECT_EQ(Count(Stats::Jumps), before + 3) << "jumps in the treehouse count";

        horse->GetObject().SetPosition(Door("Farm")->GetObject().Position() + Vec3(-3, 0.5F, 0));
        RunSeconds(0.5);
        ASSERT_TRUE(WalkOnto(
            *horse, *Door("Farm"), [&] { Hold(KeyCode::D); }, [&] { Release(KeyCode::D); }));
        ASSERT_TRUE(WaitForScene("Farm"));
        RunSeconds(3);
        BackToTheTreehouse();
        // Both values are read here because the doors exist only in the treehouse, and after the
        // Farm so that its jumps are included.
        const std::string doors = Doors();
        const int jumps = Count(Stats::Jumps);
        BackToTheTitle();

        // Jumps on the first line, doors on the second; Look reads them back in that order, and by
        // whole lines because the door list contains spaces.
        std::ofstream(Kept() / "seen") << jumps << "\n" << doors << "\n";
        // Copied last, after the return to the title, so that it holds what the game had saved by
        // then.
        std::filesystem::copy(DataFolder::Path(), Kept() / "data", std::filesystem::copy_options::recursive);
    }

    /// Boots on what the first process left, and looks at the statistics page and at the treehouse's doors.
    void Look() {
        // Has to happen before the boot, which reads the save. Files that this process has already
        // put into its data folder are overwritten.
        std::filesystem::copy(
            Kept() / "data", DataFolder::Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::ifstream seen(Kept() / "seen");
        std::string jumps;
        std::string doors;
        std::getline(seen, jumps);
        std::getline(seen, doors);

        BootToTheTablet();
        // A fatal assertion inside BootToTheTablet returns only from that function, so the failure
        // has to be asked for here.
        if (HasFatalFailure()) return;
        const Ref<InventoryBook> book = Scene::Find<InventoryBook>();
        ASSERT_TRUE(book);
        book->GotoPage(PageTypes::AnimalStats, false, false);
        RunSeconds(1);
        Screenshot("restart_statistics");
        // Play jumped three times, so a smaller figure means that the number was not carried over
        // properly, even if the page agrees with it.
        EXPECT_GE(std::stoi(jumps), 3);
        EXPECT_EQ(Figure("Jumps"), jumps) << "the statistics page shows the jumps of the last run";
        // PlayHereFromTheTablet starts from the tablet, so the book is turned back to that page
        // first.
        book->GotoPage(PageTypes::TabletInterface, false, false);
        RunSeconds(1);

        PlayHereFromTheTablet();
        Screenshot("restart_treehouse");
        EXPECT_EQ(Doors(), doors) << "the treehouse opens the doors that it had open before";
    }
};

TEST_F(RestartTest, StatisticsAndUnlocksOutlastTheProcess) {
    // The same body serves three processes. The one that the test runner starts has no phase and
    // launches the other two; each child finds its phase in the environment, does its half and
    // returns.
    const std::string_view phase = std::getenv(RestartPhase) ? std::getenv(RestartPhase) : "";
    if (phase == "play") return Play();
    if (phase == "look") return Look();

    // Lives until the end of the body, because both children and the logs use it.
    const TemporaryFolder kept;
    const auto run = [&](std::string_view half) {
        // Starts this same executable again through /proc/self/exe, with the filter narrowed to
        // this one test. The variables stand before the command and so apply to the child alone,
        // paths are in single quotes so that spaces survive, and both output streams go to a log
        // named after the half.
        const std::string command = fmt::format(
            "{}={} {}='{}' '{}' --gtest_filter=RestartTest.StatisticsAndUnlocksOutlastTheProcess >'{}/{}.log' 2>&1",
            RestartPhase, half, RestartFolder, kept.Path().string(),
            std::filesystem::read_symlink("/proc/self/exe").string(), kept.Path().string(), half);
        return std::system(command.c_str());
    };
    // Called in the failure messages below, which are put together only when a check fails, so a
    // passing run never reads the logs.
    const auto log = [&](std::string_view half) { return Files::ReadText(kept.Path() / fmt::format("{}.log", half)); };
    // Stops at a failed first half, since the second would have nothing to look at. Zero means
    // that the child's own checks passed.
    ASSERT_EQ(run("play"), 0) << log("play");
    ASSERT_TRUE(std::filesystem::exists(kept.Path() / "data"));
    EXPECT_EQ(run("look"), 0) << log("look");
}

}  // namespace
}  // namespace brambleton
