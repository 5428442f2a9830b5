#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "engine/anim/spline_follower.h"
#include "engine/audio/sound_recorder.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/piece_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/xml/xml_document.h"
#include "game/cursors/pickable_block.h"
#include "game/match/challenge/challenge_control.h"
#include "game/pieces/catalogue/placeable_metadata.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/pieces/placeable.h"
#include "game/pieces/platforms/blocks/crumbling_block.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/scenery/ice/falling_ice.h"
#include "game/scenery/lights/light_cell.h"
#include "game/scenery/lights/light_grid.h"
#include "game/scenery/movers/space_station_door.h"
#include "game/scenery/props/scrap_dropper.h"
#include "game/scenery/raft/kraken_trigger.h"
#include "game/scenery/raft/raft_day_night_cycle.h"
#include "game/scenery/rides/dumb_waiter.h"
#include "game/stage/background/cloud_scroller.h"
#include "game/stage/background/dynamic_cloud.h"
#include "game/stage/decoration/grass_animator.h"
#include "game/stage/level.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

using testing::IsEmpty;

/// Where to be on the ground to take off, and until where to hold the jump.
struct Leap {
    float from, to;
};

/// The built-in levels, played in free play, where a player can both build and run.
class LevelsTest : public MatchTest {
protected:
    void StartBuilding(const std::string& scene) {
        StartMatch(GameMode::FREEPLAY, 1, scene);
        ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
        RunSeconds(1);
    }

    static void ExpectAllThatAMatchNeeds(const Level& level) {
        EXPECT_GT(level.ComputedTotalArea(), 0);
        EXPECT_GT(level.MaxDensity, 0);
        EXPECT_EQ(level.SpectatorStart.size(), 4);
        EXPECT_EQ(level.SpectatorGoal.size(), 4);
        EXPECT_FALSE(level.UnlockSpawnLocations.empty());
        ASSERT_TRUE(level.Goal && level.StartPoint && level.StartPoint2 && level.CursorSpawnPoint);
        for (const Object* place : {level.StartPoint.Get(), level.Goal.Get(), level.CursorSpawnPoint.Get()}) {
            EXPECT_TRUE(level.GetCameraBounds().Contains(place->Position())) << place->Path();
            EXPECT_TRUE(level.GetCursorBounds().Contains(place->Position())) << place->Path();
        }
        EXPECT_GT(level.StartPoint->Position().y, level.MinimumCharacterPosition);
    }

    /// As if the player had taken a piece from the book and put it down with the cursor.
    void PutPiece(int number, const std::string& name, Vec2 cell, Ref<Placeable>* put = nullptr) {
        CursorOf(number).KeepPiece = false;
        const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
        GameEventManager::SendEvent(
            PickBlockEvent{number, catalogue.GetPickableByIndex(catalogue.GetIndexForPlaceable(name))});
        ASSERT_TRUE(WaitUntil([&] { return CursorOf(number).Piece() != nullptr; }));
        const Ref<Placeable> piece = CursorOf(number).Piece();
        MoveCursorTo(number, cell);
        RunFrames(2);
        Press(number, AcceptButton);
        ASSERT_TRUE(WaitUntil([&] { return piece->Placed() && !piece->PickedUp(); }, 1))
            << name << " at " << cell.x << " " << cell.y;
        if (put) *put = piece;
    }

    void PutPlank(int number, Vec2 cell) { PutPiece(number, "Plank", cell); }

    /// The level's clouds drift east, and are put back west where the camera, which never shows more than its bounds,
    /// cannot see them at their depth (the camera stands 250 units in front of the level).
    static void ExpectCloudsToDriftOutOfSight(const Level& level) {
        const Ref<CloudScroller> scroller = Scene::Find<CloudScroller>();
        ASSERT_TRUE(scroller);
        std::vector<std::pair<Ref<Object>, float>> clouds;
        for (const Ref<Object>& cloud : scroller->cloudHolder->Children())
            clouds.emplace_back(cloud, cloud->Position().x);
        ASSERT_GE(clouds.size(), 4u);

        const Bounds camera = level.GetCameraBounds();
        for (const char* end : {"West", "East"}) {
            const float depth = scroller->cloudHolder->Position().z;
            const float seen = camera.size.x / 2 * (250 + depth) / 250;
            const float x = scroller->GetObject().FindChild(end)->Position().x;
            EXPECT_GT(std::abs(x - camera.center.x), seen + 6) << end << " is in sight";
        }
        RunSeconds(2);
        for (const auto& [cloud, x] : clouds) {
            EXPECT_GT(cloud->Position().x - x, 0.4f) << cloud->Path();
            EXPECT_LT(cloud->Position().x - x, 1.6f) << cloud->Path();
        }
    }

