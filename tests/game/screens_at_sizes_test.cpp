/*
 * Leads the running game through scripted journeys and, at each stop, resizes the screen, takes a
 * screenshot and measures the labels. A ScreenCase lists Moments, and each Moment points to a
 * fixture method that carries on from the state the one before it left, so their order within a
 * case matters. The free functions that look for faults return descriptions instead of asserting,
 * and the test body turns each description into a failure. Screen size, rules and language are
 * shared by the whole process, so the fixture puts them back when it is destroyed.
 */
#include <fmt/format.h>

#include <cctype>
#include <functional>
#include <span>

#include "engine/assets/localization.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_rect.h"
#include "game/character/art/outfits/outfit_parts.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/players/player.h"
#include "game/core/players/player_manager.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/cursors/cursor.h"
#include "game/cursors/party_pick_cursor.h"
#include "game/cursors/pickable_block.h"
#include "game/hud/count_down_start.h"
#include "game/hud/mods_display_controller.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/scoreboards/graph_score_board.h"
#include "game/input/controller_monitor.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/treehouse/outfit_change_prop.h"
#include "game/match/challenge/challenge_control.h"
#include "game/match/party_box/party_box.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/book/inventory_page.h"
#include "game/menus/outfits/outfit_controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "game/saves/profile/profile_file.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/unlocks/unlock_box.h"
#include "game/saves/unlocks/unlock_info.h"
#include "game/stage/level.h"
#include "game/tablet/overlays/tablet_preset_select_overlay.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/screens/tablet_screen.h"
#include "game/tablet/tablet.h"
#include "support/game_languages.h"
#include "support/match_test.h"

// Every screen the game has so far, reached as a player reaches it and looked at on three screens: each label's text
// inside its box, nothing that shows cut off at the screen's edge, and no term that stands in for a missing text. The
// screens that show the most text are also looked at in every language that the game ships, at 1280 x 720.

namespace brambleton {
namespace {

// The entry for 1280 x 720 has to stay first: translated cases look at the first size alone, and
// the check for small text runs at that size.
constexpr IVec2 Sizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}};

/// How far a text may run past its box, in ems: the glyphs' own side bearings.
constexpr float FitTolerance = 0.15f;

/// In pixels.
constexpr float EdgeTolerance = 1;

// Multiplies the label's alpha by that of each active canvas group from its own object up to the
// root, since nested groups fade together. A label at 1 within groups at 0.5 and 0.08 comes to
// 0.04, which is below the 0.05 from which the checks count it as showing.
float ShownAlpha(const Label& label) {
    float alpha = label.color.a;
    for (const Object* object = &label.GetObject(); object; object = object->Parent().Get()) {
        if (const Ref<CanvasGroup> group = object->Find<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        }
    }
    return alpha;
}

/// Inside a scrolling or masked area, where running past the area is meant.
bool IsMasked(const Label& label) {
    // The search starts at the parent, so a mask on the label's own object does not count.
    for (const Object* object = label.GetObject().Parent().Get(); object; object = object->Parent().Get()) {
        if (const Ref<RectMask> mask = object->Find<RectMask>(); mask && mask->IsActiveAndEnabled()) return true;
    }
    return false;
}

// Projects two opposite corners and sorts the coordinates afterwards, because the projection may
// flip an axis and leave min above max. The corners are taken at z 0.
Rect OnScreen(const Camera& camera, const Rect& world) {
    const Vec2 a = Vec2(camera.WorldToScreen(Vec3(world.min, 0)));
    const Vec2 b = Vec2(camera.WorldToScreen(Vec3(world.max, 0)));
    return {glm::min(a, b), glm::max(a, b)};
}

// The corners are sorted after the transform here too, so an object mirrored by a negative scale
// still gives a rectangle whose min is below its max.
Rect WorldOf(const Object& object, const Rect& local) {
    const Vec3 a = object.LocalToWorld(Vec3(local.min, 0));
    const Vec3 b = object.LocalToWorld(Vec3(local.max, 0));
    return {glm::min(Vec2(a), Vec2(b)), glm::max(Vec2(a), Vec2(b))};
}

