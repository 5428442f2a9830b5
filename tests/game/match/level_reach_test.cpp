/*
 * Finds out by search whether a level's goal can be reached with the jumps the character really
 * makes. The fixture starts a challenge, builds a rig of plain blocks high above the level, and
 * records jumps, drops and wall jumps there step by step. Those flights and the size of the body
 * make up the Reach, with which LevelReach then searches from a start point. A run has to have
 * begun before anything is measured, and the rig's blocks are switched off again by the time the
 * search begins.
 */
#include "support/level_reach.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <pugixml.hpp>

#include <filesystem>

#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "engine/system/os/build_info.h"
#include "game/character/movement/character_raycaster.h"
#include "game/match/challenge/challenge_control.h"
#include "game/pieces/collision/check_colliding_player.h"
#include "game/scenery/starts/level_start_info.h"
#include "game/stage/level.h"
#include "game/stage/screen_wrapping.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

/// A row of the levels table that has a scene to load.
struct LevelToCheck {
    std::string scene;
    bool challenge = false;  ///< Offered in challenges, where nobody builds, so it has to be won as it stands.
};

// GoogleTest finds this through the type's namespace and uses it to show the parameter; without it
// a failing case would be described by its raw bytes.
void PrintTo(const LevelToCheck& level, std::ostream* out) {
    *out << level.scene;
}

/// Read from the files themselves, since the tests are listed before the game can load anything.
std::vector<LevelToCheck> LevelsWithScenes() {
    const std::filesystem::path assets = BuildInfo::SourceFolder() / "assets";
    pugi::xml_document table;
    table.load_file((assets / "data/Levels.xml").c_str());
    std::vector<LevelToCheck> levels;
    for (const pugi::xml_node row : table.child("Levels").children("level")) {
        const std::string scene = row.attribute("scene").as_string();
        if (!std::filesystem::exists(assets / "scenes" / (scene + ".xml"))) continue;
        const std::string modes = row.attribute("modes").as_string();
        // An empty or absent modes attribute counts as offered everywhere, so such a row gets
        // challenge = true, as does a row that names CHALLENGE among others. A row that lists only
        // FREEPLAY gets false, and its goal need not be reachable.
        levels.push_back({scene, modes.empty() || modes.find("CHALLENGE") != std::string::npos});
    }
    return levels;
}

constexpr int Steps = 60;  ///< In a second.

/// Searches each level, as a challenge sets it out, with what the real character was just measured to do there.
class LevelReachTest : public MatchTest {
protected:
    static ChallengeControl& Challenge() { return Match<ChallengeControl>(); }
    Character& Hero() const { return CharacterOf(1); }
    VirtualPad& Pad() const { return PadOf(1); }

    // Flights, run-ups and the body's size are all counted from this point, so it has to be taken
    // the same way throughout: the feet's position, lowered by their margin.
    static Vec2 Soles(const Character& character) {
        return character.Feet->GetObject().Position2D() - Vec2(0, character.Feet->ScaledMargin());
    }

    // Moves the character by the difference between the wanted point and its present soles, so the
    // pivot's height above the ground need not be known. The velocity is cleared because the
    // character usually comes here out of a long fall.
    void PutSolesAt(Vec2 point) {
        Hero().PositionCharacter(Hero().GetObject().Position() + ToVec3(point - Soles(Hero())), false);
        Hero().chrRigidBody->SetVelocity({});
    }

    // The position is the block's middle, so a floor 1 high has to be centred 0.5 below the height
    // it should have. Collider and sprite get the same size, to keep what is seen and what is
    // solid alike.
    static Ref<Object> AddBlock(Vec2 center, Vec2 size) {
        Ref<Object> block = Template<>("pieces/level/ground").Instantiate({.position = ToVec3(center)});
        block->Find<BoxCollider>()->SetSize(size);
        block->Find<Sprite>()->size = size;
        return block;
    }

    void LetGo() {
        Pad().Tilt({0, 0});
        Pad().Release(AcceptButton);
        Pad().Release(SprintButton);
    }

    /// Stands still on the rig's floor, at a distance from its left end.
    void StandOnRig(float x) {
        // Comes first, so that a stick or button still held from an earlier flight cannot move the
        // character while it settles.
        LetGo();
        floor->SetActive(true);
        PutSolesAt(rig + Vec2(x, 0));
        RunSeconds(0.3);
    }