    /// Picks a level piece up where the cursor finds it and puts it down elsewhere.
    void MoveWall(const Placeable& wall, Vec2 from, Vec2 to) {
        MoveCursorTo(1, from);
        RunFrames(2);
        Press(1, AcceptButton);
        ASSERT_TRUE(WaitUntil([&] { return CursorOf(1).Piece() == &wall; }, 1));
        MoveCursorTo(1, to);
        RunFrames(2);
        Press(1, AcceptButton);
        ASSERT_TRUE(WaitUntil([&] { return !CursorOf(1).Piece() && !wall.PickedUp(); }, 1));
    }

    /// In free play, holding Back swaps the cursor for the character and back.
    void SwitchTo(int number, bool running) {
        const auto switched = [=] { return running ? CharacterOf(number).Enabled() : CursorOf(number).Enabled(); };
        HoldUntil(number, BackButton, switched);
        ASSERT_TRUE(WaitUntil(switched));
        RunFrames(3);
    }

    /// Runs right, jumping over each leap, until the goal or a death. Whether it got there.
    bool Cross(int number, std::span<const Leap> leaps, bool sprint = false) {
        if (sprint) PadOf(number).Hold(SprintButton);
        SteerUntil(number, {1, 0}, [&] {
            const Character& character = CharacterOf(number);
            if (character.succeeding || character.Success() || character.Dying() || character.Dead()) return true;
            const float x = character.GetObject().Position().x;
            bool jump = false;
            for (const Leap& leap : leaps) jump |= x >= leap.from && x <= leap.to;
            if (!jump)
                PadOf(number).Release(AcceptButton);
            else
                PadOf(number).Hold(AcceptButton);
            return false;
        });
        PadOf(number).Release(AcceptButton);
        PadOf(number).Release(SprintButton);
        return CharacterOf(number).succeeding || CharacterOf(number).Success();
    }
};

TEST_F(LevelsTest, TheBlankPageHasItsSixMovablePiecesAndIsCrossedOnceBridged) {
    StartBuilding("BlankLevel");
    const Level& level = *Scene::Find<Level>();
    EXPECT_EQ(level.thisLevelis, LevelName::BLANKLEVEL);
    ExpectAllThatAMatchNeeds(level);
    ExpectCloudsToDriftOutOfSight(level);

    for (const char* name : {"Ceiling", "DeathPit", "GoalBlock", "LeftWall", "RightWall", "StartPlank"}) {
        const Ref<Object> piece = Scene::FindPath(name);
        ASSERT_TRUE(piece) << name;
        EXPECT_TRUE(piece->Find<Placeable>()) << name;
        EXPECT_TRUE(piece->Find<PlaceableMetadata>()->isLevelGeometry) << name;
    }
    std::set<std::string> paths;
    for (const Ref<Placeable>& piece : Scene::FindAll<Placeable>()) {
        EXPECT_TRUE(paths.insert(QuickSaver::GetHierarchyPath(piece->GetObject(), true)).second)
            << QuickSaver::GetHierarchyPath(piece->GetObject(), true) << " is not the only piece on its path";
    }

    // The markers lie on the inner faces of the box, around both ends of the way.
    const Bounds marked = level.GetBlankLevelBounds();
    EXPECT_EQ(marked.size.x, 31);
    EXPECT_EQ(marked.size.y, 24);
    EXPECT_TRUE(marked.Contains(level.StartPoint->Position()));
    EXPECT_TRUE(marked.Contains(level.Goal->Position()));
    EXPECT_EQ(level.ComputedTotalArea(), 31 * 24);
    Screenshot("blank_level_building");

    // Left as it is, the page only leads into the pit.
    SwitchTo(1, true);
    EXPECT_FALSE(Cross(1, {}));
    ASSERT_TRUE(WaitUntil([] { return CharacterOf(1).Enabled() && !CharacterOf(1).Dead(); }, 10));

    SwitchTo(1, false);
    for (float x = -9; x <= 9; x += 3) PutPlank(1, {x, 0});
    SwitchTo(1, true);
    Screenshot("blank_level_bridged");
    EXPECT_TRUE(Cross(1, {}));
}

TEST_F(LevelsTest, AMovedWallOfThePageWidensItsBoxAndIsSavedByItsPath) {
    StartBuilding("BlankLevel");
    const Level& level = *Scene::Find<Level>();
    const Ref<Placeable> wall = Scene::FindPath("RightWall")->Find<Placeable>();
    MoveWall(*wall, {16, 4}, {19, 4});
    EXPECT_EQ(level.GetBlankLevelBounds().size.x, 34);

    QuickSaver& saver = *Match().Find<QuickSaver>();
    const std::string saved = GetXmlString(*saver.GetCurrentXmlSnapshot(false));
    EXPECT_NE(saved.find(R"(path="RightWall")"), std::string::npos) << saved;

    MoveWall(*wall, {19, 4}, {16, 4});
    EXPECT_EQ(level.GetBlankLevelBounds().size.x, 31);
    ASSERT_TRUE(saver.LoadXmlSnapshotFromString(saved));
    RunFrames(2);
    EXPECT_EQ(wall->GetObject().Position().x, 19);
    EXPECT_EQ(level.GetBlankLevelBounds().size.x, 34);
}