/// What is wrong with the labels that show now, one line each.
///
/// Where the camera shows only a part of a room, the room's own signs may stand half in view at its edges, as the
/// walls and the furniture do; `roomCut` lets them.
std::vector<std::string> LabelFaults(bool roomCut = false) {
    std::vector<std::string> faults;
    // Read at each call, so the labels are judged against the size that the test has just set.
    const Rect screen{Vec2(0), Vec2(Screen::Size())};
    for (const Ref<Label>& label : Scene::FindAll<Label>()) {
        // Labels that a player cannot see are passed over, and so are those on a canvas that is
        // switched off just below; otherwise closed screens that stay in the scene would be
        // reported too.
        if (!label->IsActiveAndEnabled() || label->Text().empty() || ShownAlpha(*label) < 0.05f) continue;
        const Ref<Canvas> canvas = label->GetCanvas();
        if (canvas && !canvas->IsActiveAndEnabled()) continue;
        const Object& object = label->GetObject();
        const std::string where = fmt::format("{} \"{}\"", object.Path(), label->Text());

        if (const Ref<LocalizedText> localized = object.Find<LocalizedText>();
            localized && !localized->Term().empty() && !Localization::HasTerm(localized->Term())) {
            faults.push_back("a missing term: " + where);
        }
        // Text that is itself a known term means that the key was shown instead of its
        // translation. The slash is asked for first, so that an ordinary word which happens to be
        // a term as well is not reported.
        if (label->Text().find('/') != std::string::npos && Localization::HasTerm(label->Text())) {
            faults.push_back("a term instead of its text: " + where);
        }
        const bool boxed = object.Find<UiRect>() != nullptr;
        const std::optional<Rect> bounds = label->LocalBounds();
        // Without bounds there is nothing to measure, but the two checks for terms above have
        // already been made.
        if (!bounds) continue;
        // The bounds are drawn in by half the font size on each side before they are compared.
        // With a font size of 40, bounds from -120 to 120 along an axis give a text from -100 to
        // 100.
        const float room = label->ShownFontSize() / 2;
        const Rect text{bounds->min + room, bounds->max - room};
        if (boxed && !IsMasked(*label)) {
            const Rect box = label->GetRect().LocalRect();
            // With a font size of 40 the slack is 40 x 0.15 = 6, so in a box from -100 to 100 the
            // text may reach from -106 to 106.
            const float slack = label->ShownFontSize() * FitTolerance;
            // A box without extent along an axis sets the text no limit there.
            const bool wide = box.Size().x > 0, tall = box.Size().y > 0;
            if ((wide && (text.min.x < box.min.x - slack || text.max.x > box.max.x + slack)) ||
                (tall && (text.min.y < box.min.y - slack || text.max.y > box.max.y + slack))) {
                faults.push_back(fmt::format("runs out of its box of {:.0f} x {:.0f} to {:.0f} x {:.0f}: {}",
                                             box.Size().x, box.Size().y, text.Size().x, text.Size().y, where));
            }
        }

        // A label that no camera views has no place on the screen, so the edge check is left out
        // for it, while a fault already found with its box still counts.
        const Camera* camera = canvas ? canvas->ViewingCamera() : nullptr;
        if (!camera) continue;
        const Rect shown = OnScreen(*camera, WorldOf(object, text));
        // A text counts as cut when it is partly but not wholly on the screen; one that lies
        // entirely outside is no fault. At a width of 1280, a text from x 1250 to 1290 is cut, one
        // from 1300 to 1400 is ignored, and one that ends at 1280.5 passes by the tolerance of a
        // pixel.
        const bool partlyIn = shown.max.x > screen.min.x && shown.min.x < screen.max.x && shown.max.y > screen.min.y &&
                              shown.min.y < screen.max.y;
        const bool wholly = shown.min.x >= -EdgeTolerance && shown.min.y >= -EdgeTolerance &&
                            shown.max.x <= screen.max.x + EdgeTolerance && shown.max.y <= screen.max.y + EdgeTolerance;
        // Text under a cursor can sit on a world space canvas too, but it is not part of the room,
        // so it is still reported when `roomCut` is set.
        const bool inRoom = canvas && canvas->space == Canvas::Space::World && !object.FindInParents<Cursor>();
        if (partlyIn && !wholly && !IsMasked(*label) && !(roomCut && inRoom)) {
            faults.push_back(fmt::format("cut by the screen's edge at ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}): {}",
                                         shown.min.x, shown.min.y, shown.max.x, shown.max.y, where));
        }
    }
    return faults;
}

// Takes the larger of the lower corners and the smaller of the upper ones. Spans of 0 to 10 and 8
// to 20 share 8 to 10, while spans that merely touch, such as 0 to 10 and 10 to 20, give nothing.
std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
    const Rect both{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    if (both.min.x >= both.max.x || both.min.y >= both.max.y) return std::nullopt;
    return both;
}

/// Text on the screen smaller than a player can read: at 1280 x 720, under 16 pixels high. Whatever shows counts,
/// whether it was set small or best fit shrank it, on the tablet, in the room or over the level.
std::vector<std::string> SmallTextFaults() {
    constexpr float Smallest = 16;
    std::vector<std::string> faults;
    const Rect screen{Vec2(0), Vec2(Screen::Size())};
    for (const Ref<Label>& label : Scene::FindAll<Label>()) {
        if (!label->IsActiveAndEnabled() || label->Text().empty() || ShownAlpha(*label) < 0.05f) continue;
        const Ref<Canvas> canvas = label->GetCanvas();
        const Camera* camera = canvas && canvas->IsActiveAndEnabled() ? canvas->ViewingCamera() : nullptr;
        const std::optional<Rect> bounds = label->LocalBounds();
        if (!camera || !bounds) continue;
        const Rect shown = OnScreen(*camera, WorldOf(label->GetObject(), *bounds));
        // A label wholly off the screen is skipped, but one that is partly in view is still
        // measured.
        if (!Overlap(shown, screen)) continue;
        // Measures a strip one font size tall and without width, carried through the object's
        // transform and the camera, so that the scale of parents and the zoom count. A font size
        // of 24 on an object scaled by a half, seen at one pixel to the unit, is 12 pixels high
        // and gets reported.
        const Rect em = OnScreen(*camera, WorldOf(label->GetObject(), {{0, 0}, {0, label->ShownFontSize()}}));
        // Half a pixel is allowed for rounding, so 15.5 passes and 15.4 does not.
        if (em.Height() < Smallest - 0.5f) {
            faults.push_back(
                fmt::format("{:.1f} pixels high: {} \"{}\"", em.Height(), label->GetObject().Path(), label->Text()));
        }
    }
    return faults;
}

// Gives nothing when no canvas lies above the rect or no camera views that canvas. Whether the
// rect is active is not asked here, so callers check first that its object shows.
std::optional<Rect> ShownRect(const UiRect& rect) {
    const Ref<Canvas> canvas = rect.GetObject().FindInParents<Canvas>();
    const Camera* camera = canvas ? canvas->ViewingCamera() : nullptr;
    if (!camera) return std::nullopt;
    return OnScreen(*camera, rect.WorldRect());
}

/// The tray and the flaps of an open party box, on the screen.
std::optional<Rect> PartyBoxOnScreen() {
    const Ref<PartyBox> box = Scene::Find<PartyBox>();
    // The box is viewed through a camera of its own, so its sprites are projected with that one
    // and not with a canvas's.
    if (!box || !box->Visible() || !box->UICamera) return std::nullopt;
    std::optional<Rect> shown;
    for (const Sprite* sprite : box->GetObject().FindChild("Box")->FindAllInChildren<Sprite>()) {
        if (!sprite->IsActiveAndEnabled()) continue;
        const Rect part = OnScreen(*box->UICamera, sprite->WorldBounds().Flat());
        // The first active sprite starts the union. Starting from an empty rectangle at the origin
        // would stretch the result to the corner of the screen. If no sprite is active, the result
        // stays empty.
        shown = shown ? Rect{glm::min(shown->min, part.min), glm::max(shown->max, part.max)} : part;
    }
    return shown;
}

