#include <malloc.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>

#include "engine/assets/localization.h"
#include "engine/render/art/art_cache.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/frame/time.h"
#include "engine/scene/objects/live_count.h"
#include "engine/scene/scene.h"
#include "engine/system/files/files.h"
#include "engine/ui/text/font.h"
#include "engine/ui/text/glyph_atlas.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/piece_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/players/lobby_cursor.h"
#include "game/lobby/portals/level_portal.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/match/game_control.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/stats.h"
#include "game/scenery/doomsday/doomsday_event_controller.h"
#include "game/scenery/doomsday/doomsday_lava.h"
#include "game/tablet/tablet.h"
#include "support/expected_log.h"
#include "support/scene_digest.h"
#include "support/treehouse_walk.h"
#include "support/virtual_pad.h"

namespace brambleton {
namespace {

/// A whole number from the environment, for the longer runs by hand. One that is not a number, or is below the least
/// that the run can play with, ends the test at once with its name rather than somewhere later in the run.
int Setting(const char* name, int fallback, int least) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    int value = 0;
    const std::string_view digits(text);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < least) {
        throw std::invalid_argument(
            fmt::format("{} is \"{}\"; it must be a whole number of at least {}", name, text, least));
    }
    return value;
}

/// The least that a run of the treehouse's rounds may ask for: the census is weighed from the second return on,
/// against a third.
constexpr int LeastRounds = 3;

int Seed() {
    return Setting("LONG_PLAY_SEED", 1, 0);
}

int LevelSeconds() {
    return Setting("LONG_PLAY_LEVEL_SECONDS", 8, 1);
}

/// Every piece that a player places in the level, as the game tells of it.
struct HeardPlacements : Tracked, IGameEventListener {
    HeardPlacements() { GameEventManager::ChangeListener<PiecePlacedEvent>(this, true); }
    void handleEvent(const GameEvent& event) override {
        if (const auto* placed = event.As<PiecePlacedEvent>();
            placed && placed->PlayerNumber != 0 && placed->PlacedBlock)
            ++count;
    }
    int count = 0;
};

/// What is alive, taken in the treehouse after each return to it.
struct Census {
    int objects = 0;
    int tracked = 0;
    size_t heapBytes = 0;
    size_t glyphPages = 0;
    size_t fontFaces = 0;
    size_t drawingFaces = 0;
    size_t artBytes = 0;
    int levelPictures = 0;
    int modesPlayed = 0;
    std::string level;  ///< That the players came back from.
    GameMode mode{};    ///< That they played it in.
    std::string language;

    /// `levelPictures` is how many pictures the run has taken inside a level so far, `modesPlayed` in how many modes
    /// it has played.
    static Census Take(std::string level, GameMode mode, int levelPictures, int modesPlayed) {
        const Font& font = Font::Get();
        return {Scene::ObjectCount(),
                LiveTrackedCount(),
                mallinfo2().uordblks,
                GlyphAtlas::Get().PageCount(),
                font.OpenFaceCount(),
                font.DrawingFaceCount(),
                ArtCache::Instance().TextureBytes(),
                levelPictures,
                modesPlayed,
                std::move(level),
                mode,
                Localization::CurrentLanguage()};
    }

    /// Pictures are kept in textures, which a software renderer holds in the heap; the art cache has rules of its
    /// own for how much it keeps.
    size_t HeapBesideArt() const { return heapBytes - std::min(heapBytes, artBytes); }

    /// Whether the run had met the same things that the heap holds for the run once met: the same font faces,
    /// opened for measuring and for drawing, and pages of drawn characters, and as many pictures of levels. Headless,
    /// the game draws only to take a picture, and the first picture inside a level is the first time the graphics
    /// driver draws a level's kind of scene and, often, the first time that the language's faces draw.
    bool MetTheSame(const Census& other) const {
        return glyphPages == other.glyphPages && fontFaces == other.fontFaces && drawingFaces == other.drawingFaces &&
               levelPictures == other.levelPictures;
    }

    /// Whether the run had played in as many modes and drawn as many levels: a mode loads its own pieces and
    /// controls the first time it is played, and the first picture inside a level readies what drawing one takes,
    /// and both are kept for the run.
    bool LoadedTheSameKits(const Census& other) const {
        return modesPlayed == other.modesPlayed && levelPictures == other.levelPictures;
    }
};

/// Four players, the keyboard and three pads, play from the title through the treehouse into every level and mode
/// and back, pressing at random. The harness only steers their presses: toward a door some of the time, onto the
/// mode button once a round. It never moves an animal or starts a level itself.
class LongPlayTest : public TreehouseWalk {
protected:
    /// The shortest round in which meteors or lava may wait longer.
    static constexpr double LongWaitRoundSeconds = 30;
    /// How much longer than that wait such a round lasts: the pieces are picked and placed before the wait begins.
    static constexpr double LongWaitRoomSeconds = 75;
    /// The last entry of the delay table that a longer wait takes.
    static constexpr int LongestWait = 5;
    /// The most that the tracked things and the heap beside the art may grow between two returns, from the second on,
    /// across which the run met nothing new. Two hundred seeds of the play through every door and thirty of the play
    /// through four, ten rounds of 35 s each, grew at most 36 tracked things and 77 kB there; these leave more than
    /// three times as much.
    static constexpr int MostTrackedGrowthWithNothingNew = 128;
    static constexpr size_t MostHeapGrowthWithNothingNew = 256 * 1024;