TEST_F(LevelsTest, OutsideFreePlayThePageHoldsTheCameraToItsBoxAndSaysWhatItIsFor) {
    StartMatch(GameMode::CREATIVE, 1, "BlankLevel");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    RunSeconds(1);
    const Level& level = *Scene::Find<Level>();
    const Bounds camera = level.GetCameraBounds();
    EXPECT_EQ(camera.size.x, 41);
    EXPECT_EQ(camera.size.y, 34);
    EXPECT_EQ(camera.center, level.GetBlankLevelBounds().center);
    EXPECT_TRUE(Scene::FindPath("Hint")->Find<Label>()->IsActiveAndEnabled());
    Screenshot("blank_level_creative");
}

/// Where a part of a picture or a text shows on the screen, if it shows at all.
std::optional<Rect> OnScreen(const Graphic& graphic, const Rect& local) {
    float alpha = graphic.color.a;
    for (const Object* object = &graphic.GetObject(); object; object = object->Parent().Get()) {
        if (const Ref<CanvasGroup> group = object->Find<CanvasGroup>(); group && group->IsActiveAndEnabled())
            alpha *= group->alpha;
    }
    const Ref<Canvas> canvas = graphic.GetCanvas();
    const Camera* camera = canvas ? canvas->ViewingCamera() : nullptr;
    if (!canvas) {
        for (const Camera* viewer : Camera::AllEnabled()) {
            if (graphic.IsShownTo(*viewer)) camera = viewer;
        }
    }
    if (!camera || alpha < 0.05f || !graphic.IsActiveAndEnabled()) return std::nullopt;
    const Object& object = graphic.GetObject();
    const Vec2 a = Vec2(camera->WorldToScreen(object.LocalToWorld(Vec3(local.min, 0))));
    const Vec2 b = Vec2(camera->WorldToScreen(object.LocalToWorld(Vec3(local.max, 0))));
    return Rect{glm::min(a, b), glm::max(a, b)};
}

std::optional<Rect> TextOnScreen(const Label& label) {
    const std::optional<Rect> bounds = label.LocalBounds();
    if (!bounds || label.Text().empty()) return std::nullopt;
    // The bounds leave half an em around the glyphs.
    const float room = label.ShownFontSize() / 2;
    return OnScreen(label, {bounds->min + room, bounds->max - room});
}

/// The texts and the screen's plates that the page's word on what it is for runs into.
std::vector<std::string> WhatCoversThePagesWord() {
    const Label& hint = *Scene::FindPath("Hint")->Find<Label>();
    const std::optional<Rect> shown = TextOnScreen(hint);
    if (!shown) return {"the page's word is not shown"};
    std::vector<std::string> over;
    for (const Ref<Label>& label : Scene::FindAll<Label>()) {
        const std::optional<Rect> text = label.Get() == &hint ? std::nullopt : TextOnScreen(*label);
        if (text && text->Overlaps(*shown)) over.push_back(label->GetObject().Path() + " \"" + label->Text() + "\"");
    }
    for (const Ref<UiImage>& image : Scene::FindAll<UiImage>()) {
        const Ref<Canvas> canvas = image->GetCanvas();
        if (!canvas || canvas->space != Canvas::Space::Screen) continue;
        const std::optional<Rect> plate = OnScreen(*image, image->GetRect().LocalRect());
        if (plate && plate->Overlaps(*shown)) over.push_back(image->GetObject().Path());
    }
    return over;
}

TEST_F(LevelsTest, TheChallengesPromptsAndClockLeaveThePagesWordReadable) {
    StartMatch(GameMode::CHALLENGE, 1, "BlankLevel");
    auto& challenge = Match<ChallengeControl>();
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    ASSERT_TRUE(WaitUntil([&] { return !challenge.WaitingForCharacters() && CharacterOf(1).Waiting; }));
    RunSeconds(0.5);
    EXPECT_THAT(WhatCoversThePagesWord(), IsEmpty()) << "while the start waits";
    Screenshot("blank_level_challenge_ready");

    Press(1, AcceptButton);
    ASSERT_TRUE(WaitUntil([&] { return challenge.RunStarted(); }, 5));
    RunSeconds(1);
    EXPECT_THAT(WhatCoversThePagesWord(), IsEmpty()) << "while the clock runs";
    Screenshot("blank_level_challenge_running");
}