/// What the note of unusual rules covers while it shows: the party box, or the tablet that holds it up.
std::vector<std::string> NoteFaults() {
    std::vector<std::string> faults;
    const Ref<ModsDisplayController> note = Scene::Find<ModsDisplayController>();
    if (!note || !note->Shown() || note->Opacity() < 0.05f) return faults;
    const Object* paper = note->GetObject().FindChild("Side/Frame/Note");
    const std::optional<Rect> shown = paper ? ShownRect(*paper->Find<UiRect>()) : std::nullopt;
    // A note that shows but cannot be placed is a fault in itself; otherwise a renamed object in
    // the path above would make the check pass without measuring anything.
    if (!shown) return {"the note has no place on the screen"};

    std::vector<std::pair<std::string, Rect>> beneath;
    if (const std::optional<Rect> box = PartyBoxOnScreen()) beneath.emplace_back("the party box", *box);
    if (note->TabletShown()) {
        for (const Ref<Tablet>& tablet : Scene::FindAll<Tablet>()) {
            if (!tablet->GetObject().IsActive()) continue;
            if (const std::optional<Rect> glass = ShownRect(*tablet->GetObject().FindChild("Glass")->Find<UiRect>()))
                beneath.emplace_back("the tablet", *glass);
        }
    }
    // The smaller side of the overlap decides, so it must be more than a pixel along both axes. An
    // overlap of 200 x 0.8 is let through, and one of 200 x 3 is reported.
    for (const auto& [what, area] : beneath) {
        if (const std::optional<Rect> both = Overlap(*shown, area);
            both && glm::min(both->Size().x, both->Size().y) > EdgeTolerance) {
            faults.push_back(fmt::format(
                "the note at ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) covers {} by {:.0f} x {:.0f}", shown->min.x,
                shown->min.y, shown->max.x, shown->max.y, what, both->Size().x, both->Size().y));
        }
    }
    return faults;
}

// Declared ahead because Moment points to member functions of this class, while the class itself
// is parameterized by ScreenCase, which is made of Moments.
class ScreensAtSizesTest;

/// A moment on the way through the game, reached from the one before it.
struct Moment {
    // Goes into the failure trace and the screenshot's name: title_splash at the first size is
    // saved as screen_title_splash_1280x720, with the language added at the end in a translated
    // case.
    const char* name;
    // Takes no arguments, so a step that needs some gets a wrapper without them, as FarmPick() is
    // for PickOn().
    void (ScreensAtSizesTest::*reach)();
    double settle = 0;        ///< Seconds at each size for a camera that frames the world to move to its new frame.
    bool roomCut = false;     ///< The camera shows a part of a larger room.
    bool developers = false;  ///< A screen for the game's developers, dense with figures, which players never see.
};

// One journey that starts the game by itself. A case therefore repeats the way in, as the presets
// do from the title, and does not depend on another case having run.
struct ScreenCase {
    // Becomes part of the test's name, for which GoogleTest accepts letters, digits and
    // underscores, and which must be unique within its suite.
    const char* name;
    std::vector<Moment> moments;
    std::string language;  ///< Empty for English.
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// ScreenCase. A failing case is then printed by its name and language instead of as raw bytes.
void PrintTo(const ScreenCase& screen, std::ostream* out) {
    *out << screen.name << (screen.language.empty() ? "" : " in ") << screen.language;
}

// The steps are public because the tables of cases outside the class take their addresses; the
// helpers that the steps share are private.
class ScreensAtSizesTest : public MatchTest, public testing::WithParamInterface<ScreenCase> {
public:
    // Runs after a fatal failure as well, so a case that stops half way does not hand its size,
    // rules or language to the next test.
    ~ScreensAtSizesTest() override {
        Screen::SetSize(Screen::DefaultSize);
        GameSettings::GetInstance() = kept;
        Localization::SetCurrentLanguage(Localization::FallbackLanguage);
    }

    void Title() {
        Boot();
        ASSERT_TRUE(WaitForScene("MainMenu"));
        RunFrames(2);
    }

    // Gives no input: what this moment looks at is the title after four more seconds of waiting.
    void Prompt() { RunSeconds(4); }

    void TabletHome() {
        Tap(KeyCode::Space);
        RunSeconds(2.5);
    }

    void Help() {
        ClickOnTablet("Sidebar/Panel/Pages/MainMenuHome/Help");
        RunSeconds(1);
        // A click that misses its button fails here, instead of passing with a screenshot of the
        // wrong page.
        ASSERT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "HelpScreen");
    }

    void HelpLastPage() {
        for (int page = 0; page < 3; ++page) {
            Tap(KeyCode::E);
            RunSeconds(0.5);
        }
    }