    LongPlayTest() : TreehouseWalk(static_cast<uint64_t>(Seed())), random(Seed()) {}

    bool Chance(double share) { return std::uniform_real_distribution<double>(0, 1)(random) < share; }
    int Roll(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    /// The four players take their animals: the keyboard clicks the horse, each pad picks with its cursor.
    void Gather() {
        const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
        ASSERT_TRUE(horse);
        ClickOn(RoomCamera(), horse->GetObject());
        ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
        animals.push_back(Animals::HORSE);
        for (int i = 0; i < 3; ++i) {
            // Each takes an animal that the fresh profile has open and nobody has yet.
            Animals free = Animals::NONE;
            for (int animal = ToInt(Animals::VUZUREZ); free == Animals::NONE && animal <= ToInt(Animals::PLATYPUS);
                 ++animal) {
                const Ref<Character> character = Treehouse().GetCharacterFromAnimal(static_cast<Animals>(animal));
                if (character && character->Enabled() && !character->picked) free = static_cast<Animals>(animal);
            }
            ASSERT_NE(free, Animals::NONE) << "no animal left for pad " << i + 1;
            pads.push_back(&PlugPad());
            ASSERT_TRUE(JoinAndPick(*pads.back(), i + 2, free)) << "pad " << i + 1;
            animals.push_back(free);
        }
    }

    /// The harness chooses the modifiers between rounds, as the tablet would: 23 of the 24, each at an entry of its
    /// table, the doomsday ones too, and whether the treehouse's modifiers win over those of a saved level (the play
    /// opens no saved level, so that one only counts among the rules that are not the default). The one left off is the
    /// switch that puts them in effect in the treehouse as well: there a flipped camera, mirrored controls or another
    /// gravity would keep the harness's presses from walking the players to the mode button and the doors, and the run
    /// would never reach a match. Gives the seconds that the round must last for what it chose to come.
    [[nodiscard]] double ChooseModifiers(double levelSeconds, GameMode mode) {
        Modifiers& modifiers = Modifiers::GetInstance();
        const auto entries = [](const auto& table) { return static_cast<int>(table.size()); };
        const std::pair<int*, int> modes[] = {
            {&modifiers.GravityMode, entries(modifiers.GravityValues)},
            {&modifiers.JumpSpeedMode, entries(modifiers.JumpSpeedValues)},
            {&modifiers.SprintSpeedMode, entries(modifiers.SprintModifiers)},
            {&modifiers.GameSpeedMode, entries(modifiers.GameSpeedValues)},
            {&modifiers.PlatformSpeedMode, entries(modifiers.PlatformMoveSpeedValues)},
            {&modifiers.RateOfFireMode, entries(modifiers.RateOfFireValues)},
            {&modifiers.ProjectileSpeedMode, entries(modifiers.ProjectileSpeedValues)},
            {&modifiers.MultiJumpMode, entries(modifiers.MultiJumpValues)},
            {&modifiers.ProjectileExplosionMode, entries(modifiers.ProjectileExplosionScales)},
            {&modifiers.CharacterSizeMode, entries(modifiers.CharacterScales)},
            {&modifiers.invisibilityMode, 4},
            {&modifiers.PostDeathBehaviorMode, 4},
            {&modifiers.CameraFlipMode, 4},
        };
        for (const auto& [mode, count] : modes) *mode = count > 1 && Chance(0.2) ? Roll(count) : 0;
        // The doomsday ones more often, mostly at their shortest delays, which come within a round of the usual
        // length. In the longer runs a round now and then waits half a minute or more, and lasts until it has come;
        // not in a challenge, whose runs begin only at a player's press and where both come with each new run.
        const int delays = entries(modifiers.DoomsdayModifierTimes);
        const int shortDelays = std::min(delays, 3);
        const bool waitLong =
            levelSeconds >= LongWaitRoundSeconds && mode != GameMode::CHALLENGE && delays > LongestWait && Chance(0.2);
        for (int* mode : {&modifiers.DoomsdayMeteorsMode, &modifiers.DoomsdayLavaMode}) {
            if (shortDelays < 2 || !Chance(0.3)) {
                *mode = 0;
            } else {
                *mode = waitLong ? shortDelays + Roll(LongestWait - shortDelays + 1) : 1 + Roll(shortDelays - 1);
            }
        }
        for (bool* on : {&modifiers.wallJumpsDisabled, &modifiers.wallSlidesDisabled, &modifiers.danceInvincibility,
                         &modifiers.mirrorControls, &modifiers.jetpackMode, &modifiers.playerPlayerCollisions,
                         &modifiers.frictionless})
            *on = Chance(0.1);
        modifiers.modsPreview = false;
        modifiers.forceLobbyModifiers = Chance(0.1);
        if (modifiers.DoomsdayMeteorsMode > 0 || modifiers.DoomsdayLavaMode > 0) ++doomsdayRounds;
        modifiers.OnModifiersDynamicChange();
        const int wait = std::max(modifiers.DoomsdayMeteorsDelay(), modifiers.DoomsdayLavaDelay());
        if (!waitLong || wait <= modifiers.DoomsdayModifierTimes[shortDelays - 1]) return levelSeconds;
        ++longWaitRounds;
        // The wait is counted in the steps of the game's own clock, which the game speed slows.
        const float speed = std::min(1.0F, modifiers.GameSpeedValues[modifiers.GameSpeedMode]);
        return std::max(levelSeconds, wait / speed + LongWaitRoomSeconds);
    }

    /// The keyboard player opens the treehouse's tablet, goes to the options and takes another language from its
    /// page, waits for the text to settle and closes the tablet again.
    void ChangeLanguage() {
        Tap(KeyCode::Escape);
        RunSeconds(2);
        ClickOnTablet("Sidebar/Panel/Pages/TreehouseHome/Options");
        RunSeconds(1);
        ClickOnTablet("Main/Bottom/OptionsScreen/Pages/Main/PageButtons/Language");
        RunSeconds(1);
        // The page shows a button for each language that has text.
        const Ref<InventoryBook> book = Scene::Find<InventoryBook>();
        ASSERT_TRUE(book);
        const Object* buttons = book->TabletPage->Find<Tablet>()->GetObject().FindChild(
            "Glass/Content/Main/Bottom/OptionsScreen/Pages/Language/Buttons");
        ASSERT_TRUE(buttons);
        std::vector<std::string> others;
        for (const Ref<Object>& button : buttons->Children())
            if (button->IsActiveSelf() && button->Name() != Localization::CurrentLanguage())
                others.push_back(button->Name());
        ASSERT_FALSE(others.empty());
        const std::string wanted = others[Roll(static_cast<int>(others.size()))];
        ClickOnTablet("Main/Bottom/OptionsScreen/Pages/Language/Buttons/" + wanted);
        ASSERT_TRUE(WaitUntil([&] { return Localization::CurrentLanguage() == wanted; }, 2))
            << "the button for " << wanted << " left the game in " << Localization::CurrentLanguage();
        RunSeconds(2);
        if (languagesShown.empty()) Screenshot("long_play_language");
        Tap(KeyCode::Escape);
        RunSeconds(2);
        if (languagesShown.empty()) Screenshot("long_play_treehouse_in_another_language");
        ASSERT_FALSE(book->Visible) << "the tablet stayed open after " << wanted;
        languagesShown.insert(wanted);
    }

    /// Back from a level of the computer's, or after a fall, the horse may stand in the hollow under the floor: it
    /// walks under the hole, the east edge of the floor beside it, then a full jump towards the room takes it out.
    void ClimbOutOfTheHollow(const Character& horse) {
        const Ref<Object> westFloor = Scene::FindPath("Room/WestFloor");
        ASSERT_TRUE(westFloor);
        const float underTheHole = westFloor->Position().x + 2;
        for (int attempt = 0; attempt < 3 && horse.GetObject().Position().y < -0.5F; ++attempt) {
            Hold(KeyCode::D);
            (void)WaitUntil([&] { return horse.GetObject().Position().x > underTheHole; }, 3);
            Hold(KeyCode::Space);
            RunSeconds(0.5);
            Release(KeyCode::Space);
            RunSeconds(0.5);
            Release(KeyCode::D);
        }
    }

    /// The keyboard's horse jumps onto the mode button until the treehouse is in that mode.
    void PressTheModeButtonFor(GameMode wanted) {
        const Ref<Character> horse = Treehouse().GetCharacterFromAnimal(Animals::HORSE);
        ASSERT_TRUE(horse);
        const float button = Treehouse().PartyModeButton->GetObject().Position().x;
        const auto inMode = [&] { return GameSettings::GetInstance().GameMode() == wanted; };
        for (int attempt = 0; attempt < 4 && !inMode(); ++attempt) {
            ClimbOutOfTheHollow(*horse);
            if (HasFatalFailure()) return;
            // It stands raised: the way onto it is a jump from a little way off.
            const KeyCode toward = horse->GetObject().Position().x < button ? KeyCode::D : KeyCode::A;
            Hold(toward);
            const bool near = WaitUntil(
                [&] {
                    const float x = horse->GetObject().Position().x;
                    return toward == KeyCode::D ? x > button - 2.5F : x < button + 2.5F;
                },
                12);
            Tap(KeyCode::Space);
            (void)WaitUntil([&] { return std::abs(horse->GetObject().Position().x - button) < 0.3F; }, 1);
            Release(toward);
            ASSERT_TRUE(near) << "the horse stands at " << horse->GetObject().Position().x << ", "
                              << horse->GetObject().Position().y << (horse->InMenu ? " in a menu" : "");
            RunSeconds(1);
            // On it, each jump on the spot steps the mode on.
            for (int jump = 0; jump < 4 && !inMode(); ++jump) {
                Tap(KeyCode::Space);
                RunSeconds(1.5);
            }
        }
        ASSERT_TRUE(inMode()) << "the mode button did not bring mode " << ToInt(wanted) << "; the horse stands at "
                              << horse->GetObject().Position().x << ", " << horse->GetObject().Position().y;
    }

    /// Everyone heads for the door, mostly straight and now and then anyhow, until the level is under way.
    [[nodiscard]] bool TakeTheDoor(const std::string& door, std::string& failure) {
        const Ref<LevelPortal> portal = Scene::FindPath("Doors/" + door)->Find<LevelPortal>();
        const float doorX = portal->GetObject().Position().x;
        std::vector<Ref<Character>> characters;
        for (Animals animal : animals) characters.push_back(Treehouse().GetCharacterFromAnimal(animal));
        KeyCode held = KeyCode::None;
        int steps = 0;
        // Now and then a pad is pulled out on the way and pushed back a second later; its player walks on.
        VirtualPad* unplugged = Chance(0.5) ? pads[Roll(static_cast<int>(pads.size()))] : nullptr;
        const int unplugAt = 30 + Roll(240);
        std::array<bool, 3> offTheBranch{};
        const bool left = WaitUntil(
            [&] {
                if (Scene::Name() != "TreeHouseLobby") return true;
                ++steps;
                if (unplugged && steps == unplugAt) unplugged->Unplug();
                if (unplugged && steps == unplugAt + 60) {
                    unplugged->Plug();
                    ++treehouseUnplugs;
                }
                for (size_t i = 0; i < characters.size(); ++i) {
                    const Ref<Character>& animal = characters[i];
                    if (!animal) continue;
                    const float way = doorX - animal->GetObject().Position().x;
                    const bool there = std::abs(way) < 0.4F || portal->IsCharacterVoting(*animal);
                    if (i == 0 && animal->InMenu) {
                        // A hop by the computer opens its screen; the player backs out of it and walks on.
                        if (steps % 30 == 0) Click(Vec2(Screen::Size()) / 2.0F, KeyCode::MouseRight);
                        continue;
                    }
                    if (i == 0) {
                        // A hop now and then takes the keyboard's horse over the mode button on the way, and a held
                        // jump towards the room out of the hollow under the floor.
                        const bool inTheHollow = animal->GetObject().Position().y < -0.5F;
                        if (!there && steps % 48 == 0) Hold(KeyCode::Space);
                        if (steps % 48 == (inTheHollow ? 36 : 5)) Release(KeyCode::Space);
                        const KeyCode key = inTheHollow ? KeyCode::D
                                            : there     ? KeyCode::None
                                            : way > 0   ? KeyCode::D
                                                        : KeyCode::A;
                        if (key != held) {
                            if (held != KeyCode::None) Release(held);
                            if (key != KeyCode::None) Hold(key);
                            held = key;
                        }
                        continue;
                    }
                    VirtualPad& pad = *pads[i - 1];
                    if (&pad == unplugged && steps >= unplugAt && steps < unplugAt + 60) continue;
                    if (animal->InMenu) {
                        // A hop by the computer opens its screen; the player backs out of it and walks on.
                        pad.Release(PadButton::Action1);
                        steps % 30 == 0 ? pad.Hold(PadButton::Action2) : pad.Release(PadButton::Action2);
                        continue;
                    }
                    if (portal->IsCharacterVoting(*animal)) {
                        pad.Tilt({0, 0});
                    } else if (animal->GetObject().Position().y < -0.5F) {
                        // Fallen into the hollow under the floor: held jumps, leaning towards the room, take it out.
                        pad.Tilt({0.5F, 0});
                        steps % 48 < 36 ? pad.Hold(PadButton::Action1) : pad.Release(PadButton::Action1);
                    } else if (animal->GetObject().Position().y > 4 && (there || offTheBranch[i - 1])) {
                        // On the long branch high over a door: walk off its end, then come back along the floor.
                        offTheBranch[i - 1] = true;
                        pad.Tilt({i % 2 == 0 ? 1.0F : -1.0F, 0});
                    } else if (there) {
                        offTheBranch[i - 1] = false;
                        // Over the door on a ledge: down, and off to one side now and then.
                        pad.Tilt({Chance(0.05) ? (Chance(0.5) ? 1.0F : -1.0F) : 0.0F, -1});
                    } else if (Chance(0.1)) {
                        pad.Tilt({Chance(0.5) ? 1.0F : -1.0F, 0});
                        if (Chance(0.2)) pad.Hold(PadButton::Action1);
                    } else if (Chance(0.3)) {
                        pad.Tilt({way > 0 ? 1.0F : -1.0F, 0});
                        pad.Release(PadButton::Action1);
                    }
                }
                return false;
            },
            120);
        if (unplugged && steps >= unplugAt && steps < unplugAt + 60) unplugged->Plug();
        if (held != KeyCode::None) Release(held);
        Release(KeyCode::Space);
        for (VirtualPad* pad : pads) {
            pad->Tilt({0, 0});
            pad->Release(PadButton::Action1);
            pad->Release(PadButton::Action2);
        }
        if (!left) {
            failure = fmt::format("no level started from the door {}; votes {}", door, portal->Votes.size());
            for (const Ref<Character>& animal : characters) {
                if (!animal || portal->IsCharacterVoting(*animal)) continue;
                failure += fmt::format("; {} stands at {:.2f}, {:.2f}{}", animal->GetObject().Parent()->Name(),
                                       animal->GetObject().Position().x, animal->GetObject().Position().y,
                                       animal->InMenu ? " in a menu" : "");
            }
            return false;
        }
        return WaitUntil([] { return Scene::Name() != "TreeHouseLobby" && Scene::Name() != "Empty"; }, 30);
    }

    static constexpr std::array Buttons{PadButton::Action1, PadButton::Action2, PadButton::Action3,
                                        PadButton::LeftBumper, PadButton::RightBumper};
    static constexpr std::array Keys{KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S, KeyCode::Space};

    /// Every stick back in the middle, every button and key up; a pad that is pulled out comes back with nothing held.
    void LetGo(const VirtualPad* pulledOut = nullptr) {
        for (VirtualPad* pad : pads) {
            if (pad == pulledOut) continue;
            pad->Tilt({0, 0});
            for (PadButton button : Buttons) pad->Release(button);
        }
        for (KeyCode key : Keys) Release(key);
    }

    /// Random presses on every pad and on the keyboard; a pad is unplugged a while and one pauses and goes on. Where
    /// the meteors or the lava wait long, the players stand still in each run until they come, and are not all gone
    /// before.
    void PlayTheLevel(double seconds, bool waitForDoomsday) {
        const int frames = static_cast<int>(seconds * 60);
        const int unplugAt = Roll(frames / 2);
        const int pauseAt = frames / 2 + Roll(frames / 4);
        VirtualPad& unplugged = *pads[Roll(static_cast<int>(pads.size()))];
        VirtualPad& pauser = *pads[Roll(static_cast<int>(pads.size()))];
        bool away = false;
        bool meteorsFell = false;
        bool lavaRose = false;
        int meteorFrames = 0;
        int lavaFrames = 0;
        // Once the match has come back to the treehouse, the presses stop: they are for the level, and there they
        // would let go of the animals that the harness walks to the next door.
        bool standing = false;
        // A hop over the mode button on the way to the door may have stepped the mode on since the modifiers were
        // chosen; a challenge's run begins only at a press, so there nobody stands still.
        waitForDoomsday = waitForDoomsday && GameSettings::GetInstance().GameMode() != GameMode::CHALLENGE;
        for (int frame = 0; frame < frames && Scene::Name() != "TreeHouseLobby"; ++frame) {
            const Ref<GameControl> match = GameControl::Current();
            const bool stand =
                waitForDoomsday && !meteorsFell && !lavaRose && match && match->Phase() == GamePhase::PLAY;
            if (stand && !standing) LetGo(away ? &unplugged : nullptr);
            standing = stand;
            for (VirtualPad* pad : pads) {
                if (standing || (away && pad == &unplugged)) continue;
                if (Chance(0.05))
                    pad->Tilt({std::uniform_real_distribution<float>(-1, 1)(random),
                               std::uniform_real_distribution<float>(-1, 1)(random)});
                if (Chance(0.04)) pad->Hold(Buttons[Roll(Buttons.size())]);
                if (Chance(0.06)) pad->Release(Buttons[Roll(Buttons.size())]);
            }
            if (!standing && Chance(0.03)) Hold(Keys[Roll(Keys.size())]);
            if (!standing && Chance(0.05)) Release(Keys[Roll(Keys.size())]);
            if (frame == unplugAt) unplugged.Unplug();
            if (frame == unplugAt + 90) unplugged.Plug();
            away = frame >= unplugAt && frame < unplugAt + 90;
            if (frame == pauseAt && !(away && &pauser == &unplugged)) {
                // A pad pushed back in this very frame is taken up by the game only in the next one, and a button
                // already down then is where the pad stands, not a press; its player lets the pad come back first.
                if (&pauser == &unplugged && frame == unplugAt + 90) RunFrames();
                pauser.Tap(PadButton::Start);
                RunSeconds(1);
                const bool paused = GameState::GetInstance().Paused;
                // A match may end meanwhile, on a challenge's scoreboard, and take its pause with it; in the
                // treehouse the second press would open the tablet for the player.
                if (Scene::Name() == "TreeHouseLobby") {
                    if (paused) ++pausesEndedByTheReturn;
                    continue;
                }
                pauser.Tap(PadButton::Start);
                RunSeconds(0.5);
                if (paused) ++pauses;
                if (paused && GameState::GetInstance().Paused) ++pausesLeftOn;
            }
            RunFrames();
            if (const Ref<DoomsdayEventController> doomsday = Scene::Find<DoomsdayEventController>()) {
                meteorsFell = meteorsFell || !doomsday->LiveMeteors().empty();
                lavaRose = lavaRose || (doomsday->LavaOn() && doomsday->Lava());
                // The first of each, a few seconds in, for whoever looks at the run afterwards.
                if (meteorsFell && meteorRounds == 0 && ++meteorFrames == 150) TakeALevelsPicture("long_play_meteors");
                if (lavaRose && lavaRounds == 0 && ++lavaFrames == 150) TakeALevelsPicture("long_play_lava");
            }
        }
        meteorRounds += meteorsFell ? 1 : 0;
        lavaRounds += lavaRose ? 1 : 0;
        if (away) unplugged.Plug();
        LetGo();
        RunSeconds(1);
    }

    /// Quits the match from the pause menu. A match may already have come back by itself (on a challenge's
    /// scoreboard the random presses can pick the way home); there the escape key would open the treehouse's tablet.
    void BackToTheTreehouse() {
        if (Scene::Name() != "TreeHouseLobby") {
            // The pause menu answers only the player who opened it; one left open by a pad would take no escape key
            // or click of the keyboard's player, and the quit would fail for a reason that this says at once.
            ASSERT_FALSE(GameState::GetInstance().Paused) << "a player left the match paused";
            Tap(KeyCode::Escape);
            RunSeconds(2);
            ClickOnTablet("Sidebar/Panel/Pages/PauseHome/Quit");
            RunSeconds(1);
            ClickOnTablet("Main/Bottom/QuitScreen/Buttons/Treehouse");
            ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
        }
        ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance && Treehouse().HostHasLoaded(); }));
        RunSeconds(3);
        EXPECT_FALSE(GameState::GetInstance().Paused) << "the treehouse came back paused";
    }

    /// From the title into the treehouse of a fresh save, where the four players take their animals; from then on
    /// every piece that they place is counted. Nearly all come from a party round's box: the random presses never press
    /// the button that opens the book of pieces, so in the other modes a piece is placed only now and then.
    void GatherOnAFreshSave() {
        PlayHere();
        if (HasFatalFailure()) return;
        Gather();
        placements.emplace();
    }

    /// Plays that many rounds through the doors of a fresh save; the census is taken after each return to the
    /// treehouse.
    void Play(int rounds, double levelSeconds) {
        GatherOnAFreshSave();
        if (HasFatalFailure()) return;
        PlayRounds(rounds, levelSeconds, {"Farm", "Rooftops", "BlankLevel", "Random"});
    }

    /// As though the save had earned every level: the treehouse grows to match and opens all its doors.
    void OpenEveryLevel() {
        StatTracker::Instance()
            .GetSaveFileDataForMainUser()
            .GetStat(Stats::LevelsUnlocked)
            .values.assign(SaveFileData::numLevels(), true);
        Treehouse().GrowWithTheProfile();
        RunFrames(2);
    }

    /// Each round the next mode, and a door drawn from these.
    void PlayRounds(int rounds, double levelSeconds, const std::vector<std::string>& Doors) {
        for (int round = 1; round <= rounds; ++round) {
            SCOPED_TRACE(fmt::format("seed {}, round {}", Seed(), round));
            static constexpr std::array Modes{GameMode::PARTY, GameMode::CREATIVE, GameMode::CHALLENGE,
                                              GameMode::FREEPLAY};
            const GameMode mode = Modes[(round - 1) % Modes.size()];
            const double seconds = ChooseModifiers(levelSeconds, mode);
            PressTheModeButtonFor(mode);
            if (HasFatalFailure()) return;
            modes.insert(GameSettings::GetInstance().GameMode());
            // A door boarded up in this mode takes no votes; the players go to one of the others.
            std::vector<std::string> open;
            for (const std::string& name : Doors)
                if (!Scene::FindPath("Doors/" + name)->Find<LevelPortal>()->Locked()) open.push_back(name);
            ASSERT_FALSE(open.empty());
            const std::string door = open[Roll(static_cast<int>(open.size()))];
            std::string failure;
            ASSERT_TRUE(TakeTheDoor(door, failure)) << failure;
            const std::string level(Scene::Name());
            levels.insert(level);
            // A hop over the mode button on the way may have stepped the mode on; the match is in the mode it shows.
            const GameMode played = GameSettings::GetInstance().GameMode();
            matchModes.insert(played);
            const int cameBefore = meteorRounds + lavaRounds;
            PlayTheLevel(seconds, seconds > levelSeconds);
            if (seconds > levelSeconds && meteorRounds + lavaRounds > cameBefore) ++longWaitsCome;
            BackToTheTreehouse();
            if (HasFatalFailure()) return;
            census.push_back(Census::Take(level, played, levelPictures, static_cast<int>(matchModes.size())));
            // The first round always, and a third of the others, the players come back to another language.
            if (round == 1 || Chance(1.0 / 3)) ChangeLanguage();
            if (HasFatalFailure()) return;
        }
    }

    /// The doors of the levels that are earned later, in the order in which they are earned.
    static std::vector<std::string> LaterDoors() {
        std::vector<std::string> doors;
        for (const LevelEntry* level : LevelsInUnlockOrder()) {
            if (level->unlockStage > 0 && level->door && LevelPortal::LevelHasScene(level->Level()))
                doors.push_back(level->scene);
        }
        return doors;
    }

    /// With a save that has earned every level, each door of so many later levels from the first is taken once in
    /// every mode in which it opens.
    void PlayEachEarnedDoor(double levelSeconds, size_t first, size_t count) {
        GatherOnAFreshSave();
        if (HasFatalFailure()) return;
        OpenEveryLevel();
        std::vector<std::string> doors = LaterDoors();
        doors.erase(doors.begin(), doors.begin() + static_cast<std::ptrdiff_t>(std::min(first, doors.size())));
        doors.resize(std::min(count, doors.size()));
        ASSERT_FALSE(doors.empty());
        for (const std::string& door : doors) {
            for (const GameMode mode : {GameMode::PARTY, GameMode::CREATIVE, GameMode::CHALLENGE, GameMode::FREEPLAY}) {
                SCOPED_TRACE(fmt::format("{} in {}", door, EnumName(mode)));
                const double seconds = ChooseModifiers(levelSeconds, mode);
                PressTheModeButtonFor(mode);
                if (HasFatalFailure()) return;
                if (Scene::FindPath("Doors/" + door)->Find<LevelPortal>()->Locked()) continue;
                std::string failure;
                ASSERT_TRUE(TakeTheDoor(door, failure)) << failure;
                EXPECT_EQ(Scene::Name(), door);
                const GameMode played = GameSettings::GetInstance().GameMode();
                modes.insert(played);
                matchModes.insert(played);
                levels.insert(std::string(Scene::Name()));
                PlayTheLevel(seconds, seconds > levelSeconds);
                BackToTheTreehouse();
                if (HasFatalFailure()) return;
                census.push_back(Census::Take(door, played, levelPictures, static_cast<int>(matchModes.size())));
            }
        }
    }

    void TakeALevelsPicture(std::string_view name) {
        Screenshot(name);
        ++levelPictures;
    }

    /// Every return from the second on, to the last, against the second: the treehouse is built of the same objects
    /// each time, and what a level or piece loads the first time it is used stays for the next time, so the tracked
    /// things and the heap grow in a few steps early on and then no more. The tracked things are weighed against the
    /// first return from the second on that had played in as many modes and drawn as many levels. The font faces and
    /// the pages of drawn characters that a language of another script opens the first time it is shown stay too, as
    /// does what the graphics driver builds the first time it draws a level, so each return's heap is weighed against
    /// the first return from the second on that had met the same ones. Where a round met nothing new, the return after
    /// it is weighed against the one before it too, more closely.
    void ExpectTheCensusHoldsFromTheSecondReturn() const {
        const Census& second = census[1];
        for (size_t i = 1; i < census.size(); ++i) {
            const Census& taken = census[i];
            SCOPED_TRACE(
                fmt::format("return {} of {}, from {} in {}", i + 1, census.size(), taken.level, taken.language));
            EXPECT_EQ(taken.objects, second.objects) << "the treehouse is built of the same objects every time";
            const auto kits = std::find_if(census.begin() + 1, census.end(),
                                           [&](const Census& other) { return other.LoadedTheSameKits(taken); });
            EXPECT_LE(taken.tracked, kits->tracked + kits->tracked / 10)
                << "since return " << kits - census.begin() + 1 << ", after " << kits->modesPlayed << " modes and "
                << kits->levelPictures << " pictures of levels";
            const auto same = std::find_if(census.begin() + 1, census.end(),
                                           [&](const Census& other) { return other.MetTheSame(taken); });
            EXPECT_LE(taken.HeapBesideArt(), same->HeapBesideArt() + same->HeapBesideArt() / 10)
                << "since return " << same - census.begin() + 1 << ", in " << same->language << " with "
                << same->fontFaces << " font faces (" << same->drawingFaces << " drawing) and " << same->levelPictures
                << " pictures of levels";
            if (i >= 2 && NothingNewBefore(i)) {
                const Census& before = census[i - 1];
                EXPECT_LE(taken.tracked, before.tracked + MostTrackedGrowthWithNothingNew)
                    << "since the return before, with nothing new met";
                EXPECT_LE(taken.HeapBesideArt(), before.HeapBesideArt() + MostHeapGrowthWithNothingNew)
                    << "since the return before, with nothing new met";
            }
        }
    }

    /// Whether the round that ended in this return met nothing that the run had not met already: it came back from a
    /// level that it had played before in the same mode (a level loads more the first time it is played in a mode),
    /// in the language of the return before, having played in no new mode and opened no new font face, page of drawn
    /// characters or picture of a level.
    bool NothingNewBefore(size_t taken) const {
        const Census& now = census[taken];
        const Census& before = census[taken - 1];
        const bool levelPlayedBefore =
            std::any_of(census.begin(), census.begin() + static_cast<std::ptrdiff_t>(taken),
                        [&](const Census& other) { return other.level == now.level && other.mode == now.mode; });
        return levelPlayedBefore && now.language == before.language && now.MetTheSame(before) &&
               now.LoadedTheSameKits(before);
    }

    void PrintCensus() const {
        for (size_t i = 0; i < census.size(); ++i) {
            std::cout << fmt::format(
                "return {}: {} objects, {} tracked, {} heap bytes, {} art bytes, {} glyph pages, {} font faces ({} "
                "drawing), {} pictures of levels, {} modes, from {} ({}) in {}\n",
                i + 1, census[i].objects, census[i].tracked, census[i].heapBytes, census[i].artBytes,
                census[i].glyphPages, census[i].fontFaces, census[i].drawingFaces, census[i].levelPictures,
                census[i].modesPlayed, census[i].level, EnumName(census[i].mode), census[i].language);
        }
    }

    /// Prints what the run tried, and checks that every pause that took was ended by its player.
    void ReportWhatWasTried() const {
        EXPECT_EQ(pausesLeftOn, 0) << "the second press of Start left the game paused";
        std::cout << fmt::format(
            "{:.0f} game seconds, {} pieces placed, {} rounds with doomsday ({} with meteors, {} with lava; {} "
            "waited longer, {} of them until it came), {} pauses ({} left on, {} ended by a return), {} pads "
            "unplugged on the way to a door, languages: {}\n",
            Time::ExactReal(), placements->count, doomsdayRounds, meteorRounds, lavaRounds, longWaitRounds,
            longWaitsCome, pauses, pausesLeftOn, pausesEndedByTheReturn, treehouseUnplugs,
            fmt::join(languagesShown, ", "));
    }

    std::mt19937_64 random;
    std::vector<Animals> animals;  ///< The keyboard's, then each pad's.
    std::vector<VirtualPad*> pads;
    std::set<GameMode> modes;       ///< That the mode button was brought to.
    std::set<GameMode> matchModes;  ///< That the matches were played in.
    std::set<std::string> levels;
    std::set<std::string> languagesShown;
    int doomsdayRounds = 0;  ///< Rounds that asked for meteors or lava, and those in which they came.
    int meteorRounds = 0;
    int lavaRounds = 0;
    int longWaitRounds =
        0;  ///< Rounds whose meteors or lava waited past the short delays, and those in which they came.
    int longWaitsCome = 0;
    int treehouseUnplugs = 0;        ///< Pads pulled out and pushed back on the way to a door.
    int pauses = 0;                  ///< Pauses that took.
    int pausesLeftOn = 0;            ///< Of those, the ones that the second press of Start did not end.
    int pausesEndedByTheReturn = 0;  ///< Pauses during which the match came back to the treehouse.
    int levelPictures = 0;           ///< Taken inside a level.
    std::vector<Census> census;
    std::optional<HeardPlacements> placements;
    /// The random presses may hit a share button on a challenge's scoreboard, which asks the back end for the
    /// level's code; the play runs without one, so the game says it could not and shows its upload error.
    ExpectedLog offlineShare{"Could not get code for local save", ExpectedLog::Need::Maybe};
};