TEST_F(LevelsTest, TheRooftopsNeedAPlankOverTheStreet) {
    StartBuilding("Rooftops");
    const Level& level = *Scene::Find<Level>();
    EXPECT_EQ(level.thisLevelis, LevelName::ROOFTOPS);
    ExpectAllThatAMatchNeeds(level);
    ExpectCloudsToDriftOutOfSight(level);

    // Over the bakery's chimney, the alley, the tailor's chimney and then the street, by way of a plank in the middle.
    static constexpr Leap leaps[] = {{-21.6f, -18.5f}, {-13.4f, -10}, {-4.8f, -1.8f}, {2.6f, 6}, {10.6f, 14}};

    SwitchTo(1, true);
    RunSeconds(0.5);
    Screenshot("rooftops_start");
    EXPECT_FALSE(Cross(1, leaps, true)) << "not even at a sprint";
    EXPECT_GT(CharacterOf(1).GetObject().Position().x, 3.5f) << "only the street is too wide";
    ASSERT_TRUE(WaitUntil([] { return CharacterOf(1).Enabled() && !CharacterOf(1).Dead(); }, 10));

    SwitchTo(1, false);
    PutPlank(1, {10, 1});
    SwitchTo(1, true);
    EXPECT_TRUE(Cross(1, leaps));
    Screenshot("rooftops_at_the_goal");
}

/// A level's sound areas are felt by characters alone: a piece carried through one and put down in it finds
/// nothing there in its way.
class SoundAreaTest : public LevelsTest, public testing::WithParamInterface<std::pair<const char*, Vec2>> {};

TEST_P(SoundAreaTest, APieceIsPutDownInsideTheArea) {
    const auto& [scene, cell] = GetParam();
    StartBuilding(scene);
    PutPlank(1, cell);
}

INSTANTIATE_TEST_SUITE_P(Levels, SoundAreaTest,
                         testing::Values(std::pair{"RicketyHouse", Vec2(-8, 3)}, std::pair{"Waterfall", Vec2(0, 2)},
                                         std::pair{"JungleTemple", Vec2(-2, 2)}),
                         [](const auto& info) { return std::string(info.param.first); });

/// How a player runs a level in a challenge, where nothing is built.
struct ChallengeRoute {
    const char* scene;
    std::vector<Leap> leaps;  ///< Taken in the order met; `from` is the end reached first.
    float direction = 1;      ///< Which way from the start: -1 runs left.
};

void PrintTo(const ChallengeRoute& route, std::ostream* out) {
    *out << route.scene;
}