    void Quit() {
        // The moment before ends on the help screen, while the button to click belongs to the home
        // page, so the help has to be left first.
        Tap(KeyCode::R);
        RunSeconds(1);
        ClickOnTablet("Sidebar/Panel/Pages/MainMenuHome/Quit");
        RunSeconds(1);
        ASSERT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "QuitScreen");
    }

    /// "Play here" on the tablet, clicked.
    void Treehouse() {
        ClickOnTablet("Sidebar/Panel/Pages/MainMenuHome/PlayHere");
        ASSERT_TRUE(WaitForScene("TreeHouseLobby"));
        // A loaded scene is not enough, because the steps that follow use this controller and its
        // rule book. The controller is tested for null on each poll, since it may be set only some
        // frames after the scene is there.
        ASSERT_TRUE(WaitUntil([] {
            return LevelSelectController::lastInstance && LevelSelectController::lastInstance->HostHasLoaded();
        }));
        ASSERT_TRUE(WaitUntil([] { return LevelSelectController::lastInstance->RuleBookInitialized(); }));
        RunSeconds(2);
    }

    void TreehouseTablet() {
        InventoryBook& book = *LevelSelectController::lastInstance->GameRuleBook;
        Tap(KeyCode::Escape);
        ASSERT_TRUE(WaitUntil([&] { return book.Visible && book.CurrentScreenpage == book.TabletPage; }, 5));
        RunSeconds(1);
    }

    /// Two modifiers changed on the tablet: the note of unusual rules holds up beside it.
    void TreehouseTabletModifiers() {
        Modifiers& mods = Modifiers::GetInstance();
        mods.danceInvincibility = true;
        mods.wallJumpsDisabled = true;
        // The fields above are written directly, so the event has to be sent by hand for listeners
        // to learn of the change.
        GameEventManager::SendEvent(ModifiersChangedEvent{TabletRule::None});
        RunSeconds(1);
    }

    void PartyPlacing() {
        GameSettings& rules = GameSettings::GetInstance();
        // The rules are set before the match starts. The timer of six seconds lets the building
        // end without input, which matters because PartyRun() just waits for the run and places
        // nothing.
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 6;
        rules.SetGameLimitType(GameLimitType::NONE);
        StartMatch(GameMode::PARTY, 3);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
        RunSeconds(1);
    }

    void PartyRun() {
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
        // The phase can begin while the characters are still held at the start, so the step also
        // waits until the first one is let go.
        ASSERT_TRUE(WaitUntil([] { return !CharacterOf(1).Waiting; }, 20));
        RunSeconds(0.5);
    }

    void PartyGraph() {
        // Each of the three players has to finish, one at the goal and two in the pit, before the
        // board can be expected.
        RunToGoal(1);
        for (int number : {2, 3}) RunIntoPit(number);
        ASSERT_TRUE(BoardDrawn<GraphScoreBoard>(30));
    }

    /// Lives along the bottom, and a fallen player holding Back to come back.
    void PartyLives() {
        GameSettings& rules = GameSettings::GetInstance();
        rules.respawnMode = RespawnMode::RespawnsPerRound;
        rules.numRespawns = 2;
        StartMatch(GameMode::PARTY, 3);
        PartyRun();
        // An assertion that fails in PartyRun() returns from that method alone, so the failure has
        // to be asked for here before going on.
        if (HasFatalFailure()) return;
        FallAndHoldToComeBack(2);
    }

    void FreePlayBook() {
        StartMatch(GameMode::FREEPLAY, 2);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
        RunSeconds(1);
        Press(1, BookButton);
        RunSeconds(0.5);
        ASSERT_TRUE(Match().InventoryBook()->Visible);
    }

    void FreePlayBookLaterPage() {
        for (int page = 0; page < 2; ++page) Match().InventoryBook()->NextPage(1, true, true);
        RunSeconds(0.5);
    }

    void FreePlayPause() {
        Press(1, PauseButton);
        RunSeconds(1.5);
        ASSERT_TRUE(GameState::GetInstance().Paused);
    }

    void SavefileViewer() {
        StartIn("Savefile Viewer");
        RunFrames(2);
    }

    void ChallengeReady() {
        StartMatch(GameMode::CHALLENGE, 2);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
        // Here Waiting has to be true, unlike in PartyRun(): in a challenge the runner is held at
        // the start until Accept is pressed, which ChallengeCountdown() does next.
        ASSERT_TRUE(
            WaitUntil([] { return !Match<ChallengeControl>().WaitingForCharacters() && CharacterOf(1).Waiting; }));
        RunSeconds(0.5);
    }

    void ChallengeCountdown() {
        Press(1, AcceptButton);
        // The countdown may not exist yet when the wait begins, so it is looked up again on each
        // poll instead of being kept from before.
        ASSERT_TRUE(
            WaitUntil([] { return Scene::Find<countDownStart>() && Scene::Find<countDownStart>()->Visible(); }, 3));
        RunSeconds(0.3);
    }

    void ChallengeBoard() {
        // The countdown from the moment before may still be running, so the run has to start
        // before the characters are sent off.
        ASSERT_TRUE(WaitUntil([] { return Match<ChallengeControl>().RunStarted(); }, 5));
        for (int number : {1, 2}) RunToGoal(number);
        ASSERT_TRUE(BoardDrawn<ChallengeScoreboard>(20));
        RunSeconds(3);  // The bars fill slower as they near their ends.
    }

    /// The title of a profile that has the horse's hats unlocked.
    void TitleWithHats() {
        // The profile is saved before Title() boots the game, so that the game comes up with it.
        // The stat holds one number for each animal, in which the flags of the parts are joined
        // with |. Wardrobe() later looks at the result.
        SaveFileData prepared;
        prepared.GetStat(Stats::OutfitsUnlocked).values.at(ToInt(Animals::HORSE)) =
            OutfitPartFlag(Animals::HORSE, "TopHat") | OutfitPartFlag(Animals::HORSE, "RaceDay");
        ASSERT_TRUE(ProfileFile().Save(prepared));
        Title();
    }

    /// The tablet put away, and the horse picked with the mouse.
    void PickTheHorse() {
        Tap(KeyCode::Escape);
        RunSeconds(1);
        const Ref<Character> horse = LevelSelectController::lastInstance->GetCharacterFromAnimal(Animals::HORSE);
        ASSERT_TRUE(horse);
        // The horse stands in the room, so its position is projected by the room's camera and not
        // by the book's camera, which ClickOnTablet() prefers.
        const Camera& room = *Scene::FindPath("Cameras/Shaker/Main Camera")->Find<Camera>();
        const Vec2 point = Vec2(room.WorldToScreen(horse->GetObject().Position()));
        MoveMouse(point);
        // Gives the game a few frames to take in the new mouse position before the click.
        RunFrames(4);
        Click(point);
        ASSERT_TRUE(WaitUntil([&] { return horse->picked; }, 3));
        RunSeconds(1);
    }

    // The room from one end to the other, with the horse put down where the camera should follow it.
    void AtTheDoors() { PutHorseBy("Doors/Rooftops", {2.5f, 0}); }  // Between two, not on one.
    void AtTheModeButton() { PutHorseBy("Props/Level Sign", {1.5f, 0}); }
    void AtTheCouch() { PutHorseBy("Props/Couch"); }
    void AtTheComputer() {
        Tap(KeyCode::Space);  // Out of the wardrobe first.
        RunFrames(4);
        PutHorseBy("Props/Computer", {1.5f, 0});
    }

    /// The computer's own screen, opened by the horse beside it.
    void ComputerScreen() {
        PutHorseBy("Props/Computer");
        const Ref<Character> horse = LevelSelectController::lastInstance->GetCharacterFromAnimal(Animals::HORSE);
        // Space opens the computer only when the horse has it within reach. That is why the horse
        // is put right at it here, without the offset that AtTheComputer() uses.
        ASSERT_TRUE(WaitUntil([&] { return horse->GetUseableProp() != nullptr; }, 3));
        Tap(KeyCode::Space);
        const InventoryBook& book = *LevelSelectController::lastInstance->GameRuleBook;
        ASSERT_TRUE(WaitUntil([&] { return book.CurrentScreenpage == book.SecondScreenPage; }, 3));
        RunSeconds(1);
    }

    void Wardrobe() {
        PutHorseBy("Props/Outfit Station");
        const Ref<Character> horse = LevelSelectController::lastInstance->GetCharacterFromAnimal(Animals::HORSE);
        // The cast makes sure that the prop within reach is the wardrobe; with another one there,
        // Space would open something else.
        ASSERT_TRUE(WaitUntil([&] { return horse->GetUseableProp().As<OutfitChangeProp>() != nullptr; }, 3));
        Tap(KeyCode::Space);
        ASSERT_TRUE(WaitUntil([&] { return horse->InMenu; }, 2));
        Tap(KeyCode::D);
        RunSeconds(0.5);
    }

    // A party match of three on each level, through every phase.
    void FarmPick() { PickOn("Farm"); }
    void FarmWithAnUnlockPick() { PickOn("Farm", true); }
    void RooftopsPick() { PickOn("Rooftops"); }
    void BlankLevelPick() { PickOn("BlankLevel"); }

    /// The box open with its pieces, before anyone has taken one.
    void PickOn(const std::string& scene, bool withUnlock = false) {
        // Placing() takes pieces in hand but puts none down, so it is the timer of 20 seconds that
        // brings on the run. The limit of one round lets the match end after its first graph,
        // which MatchEnd() waits for.
        GameSettings& rules = GameSettings::GetInstance();
        rules.UsePlaceTimer = true;
        rules.PlaceTime = 20;
        rules.partyBoxMode = PartyBoxMode::Standard;
        rules.SetGameLimitType(GameLimitType::ROUNDS);
        rules.SetMaxRounds(1);
        // Gathering and launching are separate calls, so that the unlock can be set up in between:
        // it needs player 1 and its lobby player, and has to be in place before the match begins.
        Gather(3);
        if (withUnlock) {
            // Player 1 has earned a hat, which waits in the level until a run pops it.
            ControllerMonitor::Instance().SetMainMenuController(
                PlayerManager::GetInstance().GetPlayer(1)->UseController());
            StatTracker::Instance().LoadGameForMainUser();
            StatTracker::Instance().OnLocalPlayerAdded(1);
            GameState::GetInstance().nextUnlocks[Session().GetLobbyPlayer(1)] =
                Template<UnLockInfo>("unlocks/library:Outfits/HORSE TopHat").Get();
        }
        Launch(GameMode::PARTY, scene);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
        // The phase may begin before the box has anything to show, so a visible piece is waited
        // for as well.
        ASSERT_TRUE(WaitUntil(
            [] {
                return std::ranges::any_of(Scene::FindAll<PickableBlock>(), [](const PickableBlock* piece) {
                    return piece->InPartybox && piece->Visible;
                });
            },
            10));
        RunSeconds(1.5);
    }

    /// Each cursor with its piece in hand over the level.
    void Placing() {
        for (int number = 1; number <= 3; ++number) {
            // The players pick one after another. Waiting for a piece that is left guarantees that
            // front() below has one to return.
            ASSERT_TRUE(
                WaitUntil([=] { return PlayerOf(number).PartyPickCursor->Enabled() && !PiecesInTheBox().empty(); }));
            PartyPickCursor& cursor = *PlayerOf(number).PartyPickCursor;
            MoveCursorTo(number, cursor, PiecesInTheBox().front()->GetObject().Position2D());
            Press(number, AcceptButton);
            // The piece has to be in this player's hand before the next one looks, or the next
            // could aim at the same piece.
            ASSERT_TRUE(WaitUntil([=] { return CursorOf(number).Piece(); }, 10)) << "player " << number;
        }
        RunSeconds(0.5);
        const Level& level = *Scene::Find<Level>();
        MoveCursorTo(1, Vec2(level.Goal->Position()) + Vec2(-4, 1));
        RunSeconds(0.3);
    }

    void Run() { PartyRun(); }

    /// The first player runs the last steps to the goal, and the others give up.
    void Graph() {
        const Level& level = *Scene::Find<Level>();
        // The runner is put 1.5 to the left of the goal, so that the short way left does not
        // depend on the level's obstacles.
        CharacterOf(1).GetObject().Teleport(level.Goal->Position() + Vec3(-1.5f, 0.6f, 0));
        RunFrames(2);
        RunToGoal(1);
        for (int number : {2, 3}) {
            // Giving up does not depend on where a level has a pit, unlike the way out in
            // PartyGraph(). Dying is enough to stop holding, and the button is then released so
            // that it does not carry on into the board.
            HoldUntil(number, BackButton, [=] { return CharacterOf(number).Dying() || CharacterOf(number).Dead(); });
            PadOf(number).Release(BackButton);
        }
        ASSERT_TRUE(BoardDrawn<GraphScoreBoard>(30));
    }

    void MatchEnd() {
        ASSERT_TRUE(WaitForPhase(GamePhase::END, 60));
        RunSeconds(2);
    }

    /// The box popped by the first runner, open over the level.
    void UnlockBox() {
        const Ref<UnLockBox> box = Scene::Find<UnLockBox>();
        ASSERT_TRUE(box);
        // The box is brought to the runner, so the step does not depend on where the level has put
        // it.
        box->GetObject().Teleport(CharacterOf(1).GetObject().Position() + Vec3(0, 0.5f, 0));
        ASSERT_TRUE(WaitUntil([&] { return box->Popped(); }, 1));
        box->GetObject().Teleport(CharacterOf(1).GetObject().Position() + Vec3(2.5f, 1.5f, 0));  // Off its head.
        ASSERT_TRUE(WaitUntil([&] { return box->Landed(); }, 6));
        RunSeconds(1);
    }

    // The presets over the treehouse's rule book.

    TabletPresetSelectOverlay& Presets() { return *TheTablet().presetOverlay; }

    /// The host's own presets, more than one page of them, and the list to save over one, opened from the rule book.
    void PresetsSave() {
        for (const char* name :
             {"Sunday league", "Bouncy castle", "Slow and steady", "Trap heaven", "Pit stop", "Family night"})
            GameRulePreset::SaveRules(name, "Our own rules for a long evening.", {}, {});
        // FindChild() starts at the tablet's root, so the path is written out in full here;
        // ClickOnTablet() adds Glass/Content/ by itself.
        TheTablet().GotoScreen(
            TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/RulesScreen")->Find<TabletScreen>());
        RunSeconds(1);
        ClickOnTablet("Main/Bottom/RulesScreen/Pages/Main/PresetButtons/Save");
        RunSeconds(1);
        ASSERT_TRUE(Presets().IsOpen());
        ASSERT_EQ(Presets().CurrentPage()->Name(), "Files");
    }

    void PresetsName() {
        ClickOnTablet("PresetOverlay/Panel/Pages/Files/List/Entry1");
        RunSeconds(0.5);
        ASSERT_EQ(Presets().CurrentPage()->Name(), "NameEntry");
        // The text is set on the field directly instead of being typed, and two frames pass before
        // the label is measured.
        Presets().NameField().SetText("Rainy Saturday");
        RunFrames(2);
    }

    void PresetsLoad() {
        // Two steps lead out of the overlay: Cancel leaves the name entry, and the press on Back
        // then closes the list. Only then can the Load button beneath be clicked.
        ClickOnTablet("PresetOverlay/Panel/Pages/NameEntry/Buttons/Cancel");
        RunSeconds(0.5);
        Presets().OnPressBack(nullptr);
        RunSeconds(1);
        ASSERT_FALSE(Presets().IsOpen());
        ClickOnTablet("Main/Bottom/RulesScreen/Pages/Main/PresetButtons/Load");
        RunSeconds(1);
        ASSERT_EQ(Presets().CurrentPage()->Name(), "Files");
    }

    void PresetsParts() {
        // A click on an entry leads to the parts here but to the name entry in PresetsName(). The
        // difference is whether Load or Save opened the list, so these moments cannot change
        // places.
        ClickOnTablet("PresetOverlay/Panel/Pages/Files/List/Entry2");
        RunSeconds(0.5);
        ASSERT_EQ(Presets().CurrentPage()->Name(), "Parts");
    }

    void PresetsPrompt() {
        // Leaves by the same two steps as PresetsLoad(), since Reset lies on the rules screen
        // beneath the overlay.
        ClickOnTablet("PresetOverlay/Panel/Pages/Parts/Buttons/Cancel");
        RunSeconds(0.5);
        Presets().OnPressBack(nullptr);
        RunSeconds(1);
        ClickOnTablet("Main/Bottom/RulesScreen/Pages/Main/PresetButtons/Reset");
        RunSeconds(1);
        ASSERT_EQ(Presets().CurrentPage()->Name(), "Confirm");
    }

    /// The rule book's piece page, with the share of each piece shown.
    void RuleBookPieces() {
        // The moment before leaves its question open over the rule book, so it has to be dismissed
        // before anything beneath can be clicked.
        Presets().OnPressBack(nullptr);
        RunSeconds(1);
        TabletRulesScreen& rules =
            *TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/RulesScreen")->Find<TabletRulesScreen>();
        rules.EnterSubdialog(*rules.blockSettingsSubdialog);
        RunSeconds(1);
        ClickOnTablet("Main/Bottom/RulesScreen/Pages/Pieces/Percentages/Box/Tick");
        RunSeconds(0.5);
        ASSERT_TRUE(rules.tabletBlockList->ShowingAdvancedProbabilities());
    }

    /// The pause tablet's screen of the modifiers in force, with two of them away from their defaults.
    void InGameModifiers() {
        Modifiers& mods = Modifiers::GetInstance();
        mods.danceInvincibility = true;
        mods.GravityMode = 1;
        GameEventManager::SendEvent(ModifiersChangedEvent{TabletRule::None});
        // The modifiers were not changed through the tablet's own buttons, so these are brought up
        // to date by hand before the screen opens.
        TheTablet()
            .GetObject()
            .FindChild("Glass/Content/Main/Bottom/RulesScreen")
            ->Find<TabletRulesScreen>()
            ->UpdateAllModifierButtons();
        TheTablet().GotoScreen(
            TheTablet().GetObject().FindChild("Glass/Content/Main/Bottom/InGameModsScreen")->Find<TabletScreen>());
        RunSeconds(1);
        ASSERT_EQ(TheTablet().CurrentScreen()->GetObject().Name(), "InGameModsScreen");
    }

    void LevelPause() {
        Press(1, PauseButton);
        RunSeconds(1.5);
        ASSERT_TRUE(GameState::GetInstance().Paused);
    }

    // The pause has to end here, because Graph() comes next and needs the run to go on.
    void LevelUnpause() {
        Press(1, PauseButton);
        RunSeconds(1);
    }

private:
    /// The pieces in the box that nobody has taken.
    static std::vector<Ref<PickableBlock>> PiecesInTheBox() {
        // Searched afresh at each call, because a piece drops out of the result once somebody has
        // taken it.
        std::vector<Ref<PickableBlock>> pieces = Scene::FindAll<PickableBlock>();
        std::erase_if(pieces, [](const Ref<PickableBlock>& piece) { return !piece->InPartybox || !piece->Visible; });
        return pieces;
    }

    void PutHorseBy(const std::string& path, Vec2 offset = {}) {
        const Ref<Character> horse = LevelSelectController::lastInstance->GetCharacterFromAnimal(Animals::HORSE);
        const Ref<Object> place = Scene::FindPath(path);
        ASSERT_TRUE(horse && place) << path;
        // The horse starts half a unit above the place and has a second to drop to the floor and
        // draw the camera along.
        horse->GetObject().Teleport(place->Position() + Vec3(offset, 0) + Vec3(0, 0.5f, 0));
        RunSeconds(1);
    }

    /// Until the scoreboard shows with all its score drawn.
    template <class Board>
    [[nodiscard]] static bool BoardDrawn(double seconds) {
        // The board is looked up once, so it must already be in the scene: without it the result
        // is false at once, and no time is spent waiting.
        const Ref<Board> board = Scene::Find<Board>();
        return board && WaitUntil([&] { return board->IsActuallyVisible() && !board->DrawingScore; }, seconds);
    }

    static InventoryBook& Book() {
        const Ref<InventoryBook> book = Scene::Find<InventoryBook>();
        // Fatal assertions need a function that returns void, so this one throws instead;
        // GoogleTest reports the exception as a failure of the test.
        if (!book) throw std::runtime_error("no book in the scene");
        return *book;
    }

    // Looked up anew at each call instead of being kept, because a case moves from scene to scene
    // and the book is the one found in the current scene.
    static Tablet& TheTablet() { return *Book().TabletPage->Find<Tablet>(); }

    /// With the mouse, on a path under the tablet's glass.
    void ClickOnTablet(const std::string& path) {
        const Object* target = TheTablet().GetObject().FindChild("Glass/Content/" + path);
        ASSERT_TRUE(target) << path;
        // The book's own camera is used if it has one, and otherwise a camera found in the scene.
        // Projecting with the camera in use keeps the click on its target at whatever size the
        // screen has.
        const Camera& camera = Book().UiCamera ? *Book().UiCamera : *Scene::Find<Camera>();
        const Vec2 point = Vec2(camera.WorldToScreen(target->Position()));
        MoveMouse(point);
        // As in PickTheHorse(), the mouse has to be taken in before it clicks; the frames after
        // the click let the tablet react before the caller goes on.
        RunFrames(4);
        Click(point);
        RunFrames(4);
    }

    // Copied when the fixture is constructed, before a step changes the shared rules, and written
    // back by the destructor.
    const GameSettings kept = GameSettings::GetInstance();
};