TEST_F(LongPlayTest, FourPlayersPlayEveryModeAndComeBackToTheTreehouseWithNothingLeftOver) {
    const int rounds = Setting("LONG_PLAY_ROUNDS", 5, LeastRounds);
    Play(rounds, LevelSeconds());
    if (HasFatalFailure()) return;
    PrintCensus();
    std::cout << fmt::format("{} levels, {} game seconds, digest {:016x}\n", levels.size(), Time::ExactReal(),
                             SceneDigest());
    ReportWhatWasTried();
    EXPECT_EQ(modes.size(), static_cast<size_t>(std::min(rounds, 4))) << "each round has the next mode";
    ASSERT_GE(census.size(), 3U);
    ExpectTheCensusHoldsFromTheSecondReturn();
    if (const char* digestFile = std::getenv("LONG_PLAY_DIGEST_FILE")) {
        std::ofstream(digestFile) << SceneDigest();
    }
}

/// The later levels a few at a time, each few in a game of its own, so that the groups can play side by side.
class LongPlayOfLaterLevelsTest : public LongPlayTest, public testing::WithParamInterface<int> {
public:
    static constexpr int LevelsInAGroup = 3;
    static constexpr int Groups = 7;

    static std::string GroupName(const testing::TestParamInfo<int>& group) {
        return fmt::format("Levels{}To{}", group.param * LevelsInAGroup + 1, (group.param + 1) * LevelsInAGroup);
    }
};