const ChallengeRoute ChallengeRoutes[] = {
    // Over the lift's shaft, the wardrobe, the rotten boards, the clock and the broken back steps.
    {"RicketyHouse", {{-22.6f, -21.4f}, {-15.2f, -13.4f}, {-6.3f, -3.5f}, {2.2f, 3.4f}, {8.6f, 11.5f}}},
    // Over the top of the falls: onto the log, the boulder, the lip of the falls and the far ledge, down to the bank
    // and up the far cliff.
    {"Waterfall", {{-19.7f, -18}, {-12.5f, -11.6f}, {-6.5f, -5.6f}, {1.5f, 2.4f}, {7.5f, 10.5f}, {12.8f, 14.3f}}},
    // A challenge's first run starts on the east side: over the soft sand and up the pyramid's steps.
    {"Pyramid", {{21.9f, 19.5f}, {15.3f, 13}, {11.3f, 9}, {7.3f, 5}}, -1},
    // Over the ravine, down the temple's corridor and over its sunken tile, and up to the far door.
    {"JungleTemple", {{-17.6f, -15}, {4.6f, 5.3f}, {18.8f, 20.2f}}},
    // Onto the hay and over the ditch and the creek.
    {"Farm", {{-10.3f, -6.5f}, {1.5f, 4}, {5.7f, 9.5f}}},
    // Over two chimneys and the alley, and by the scaffolding over the street.
    {"Rooftops", {{-21.6f, -18.5f}, {-13.4f, -10}, {-4.8f, -1.8f}, {2.6f, 6}, {10.9f, 14}}},
    // Onto the old pillar, up the watchtower and down off it, and up the east cliff.
    {"CrumblingBridge", {{-13.2f, -9}, {3.6f, 6.6f}, {7.8f, 11}, {18.8f, 21.5f}}},
    // Onto the ticket booth, up to the girder, off its end onto the carousel, and over to the way out.
    {"RollerCoaster", {{-20.6f, -16}, {-12.2f, -7}, {2.4f, 5}, {13.8f, 17}}},
    // Over the first plinth, onto the bench, up onto the statue's plinth, and across to the last.
    {"PictureFrame", {{-14, -11.5f}, {-6.2f, -4.5f}, {-2, 2.5f}, {4.4f, 9.5f}}},
    // Over the first gap onto the middle berg, up onto the ice ledge and off its end, up the step and over the last.
    {"Iceberg", {{-21.2f, -16.5f}, {-7.2f, -3.5f}, {8.4f, 11.5f}, {15, 18.5f}}},
    // Up onto deck A, down onto deck B, up onto deck C, over to deck D and down onto the goal deck, under the grid.
    {"TronLevel", {{-22.7f, -19.5f}, {-10.7f, -8}, {1.5f, 4}, {12.4f, 15.5f}, {21.3f, 23}}},
    // Up onto rock A, down onto the raft, up onto rock B, down onto the palm island and over to the goal island.
    {"Raft", {{-22.7f, -19.5f}, {-12.7f, -10}, {0.3f, 3}, {11.3f, 14}, {21.3f, 23.5f}}},
    // Over the first gap into the heavy room, whose button opens the door ahead, and over the second gap.
    {"SpaceStation", {{-19.2f, -15}, {7.5f, 11}}},
    // Over the first pit, up onto the upper deck, over the fall of sludge and over the second pit.
    {"WaterTower", {{-21.2f, -17.5f}, {-15.4f, -12}, {-3.6f, -0.5f}, {4.2f, 8.5f}}},
    // Over the ditch onto the mill's hill and its foot, off it over the mill race, onto the haystack and up the knoll,
    // into the wind.
    {"WindMill", {{-14, -10.5f}, {-5.8f, -3.6f}, {-0.2f, 3}, {10.8f, 12.6f}, {17.6f, 19.6f}}},
    // From rock to rock under the black hole.
    {"SpaceLevel", {{-15.4f, -10.5f}, {-4.6f, -1}, {7.4f, 10}}},
    // Over the sludge, onto the barrels, and along the lab floor through the barrier when it is off.
    {"NuclearPlant", {{-10.6f, -7}, {0, 1.4f}}},
    // Over the gap onto the dance floor, onto the speaker and the desk, and off the desk onto the stage.
    {"DanceParty", {{-13.4f, -11.5f}, {-5.5f, -3.6f}, {2.8f, 4.3f}, {7, 8}}},
    // Up onto the pier, over the gaps between its decks, and down onto the east beach.
    {"Pier", {{-20.6f, -18.5f}, {-8.6f, -6.5f}, {4.4f, 6.5f}, {17.4f, 18.5f}}},
    // Up onto the first hanging sign and from sign to sign over the trench, down to the east platform.
    {"Metro", {{-18.8f, -16.5f}, {-12.4f, -10}, {-5.4f, -3}, {1.6f, 4}, {8.6f, 11}, {14.6f, 16.5f}}},
    // Onto the low stone and the rock raft, up onto the island, then from stone to stone to the east ledge.
    {"Volcano", {{-20.6f, -20}, {-15.6f, -15}, {-10.6f, -10}, {2, 4.5f}, {8.3f, 10.5f}, {14.3f, 16.5f}}},
    // Over the belt onto the press floor, up onto the catwalk and off its end onto the gantry, over its saw, onto the
    // risen vat, over to the east floor and over the scrap chute.
    {"MetalPlant",
     {{-19.8f, -15}, {-12.5f, -9.5f}, {-1.2f, 4}, {6.4f, 7.4f}, {10.9f, 12.8f}, {17.6f, 20.5f}, {33.8f, 37}}},
    // Over the orchestra pit and the piano, over the button and into the dumb waiter, which lifts the runner to the
    // balcony; off its end onto the landing.
    {"Ballroom", {{-21, -16}, {-10.4f, -8}, {17.6f, 21}}},
};

/// Whether the treehouse has a door to the level that opens in a challenge.
bool OfferedInAChallenge(const LevelEntry& level) {
    return level.door &&
           (level.modes.empty() || std::ranges::find(level.modes, GameMode::CHALLENGE) != level.modes.end());
}

TEST_F(LevelsTest, EveryLevelThatADoorOffersInAChallengeHasARoute) {
    int offered = 0;
    for (const LevelEntry& level : BuiltInLevels()) {
        if (!OfferedInAChallenge(level)) continue;
        ++offered;
        EXPECT_TRUE(std::ranges::any_of(ChallengeRoutes,
                                        [&](const ChallengeRoute& route) { return route.scene == level.scene; }))
            << level.scene << " is offered in a challenge, and no route shows that it can be won there";
    }
    EXPECT_GE(offered, 2);
}

class ChallengeRouteTest : public LevelsTest, public testing::WithParamInterface<ChallengeRoute> {
protected:
    static ChallengeControl& Challenge() { return Match<ChallengeControl>(); }

    /// Runs that way, holding the jump over each leap while it rises or stands, until the flag or a death.
    bool Run(std::span<const Leap> leaps, float direction) {
        SteerUntil(1, {direction, 0}, [&] {
            const Character& character = CharacterOf(1);
            if (character.succeeding || character.Success() || character.Dying() || character.Dead()) return true;
            const float x = character.GetObject().Position().x;
            const bool jump = std::ranges::any_of(leaps, [x](const Leap& leap) {
                return x >= std::min(leap.from, leap.to) && x <= std::max(leap.from, leap.to);
            });
            if (jump) {
                PadOf(1).Hold(AcceptButton);
            } else {
                PadOf(1).Release(AcceptButton);
            }
            return false;
        });
        PadOf(1).Release(AcceptButton);
        return CharacterOf(1).succeeding || CharacterOf(1).Success();
    }
};