/// Letters and digits only, for the names of tests and screenshots.
std::string Plain(std::string_view text) {
    std::string plain;
    for (const char c : text) {
        // std::isalnum() is defined only for values that fit an unsigned char, and for EOF, so a
        // char that may be negative has to be cast first. A text such as "Two Words (1)" becomes
        // "TwoWords1".
        if (std::isalnum(static_cast<unsigned char>(c))) plain += c;
    }
    return plain;
}

TEST_P(ScreensAtSizesTest, NothingIsCutOffOrLeftAsATerm) {
    const std::string& language = GetParam().language;
    if (!language.empty()) {
        Localization::SetCurrentLanguage(language);
        // Makes sure that the language has taken hold; otherwise the case would pass or fail on
        // the texts of another one.
        ASSERT_EQ(Localization::CurrentLanguage(), language);
    }
    // A translated case gets a span over the first size alone, which is 1280 x 720, while an
    // English one goes through all three.
    const std::span<const IVec2> sizes = language.empty() ? std::span(Sizes) : std::span(Sizes).first(1);
    const std::string suffix = language.empty() ? "" : "_" + Plain(language);
    for (const Moment& moment : GetParam().moments) {
        SCOPED_TRACE(moment.name);
        (this->*moment.reach)();
        // Each later moment builds on the state that this one should have reached, so going on
        // would only add failures that follow from the first.
        if (HasFatalFailure()) return;
        for (const IVec2& size : sizes) {
            Screen::SetSize(size);
            // The layout needs frames to follow the new size, and a camera that frames the world
            // needs the moment's settling time on top, before anything is measured.
            RunFrames(2);
            RunSeconds(moment.settle);
            Screenshot(fmt::format("screen_{}_{}x{}{}", moment.name, size.x, size.y, suffix));
            // ADD_FAILURE() does not end the test, so one run reports the faults of all sizes and
            // of the moments that follow.
            for (const std::string& fault : LabelFaults(moment.roomCut))
                ADD_FAILURE() << size.x << "x" << size.y << ": " << fault;
            for (const std::string& fault : NoteFaults()) ADD_FAILURE() << size.x << "x" << size.y << ": " << fault;
            // The limit for small text is given in pixels at this size, so it is not applied at
            // the other two.
            if (size == IVec2(1280, 720) && !moment.developers) {
                for (const std::string& fault : SmallTextFaults())
                    ADD_FAILURE() << size.x << "x" << size.y << ": " << fault;
            }
        }
        // The next step starts from the default size, whichever size was looked at last.
        Screen::SetSize(Screen::DefaultSize);
        RunFrames(2);
    }
}