TEST_P(LongPlayOfLaterLevelsTest, FourPlayersPlayEachLaterLevelFromItsDoorInEveryModeWithNothingLeftOver) {
    PlayEachEarnedDoor(LevelSeconds(), GetParam() * LevelsInAGroup, LevelsInAGroup);
    if (HasFatalFailure()) return;
    EXPECT_LE(LaterDoors().size(), static_cast<size_t>(Groups * LevelsInAGroup)) << "a later level plays in no group";
    PrintCensus();
    std::cout << fmt::format("{} levels in {} rounds, {} game seconds\n", levels.size(), census.size(),
                             Time::ExactReal());
    EXPECT_EQ(modes.size(), 4U);
    ASSERT_GE(census.size(), 3U);
    EXPECT_EQ(census.back().objects, census[1].objects) << "the treehouse is built of the same objects every time";
}

INSTANTIATE_TEST_SUITE_P(, LongPlayOfLaterLevelsTest, testing::Range(0, LongPlayOfLaterLevelsTest::Groups),
                         LongPlayOfLaterLevelsTest::GroupName);

TEST_F(LongPlayTest, FourPlayersPlayEveryLevelThatTheSaveHasOpenedThroughItsDoorOrTheRandomOne) {
    const int rounds = Setting("LONG_PLAY_ROUNDS", 6, LeastRounds);
    GatherOnAFreshSave();
    if (HasFatalFailure()) return;
    OpenEveryLevel();
    std::vector<std::string> doors{"Random"};
    for (const LevelEntry& level : BuiltInLevels()) {
        if (level.door) doors.push_back(level.scene);
    }
    ASSERT_EQ(doors.size(), 25U) << "a door for each of the levels, and the random one";
    PlayRounds(rounds, LevelSeconds(), doors);
    if (HasFatalFailure()) return;
    PrintCensus();
    std::cout << fmt::format("played: {}\n", fmt::join(levels, " "));
    ReportWhatWasTried();
    EXPECT_EQ(modes.size(), static_cast<size_t>(std::min(rounds, 4)));
    ASSERT_GE(census.size(), 3U);
    ExpectTheCensusHoldsFromTheSecondReturn();
}