TEST_P(ChallengeRouteTest, IsRunFromTheStartToTheFlagWithNoPiecePlaced) {
    const ChallengeRoute& route = GetParam();
    StartMatch(GameMode::CHALLENGE, 1, route.scene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    ASSERT_TRUE(WaitUntil([] {
        return !Challenge().WaitingForCharacters() && !Challenge().RunStarted() && CharacterOf(1).Enabled() &&
               CharacterOf(1).Waiting;
    }));
    EXPECT_TRUE(std::ranges::none_of(Scene::FindAll<Placeable>(), [](const Ref<Placeable>& piece) {
        return piece->Placed() && !piece->FindInParents<PlaceableMetadata>()->isLevelGeometry;
    })) << "a challenge starts with the level as it was made";
    Press(1, AcceptButton);
    ASSERT_TRUE(WaitUntil([] { return Challenge().RunStarted(); }, 5));

    const bool crossed = Run(route.leaps, route.direction);
    Screenshot(std::string("challenge_route_") + route.scene);
    ASSERT_TRUE(crossed) << "fell at x " << CharacterOf(1).GetObject().Position().x;
    EXPECT_TRUE(WaitUntil([] { return CharacterOf(1).Success(); }, 3));
}

INSTANTIATE_TEST_SUITE_P(OfferedLevels, ChallengeRouteTest, testing::ValuesIn(ChallengeRoutes),
                         [](const testing::TestParamInfo<ChallengeRoute>& info) { return info.param.scene; });

TEST_F(LevelsTest, TheFarmHasGrassAndDriftingCloudsThatAPlacedCloudJoins) {
    StartBuilding("Farm");
    const Level& level = *Scene::Find<Level>();
    ExpectCloudsToDriftOutOfSight(level);
    EXPECT_GE(Scene::FindAll<GrassAnimator>().size(), 3u);

    Ref<Placeable> piece;
    PutPiece(1, "Cloud", {-14, 8}, &piece);
    const Object* cloud = &piece->GetObject();
    ASSERT_TRUE(cloud->Find<DynamicCloud>());
    const Vec3 placed = cloud->Position();
    RunSeconds(2);
    EXPECT_GT(cloud->Position().x, placed.x + 0.4f);
    EXPECT_EQ(cloud->Position().y, placed.y);
    EXPECT_EQ(cloud->Position().z, placed.z);
    Screenshot("farm_building");
}

TEST_F(LevelsTest, TheCoastersTrainRunsRoundItsTrackWithItsCarsInARow) {
    StartBuilding("RollerCoaster");
    const Ref<Object> coaster = Scene::FindPath("Coaster");
    ASSERT_TRUE(coaster);
    std::vector<Ref<SplineFollower>> cars;
    for (int car = 0; car < 4; ++car)
        cars.push_back(coaster->FindChild("Car" + std::to_string(car))->Find<SplineFollower>());
    const float from = cars[0]->Distance();
    const Vec2 at = cars[0]->GetObject().Position2D();
    RunSeconds(2);
    const float lap = coaster->Find<SplinePath>()->points.Length();
    EXPECT_NEAR(std::fmod(cars[0]->Distance() - from + lap, lap), 2 * 257.2f / 12, 1)
        << "the clip drives the first car";
    EXPECT_GT(glm::distance(cars[0]->GetObject().Position2D(), at), 5);
    for (int car = 1; car < 4; ++car) EXPECT_NEAR(cars[car]->Distance(), cars[0]->Distance() - 1.7f * car, 0.01f);
    Screenshot("rollercoaster_building");
}

TEST_F(LevelsTest, TheGalleryLetsARunnerOutOfOneSideOfItsFrameAndInAtTheOther) {
    StartBuilding("PictureFrame");
    SwitchTo(1, true);
    Character& runner = CharacterOf(1);
    // From the start, over the display case by the west side of the frame.
    SteerUntil(1, {-1, 0}, [&] {
        const float x = runner.GetObject().Position().x;
        if (x < -20.2f) PadOf(1).Hold(AcceptButton);
        return x > 0 || runner.Dying();
    });
    PadOf(1).Release(AcceptButton);
    EXPECT_FALSE(runner.Dying());
    EXPECT_GT(runner.GetObject().Position().x, 18) << "it came in by the east side";
    Screenshot("picture_frame_wrapped");
}

TEST_F(LevelsTest, TheBridgesClayPatchCrumblesUnderARunnerAndIsMendedForTheNextRun) {
    StartMatch(GameMode::CHALLENGE, 1, "CrumblingBridge");
    auto& challenge = Match<ChallengeControl>();
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    ASSERT_TRUE(WaitUntil([&] { return !challenge.WaitingForCharacters() && CharacterOf(1).Waiting; }));
    Press(1, AcceptButton);
    ASSERT_TRUE(WaitUntil([&] { return challenge.RunStarted(); }, 5));
    const std::vector<Ref<CrumblingBlock>> patch = Scene::FindAll<CrumblingBlock>();
    ASSERT_EQ(patch.size(), 6u);
    std::vector<Vec3> placed;
    for (const Ref<CrumblingBlock>& block : patch) placed.push_back(block->GetObject().Position());

    CharacterOf(1).PositionCharacter({11.5f, 1.5f, 0}, false);
    RunSeconds(0.5);
    // Back and forth along the patch, never off its ends, until it gives way.
    ASSERT_TRUE(WaitUntil([&] { return CharacterOf(1).OnGround(); }, 2));
    for (int lap = 0; lap < 8 && std::ranges::none_of(patch, &CrumblingBlock::Falling); ++lap) {
        const float way = lap % 2 == 0 ? 1.0f : -1.0f;
        SteerUntil(1, {way, 0}, [&] {
            const float x = CharacterOf(1).GetObject().Position().x;
            return (way > 0 ? x > 17.6f : x < 15.4f) || CharacterOf(1).Dying();
        });
        RunSeconds(0.6);
    }
    EXPECT_TRUE(std::ranges::any_of(patch, &CrumblingBlock::Falling)) << "the clay gives way under a runner";
    Screenshot("crumbling_bridge_patch_given_way");

    // The runner gives up and tries again, and finds the patch mended.
    HoldUntil(1, BackButton, [] { return CharacterOf(1).Dying() || CharacterOf(1).Dead(); });
    ASSERT_TRUE(
        WaitUntil([] { return CharacterOf(1).Enabled() && !CharacterOf(1).Dead() && !CharacterOf(1).Dying(); }, 10));
    RunSeconds(0.5);
    for (size_t i = 0; i < patch.size(); ++i) {
        EXPECT_FALSE(patch[i]->Falling()) << i;
        EXPECT_EQ(patch[i]->GetObject().Position(), placed[i]) << i;
    }
}

TEST_F(LevelsTest, TheIcebergShedsIceOnTheRunnersUnderItsOverhang) {
    StartBuilding("Iceberg");
    const Level& level = *Scene::Find<Level>();
    ExpectAllThatAMatchNeeds(level);
    ExpectCloudsToDriftOutOfSight(level);
    Screenshot("iceberg_building");
    SwitchTo(1, true);
    Ref<FallingIce> ice;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const Ref<FallingIce>& each : Scene::FindAll<FallingIce>())
                if (each->Harmful()) ice = each;
            return ice != nullptr;
        },
        6));
    EXPECT_LT(ice->GetObject().Position().y, 16) << "it comes down from the overhang";
    Screenshot("iceberg_running");
}