    /// Where the soles go from here, until the time is up, with the ground under the start taken away.
    Flight Record(std::string name, int heldSteps, const std::function<void()>& steer, Ref<Object> support) {
        Flight flight{std::move(name), {Vec2(0)}};
        const Vec2 from = Soles(Hero());
        // With heldSteps at 0 the button is never pressed, which makes the flight a drop; the
        // release below never comes up either, since steps count from 1.
        if (heldSteps > 0) Pad().Hold(AcceptButton);
        steer();
        for (int step = 1; step <= 3 * Steps; ++step) {
            RunFrames();
            // The first few steps still have the support, so that a jump can leave it. After that
            // it is gone, and the flight goes on below the height it began at instead of ending in
            // a landing.
            if (step == 4) support->SetActive(false);
            if (step == heldSteps) Pad().Release(AcceptButton);
            // The offsets begin with the zero put in above, so the index is the step: after 3 * 60
            // steps there are 181 of them.
            flight.offsets.push_back(Soles(Hero()) - from);
        }
        LetGo();
        return flight;
    }

    /// Runs right from a stand until it goes as fast as it will, and tells how far that took.
    float RunUp(bool sprint) {
        // Neither the sprint button nor the stick is let go at the end, because the flight
        // recorded next has to begin at this speed. Record lets go of them when it is done.
        if (sprint) Pad().Hold(SprintButton);
        Pad().Tilt({1, 0});
        const float from = Soles(Hero()).x;
        float last = -1;
        for (int step = 0; step < Steps; ++step) {
            RunFrames();
            const float speed = Hero().Velocity().x;
            // Top speed is taken as reached when a step changes it by less than 0.001. The check
            // for more than 1 keeps the first steps, when the character may not have got moving
            // yet, from ending the run-up.
            if (speed > 1 && std::abs(speed - last) < 0.001f) break;
            last = speed;
        }
        return Soles(Hero()).x - from;
    }