using T = ScreensAtSizesTest;

// This case and the three after it have names because they are used twice: as they stand in
// English, and as copies with a language set in InEveryLanguage().
const ScreenCase TitleCase{"Title",
                           {{"title_splash", &T::Title},
                            {"title_prompt", &T::Prompt},
                            {"tablet_main_menu_home", &T::TabletHome},
                            {"tablet_help", &T::Help},
                            {"tablet_help_last_page", &T::HelpLastPage},
                            {"tablet_quit", &T::Quit}}};
// The 3 after the treehouse is its settling time, spent at each size. In English that makes 3 x 3
// = 9 seconds of simulated time, and in another language 3.
const ScreenCase PresetsCase{"Presets",
                             {{"title", &T::Title},
                              {"prompt", &T::Prompt},
                              {"tablet", &T::TabletHome},
                              {"treehouse", &T::Treehouse, 3},
                              {"treehouse_tablet", &T::TreehouseTablet},
                              {"presets_save", &T::PresetsSave},
                              {"presets_name", &T::PresetsName},
                              {"presets_load", &T::PresetsLoad},
                              {"presets_parts", &T::PresetsParts},
                              {"presets_prompt", &T::PresetsPrompt},
                              {"rule_book_pieces", &T::RuleBookPieces}}};
const ScreenCase PartyCase{
    "Party", {{"party_placing", &T::PartyPlacing}, {"party_run", &T::PartyRun}, {"party_graph", &T::PartyGraph}}};