TEST_F(LevelsTest, TheStationsButtonLetsARunnerThroughTheHeavyRoomsDoor) {
    StartBuilding("SpaceStation");
    ExpectAllThatAMatchNeeds(*Scene::Find<Level>());
    Screenshot("space_station_building");
    SwitchTo(1, true);
    const SpaceStationDoor& door = *Scene::Find<SpaceStationDoor>();
    EXPECT_FALSE(door.Open());
    CharacterOf(1).PositionCharacter({-6, 0.6f, 0}, false);
    ASSERT_TRUE(WaitUntil([&] { return door.Open() && !door.Moving(); }, 3));
    const Ref<Object> arrow = Scene::FindPath("Heavy Room/Arrows/A");
    EXPECT_TRUE(arrow->Find<Sprite>()->IsEnabled()) << "the room's arrows show while someone is in it";
    Screenshot("space_station_running");
}

TEST_F(LevelsTest, TheWaterTowersTankPoursItsSludgeOnTheLowerDeckWhileARunnerRuns) {
    StartBuilding("WaterTower");
    const Level& level = *Scene::Find<Level>();
    ExpectAllThatAMatchNeeds(level);
    ExpectCloudsToDriftOutOfSight(level);
    Screenshot("water_tower_building");
    SwitchTo(1, true);
    const Collider& fall = *Scene::FindPath("Tank/Waterfall")->Find<Collider>();
    ASSERT_TRUE(WaitUntil([&] { return fall.IsEnabled(); }, 10));
    // On the upper deck, by the spout, to see it pour.
    CharacterOf(1).PositionCharacter({-5, 6.6f, 0}, false);
    RunSeconds(0.8);
    EXPECT_TRUE(fall.IsEnabled());
    Screenshot("water_tower_running");
}