    // Builds the rig, takes the body's size, and then records the jumps, the drops and the wall
    // jumps in that order. The floor has to exist before StandOnRig is called, and has to be out
    // of the way before the wall's turn.
    Reach Measure() {
        Reach reach;
        // The block spans 80 units to the right of the rig's point, and its top is level with that
        // point: the centre lies 0.5 below, and half the height is 0.5.
        floor = AddBlock(rig + Vec2(40, -0.5f), {80, 1});
        StandOnRig(10);
        reach.pivot = Vec2(Hero().GetObject().Position()) - Soles(Hero());
        Rect body = Rect::Around(Soles(Hero()), Vec2(0));
        for (const Ref<CheckCollidingPlayer>& part :
             {Hero().FeetPhysicsCollider, Hero().LowerBodyCollider, Hero().UpperBodyCollider}) {
            for (const Ref<Collider>& collider : part->GetObject().FindAll<Collider>()) {
                // Triggers and colliders that are switched off stop nothing, so they must not make
                // the body larger than what really bumps into things.
                if (collider->IsTrigger() || !collider->IsEnabled()) continue;
                const Rect bounds = collider->WorldBounds().Flat();
                body = {glm::min(body.min, bounds.min), glm::max(body.max, bounds.max)};
            }
        }
        // The width is made even on both sides of the soles by doubling the wider side: a body
        // that reaches 0.3 to the left and 0.4 to the right counts as 0.8 wide.
        reach.body = {2 * std::max(body.max.x - Soles(Hero()).x, Soles(Hero()).x - body.min.x),
                      body.max.y - Soles(Hero()).y};

        const auto forward = [this] { Pad().Tilt({1, 0}); };
        const auto neutral = [this] { Pad().Tilt({0, 0}); };
        struct Start {
            const char* name;
            float speed;  ///< 0 standing, 1 running, 2 sprinting.
        };
        for (const Start start : {Start{"standing", 0}, Start{"running", 1}, Start{"sprinting", 2}}) {
            // From a tap to a button held for the whole flight, since the length of the press can
            // shape the jump.
            for (const int held : {2, 8, 16, 3 * Steps}) {
                for (const bool steered : {true, false}) {
                    // Without a run-up and without steering the jump would gain no ground, so that
                    // pairing is left out. This gives 4 standing, 8 running and 8 sprinting jumps.
                    if (!steered && start.speed == 0) continue;
                    // Needed before each flight: the one before it switched the floor off and left
                    // the character falling.
                    StandOnRig(10);
                    const float runUp = start.speed > 0 ? RunUp(start.speed > 1) : 0;
                    Flight jump =
                        Record(fmt::format("{} jump held {} steps{}", start.name, held, steered ? "" : " let go"), held,
                               steered ? std::function<void()>(forward) : neutral, floor);
                    jump.runUp = runUp;
                    jump.steered = steered;
                    reach.jumps.push_back(std::move(jump));
                }
            }
        }
        for (const Start start : {Start{"walking", 0}, Start{"running", 1}, Start{"sprinting", 2}}) {
            for (const int steer : {1, 0, -1}) {
                StandOnRig(10);
                if (start.speed > 0) {
                    RunUp(start.speed > 1);
                } else {
                    // A slight tilt for a short while, so that this drop starts slower than the
                    // running one.
                    Pad().Tilt({0.3f, 0});
                    RunSeconds(0.3);
                }
                Flight drop = Record(
                    fmt::format("{} drop steered {}", start.name, steer), 0,
                    [this, steer] {
                        Pad().Tilt({static_cast<float>(steer), 0});
                    },
                    floor);
                // Only steering to the right counts as steered; a drop with the stick at rest or
                // pulled back does not.
                drop.steered = steer > 0;
                reach.drops.push_back(std::move(drop));
            }
        }

        // Off a wall on the left: clinging to it, and then away from it.
        floor->SetActive(false);
        // The wall's right face is at -9.5 from the rig's point, and it stands from 6 to 14 above
        // it, so the soles put at 11 below have wall both above and beneath them.
        const Ref<Object> wall = AddBlock(rig + Vec2(-10, 10), {1, 8});
        for (const int steer : {-1, 0, 1}) {
            wall->SetActive(true);
            // Half the body and a gap of 0.05 away from the face, so the character starts beside
            // the wall and not inside it. A body 1 wide would have its middle at -8.95.
            PutSolesAt(rig + Vec2(-9.5f + reach.body.x / 2 + 0.05f, 11));
            Pad().Tilt({-1, 0});
            RunSeconds(0.3);
            // An EXPECT, because GoogleTest's ASSERT macros can only be used in functions that
            // return void.
            EXPECT_TRUE(Hero().OnWall()) << "the character does not cling to the wall of the rig";
            Flight jump = Record(
                fmt::format("wall jump steered {}", steer), 3 * Steps,
                [this, steer] {
                    Pad().Tilt({static_cast<float>(steer), 0});
                },
                wall);
            jump.steered = steer > 0;
            reach.wallJumps.push_back(std::move(jump));
        }
        // The floor is already off, so with this nothing of the rig is left standing when the
        // level is searched.
        wall->SetActive(false);
        return reach;
    }

    // Gives the greatest height or distance among the flights, and 0 if there are none. For
    // distance, only offsets no more than 0.05 below the take-off count: a flight that is 9 along
    // at the starting height and 14 along far beneath it gives 9.
    static float Furthest(const std::vector<Flight>& flights, float Vec2::*axis) {
        float furthest = 0;
        for (const Flight& flight : flights) {
            for (const Vec2& offset : flight.offsets) {
                if (axis == &Vec2::y || offset.y > -0.05f) furthest = std::max(furthest, offset.*axis);
            }
        }
        return furthest;
    }

    const Vec2 rig{-40, 900};
    Ref<Object> floor;

    /// Starts a challenge there, and measures the character once its run has begun.
    Reach StartAndMeasure(const std::string& scene) {
        StartMatch(GameMode::CHALLENGE, 1, scene);
        EXPECT_TRUE(WaitForPhase(GamePhase::PLAY));
        EXPECT_TRUE(WaitUntil([] {
            return !Challenge().WaitingForCharacters() && !Challenge().RunStarted() && CharacterOf(1).Enabled() &&
                   CharacterOf(1).Waiting;
        }));
        Press(1, AcceptButton);
        EXPECT_TRUE(WaitUntil([] { return Challenge().RunStarted(); }, 5));

        const Ref<ScreenWrapping> wrapping = Scene::Find<ScreenWrapping>();
        // The rig lies far outside the level, where wrapping must not interfere with the flights.
        // It is switched on again before the search, which is given the same object.
        if (wrapping) wrapping->SetEnabled(false);
        Reach reach = Measure();
        if (wrapping) wrapping->SetEnabled(true);
        return reach;
    }