const ScreenCase ChallengeCase{"Challenge",
                               {{"challenge_ready", &T::ChallengeReady},
                                {"challenge_countdown", &T::ChallengeCountdown},
                                {"challenge_board", &T::ChallengeBoard}}};

/// The cases with the most text, once in each language beside English.
std::vector<ScreenCase> InEveryLanguage() {
    std::vector<ScreenCase> cases;
    for (const GameLanguage& language : GameLanguages()) {
        // Taken by value, because the elements of a braced list are const and the named cases have
        // to keep their empty language. Each language adds four cases, so ten languages would make
        // forty.
        for (ScreenCase screen : {TitleCase, PresetsCase, PartyCase, ChallengeCase}) {
            screen.language = language.name;
            cases.push_back(std::move(screen));
        }
    }
    return cases;
}

// The values after a method are the settling time, `roomCut` and `developers`, in that order. The
// doors therefore get 3 seconds and may have signs cut at the edge, while the savefile viewer
// passes 0 and false to reach the last one, which spares it the check for small text.
INSTANTIATE_TEST_SUITE_P(Screens, ScreensAtSizesTest,
                         testing::Values(TitleCase,
                                         ScreenCase{"Treehouse",
                                                    {{"title", &T::TitleWithHats},
                                                     {"prompt", &T::Prompt},
                                                     {"tablet", &T::TabletHome},
                                                     {"treehouse", &T::Treehouse, 3},
                                                     {"treehouse_tablet", &T::TreehouseTablet},
                                                     {"treehouse_tablet_modifiers", &T::TreehouseTabletModifiers},
                                                     {"treehouse_horse", &T::PickTheHorse, 3},
                                                     {"treehouse_doors", &T::AtTheDoors, 3, true},
                                                     {"treehouse_mode_button", &T::AtTheModeButton, 3, true},
                                                     {"treehouse_couch", &T::AtTheCouch, 3, true},
                                                     {"treehouse_wardrobe", &T::Wardrobe, 3, true},
                                                     {"treehouse_computer", &T::AtTheComputer, 3, true},
                                                     {"treehouse_computer_screen", &T::ComputerScreen}}},
                                         PresetsCase, PartyCase,
                                         ScreenCase{"Farm",
                                                    {{"farm_pick", &T::FarmPick},
                                                     {"farm_placing", &T::Placing},
                                                     {"farm_run", &T::Run, 1},
                                                     {"farm_graph", &T::Graph},
                                                     {"farm_end", &T::MatchEnd}}},
                                         ScreenCase{"FarmUnlock",
                                                    {{"farm_unlock_pick", &T::FarmWithAnUnlockPick},
                                                     {"farm_unlock_placing", &T::Placing},
                                                     {"farm_unlock_run", &T::Run, 1},
                                                     {"farm_unlock_box", &T::UnlockBox, 1}}},
                                         ScreenCase{"Rooftops",
                                                    {{"rooftops_pick", &T::RooftopsPick},
                                                     {"rooftops_placing", &T::Placing},
                                                     {"rooftops_run", &T::Run, 1},
                                                     {"rooftops_pause", &T::LevelPause},
                                                     {"rooftops_resumed", &T::LevelUnpause},
                                                     {"rooftops_graph", &T::Graph},
                                                     {"rooftops_end", &T::MatchEnd}}},
                                         ScreenCase{"BlankLevel",
                                                    {{"blank_level_pick", &T::BlankLevelPick},
                                                     {"blank_level_placing", &T::Placing},
                                                     {"blank_level_run", &T::Run, 1},
                                                     {"blank_level_graph", &T::Graph},
                                                     {"blank_level_end", &T::MatchEnd}}},
                                         ScreenCase{"PartyLives", {{"party_lives", &T::PartyLives}}},
                                         ScreenCase{"FreePlay",
                                                    {{"book_page", &T::FreePlayBook},
                                                     {"book_later_page", &T::FreePlayBookLaterPage},
                                                     {"tablet_pause_home", &T::FreePlayPause},
                                                     {"tablet_in_game_mods", &T::InGameModifiers}}},
                                         ScreenCase{"SavefileViewer",
                                                    {{"savefile_viewer", &T::SavefileViewer, 0, false, true}}},
                                         ChallengeCase),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// A suite of its own, so that the translated cases can be run or left out by the prefix Languages.
INSTANTIATE_TEST_SUITE_P(Languages, ScreensAtSizesTest, testing::ValuesIn(InEveryLanguage()),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             // A case's name comes back once for each language, so the language is
                             // added to keep the test names unique. Plain() takes out the spaces
                             // and signs that GoogleTest does not accept there.
                             return std::string(info.param.name) + "_" + Plain(info.param.language);
                         });

}  // namespace
}  // namespace brambleton