TEST_F(LevelsTest, TheCircuitsGridLightsATrailUnderARunner) {
    StartBuilding("TronLevel");
    const Level& level = *Scene::Find<Level>();
    ExpectAllThatAMatchNeeds(level);
    const LightGrid& grid = *Scene::Find<LightGrid>();
    Screenshot("tron_level_building");
    SwitchTo(1, true);
    Character& runner = CharacterOf(1);
    SteerUntil(1, {1, 0}, [&] {
        const float x = runner.GetObject().Position().x;
        if (x > -22.7f && x < -19.5f) {
            PadOf(1).Hold(AcceptButton);
        } else {
            PadOf(1).Release(AcceptButton);
        }
        return x > -12 || runner.Dying();
    });
    PadOf(1).Release(AcceptButton);
    int lit = 0;
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width(); ++x) lit += grid.Cell(x, y)->CellState == LightCell::State::LIT ? 1 : 0;
    }
    EXPECT_GT(lit, 8) << "a trail of light over the first gap";
    Screenshot("tron_level_running");
}

TEST_F(LevelsTest, TheWorksBeltGoesRoundItsRollersWithoutAJumpAndScrapTumblesDownTheChute) {
    StartBuilding("MetalPlant");
    ExpectAllThatAMatchNeeds(*Scene::Find<Level>());
    Screenshot("metal_plant_building");
    SwitchTo(1, true);
    CharacterOf(1).PositionCharacter({-10, 3, 0}, false);
    const Object& block = *Scene::FindPath("Belt/Block0");
    Vec2 least = block.Position2D();
    Vec2 most = least;
    float longestStep = 0;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        const Vec2 before = block.Position2D();
        RunFrames();
        longestStep = std::max(longestStep, glm::length(block.Position2D() - before));
        least = glm::min(least, block.Position2D());
        most = glm::max(most, block.Position2D());
    }
    EXPECT_NEAR(most.x - least.x, 4, 0.1f) << "along the top of the loop, over the gap";
    EXPECT_NEAR(most.y - least.y, 2.5f, 0.1f) << "and back beneath it";
    EXPECT_LT(longestStep, 0.2f) << "it never jumps back to the start";

    const auto scrap = [] { return Scene::FindAll<ScrapDropper>().size(); };
    ASSERT_TRUE(WaitUntil([&] { return scrap() > 0; }, 6)) << "the hopper lets scrap go";
    const Ref<ScrapDropper> lump = Scene::FindAll<ScrapDropper>().front();
    CharacterOf(1).PositionCharacter({32, 2, 0}, false);
    ASSERT_TRUE(WaitUntil([&] { return lump->GetObject().Position().y < 3; }, 6));
    EXPECT_NEAR(lump->GetObject().Position().x, 37.5f, 0.01f) << "down the chute";
    Screenshot("metal_plant_running");
    ASSERT_TRUE(WaitUntil([&] { return !lump; }, 3)) << "the chute's bottom takes the scrap away";
}

TEST_F(LevelsTest, TheBallroomsButtonSendsTheDumbWaiterUpToTheBalconyWithItsRider) {
    StartBuilding("Ballroom");
    ExpectAllThatAMatchNeeds(*Scene::Find<Level>());
    Screenshot("ballroom_building");
    SwitchTo(1, true);
    const DumbWaiter& waiter = *Scene::Find<DumbWaiter>();
    const Object& cage = *Scene::FindPath("DumbWaiter/Cage");
    Character& rider = CharacterOf(1);
    RunSeconds(0.5);
    rider.PositionCharacter({3, 0.6f, 0}, false);
    ASSERT_TRUE(WaitUntil([&] { return waiter.Moving(); }, 2)) << "the button sends it";
    rider.PositionCharacter({5.8f, 0.6f, 0}, false);
    ASSERT_TRUE(WaitUntil([&] { return cage.Position().y > 7.4f; }, 5)) << "up to the balcony";
    EXPECT_NEAR(rider.GetObject().Position().y - cage.Position().y, 0.4f, 0.5f) << "with its rider aboard";
    Screenshot("ballroom_running");
    ASSERT_TRUE(WaitUntil([&] { return !waiter.Moving(); }, 8));
    EXPECT_LT(cage.LocalPosition().y, 0.01f) << "and back down";
}

TEST_F(LevelsTest, TheRaftIsBuiltByDayWithItsBellOutOfSightAndItsCloudsDrifting) {
    StartBuilding("Raft");
    const Level& level = *Scene::Find<Level>();
    ExpectAllThatAMatchNeeds(level);
    ExpectCloudsToDriftOutOfSight(level);
    EXPECT_EQ(RaftDayNightCycle::instance()->dayNightProgress, 0);
    const KrakenTrigger& bell = *Scene::Find<KrakenTrigger>();
    EXPECT_FALSE(bell.Active());
    EXPECT_EQ(bell.GetObject().Position(), bell.HiddenPosition());
    Screenshot("raft_building");
    SoundRecorder sounds;
    SwitchTo(1, true);
    RunSeconds(2);
    Screenshot("raft_running");
    EXPECT_GE(sounds.TimesPosted("SFX_Level_Waves_Lap"), 1) << "the sea laps as its waves come round";
}

}  // namespace
}  // namespace brambleton