    static LevelReach::Result SearchFromStart(const Reach& reach, bool jumping) {
        const Level& layout = *Scene::Find<Level>();
        return LevelReach(reach, {jumping, layout.MinimumCharacterPosition, Scene::Find<ScreenWrapping>().Get()})
            .Search(layout.StartPoint->Position2D());
    }
};

TEST_F(LevelReachTest, FindsNoWayOverAStreetTooWideToJumpOnceTheScaffoldingIsGone) {
    const Reach reach = StartAndMeasure("Rooftops");
    // Shows that the search can succeed here, so that the failure below is down to the scaffolding
    // alone.
    ASSERT_TRUE(SearchFromStart(reach, true).reached);
    Scene::FindPath("Scaffold")->SetActive(false);
    const LevelReach::Result result = SearchFromStart(reach, true);
    EXPECT_FALSE(result.reached) << result.route;
    // Guards against a search that fails for the wrong reason, such as getting stuck at its start.
    EXPECT_GT(result.places, 100) << "it should still have got as far as the street";
}

class EveryLevelTest : public LevelReachTest, public testing::WithParamInterface<LevelToCheck> {};

TEST_P(EveryLevelTest, TheGoalIsReachedFromEachStartWithTheMeasuredJumpAndNeverWithoutOne) {
    const LevelToCheck& level = GetParam();
    const Reach reach = StartAndMeasure(level.scene);
    const float high = Furthest(reach.jumps, &Vec2::y), far = Furthest(reach.jumps, &Vec2::x);
    fmt::print("measured: body {:.2f} x {:.2f}, jumps {:.2f} high and {:.2f} long\n", reach.body.x, reach.body.y, high,
               far);
    // Allows heights from 3.9 to 4.3. A change to the character's movement shows up here first,
    // before it turns up as levels that can or can't be won.
    EXPECT_NEAR(high, 4.1f, 0.2f) << "the character jumps otherwise than the levels were made for";
    EXPECT_GT(far, 9.5f);

    Level& layout = *Scene::Find<Level>();
    LevelReach::Options options{.lowest = layout.MinimumCharacterPosition,
                                .wrapping = Scene::Find<ScreenWrapping>().Get()};
    // A level with several start areas takes turns among them: each has to lead to the goal.
    std::vector<Ref<Object>> starts{layout.StartPoint, layout.StartPoint2};
    for (const Ref<LevelStartInfo>& area : Scene::FindAll<LevelStartInfo>()) {
        // Applying an area changes the level's start points, so they are read anew after each one.
        // A start that is already listed is not added twice, and empty ones are skipped later.
        area->ApplyToLevel(layout);
        for (const Ref<Object>& start : {layout.StartPoint, layout.StartPoint2}) {
            if (std::ranges::find(starts, start) == starts.end()) starts.push_back(start);
        }
    }
    for (const Ref<Object>& start : starts) {
        if (!start) continue;
        const Vec2 from = start->Position2D();
        options.jumping = true;
        const LevelReach::Result jumping = LevelReach(reach, options).Search(from);
        fmt::print("from {}: {} places, {}\n", start->Path(), jumping.places,
                   jumping.reached ? "reached by " + jumping.route : "not reached");
        // Elsewhere players can build their way, so there the result is only printed.
        if (level.challenge) {
            EXPECT_TRUE(jumping.reached) << "from " << start->Path() << " after " << jumping.places << " places";
        }

        options.jumping = false;
        // The same search with jumping turned off, and asked of levels outside challenges too: a
        // goal that can be walked to would leave the jump without a purpose.
        const LevelReach::Result walking = LevelReach(reach, options).Search(from);
        EXPECT_FALSE(walking.reached) << "from " << start->Path() << " without a jump, by " << walking.route;
    }
}

// The scene becomes part of the test's name, so scenes in the table have to be unique and made of
// letters, digits and underscores only, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTest, testing::ValuesIn(LevelsWithScenes()),
                         [](const testing::TestParamInfo<LevelToCheck>& info) { return info.param.scene; });

}  // namespace
}  // namespace brambleton