/// The same seed and the same presses end in the same scene: the play runs twice, each time in a process of its own.
TEST(LongPlayRepeatTest, TheSameSeedAndPressesEndInTheSameScene) {
    if (std::getenv("LONG_PLAY_DIGEST_FILE")) GTEST_SKIP() << "this is one of the runs";
    std::array<std::string, 2> digests;
    for (size_t run = 0; run < digests.size(); ++run) {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / fmt::format("long_play_digest_{}_{}", getpid(), run);
        // Each run plays the one test whatever share of the tests this run was given.
        const std::string command = fmt::format(
            "env -u GTEST_SHARD_INDEX -u GTEST_TOTAL_SHARDS -u GTEST_OUTPUT LONG_PLAY_DIGEST_FILE='{}' "
            "LONG_PLAY_ROUNDS=3 '{}' "
            "--gtest_filter='LongPlayTest.FourPlayersPlayEveryModeAndComeBack*' >/dev/null 2>&1",
            file.string(), std::filesystem::read_symlink("/proc/self/exe").string());
        ASSERT_EQ(std::system(command.c_str()), 0) << "run " << run + 1 << " failed";
        digests[run] = Files::ReadText(file);
        std::filesystem::remove(file);
        ASSERT_FALSE(digests[run].empty());
    }
    EXPECT_EQ(digests[0], digests[1]);
}

}  // namespace
}  // namespace brambleton
