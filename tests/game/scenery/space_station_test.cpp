/*
 * Checks a space station's button-operated door and the gravity that its zone gives to characters
 * and projectiles. The one-peer tests place a shot or a character by hand and compare the result
 * with the rules' own gravity table, so they hold for whatever values it contains. The two-peer
 * tests have the client's player act and then check the outcome on each peer, first locally and
 * then through peers.Share. Characters are moved through Put, and the tests then run frames,
 * because a press or a change of zone is not noticed at once.
 */
#include <cmath>

#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/projectile.h"
#include "game/scenery/gravity/gravity_controller.h"
#include "game/scenery/gravity/higher_gravity_zone.h"
#include "game/scenery/movers/space_station_door.h"
#include "quick_rounds.h"

namespace brambleton {
namespace {

constexpr const char* StationScene = "SpaceStation";
constexpr Vec3 OnTheButton{-6, 0.6f, 0};
// Clear of the button, so that moving here and back counts as a new press.
constexpr Vec3 BesideTheButton{-8.5f, 0.6f, 0};
constexpr Vec3 InTheHeavyRoom{-1, 0.6f, 0};
constexpr Vec3 OnTheWestDeck{-26, 0.6f, 0};

class SpaceStationTest : public QuickRounds {
protected:
    explicit SpaceStationTest(int peers = 1) : QuickRounds(peers) {}

    static SpaceStationDoor& Door() { return *Scene::Find<SpaceStationDoor>(); }
    static HigherGravityZone& Zone() { return *Scene::Find<HigherGravityZone>(); }
    static float Gravity(GravityType type) {
        // Uses the enum value as an index. A type without an entry makes at() throw and so fails
        // the test.
        return Modifiers::GetInstance().GravityValues.at(static_cast<size_t>(type));
    }

    /// Where the player plays; the other peers see it come through the session.
    static void Put(int number, Vec3 place) {
        if (PlaysHere(number)) CharacterOf(number).PositionCharacter(place, false);
    }
};

TEST_F(SpaceStationTest, AShotFallsHardInsideTheHeavyRoomLightlyOutsideAndNormallyWithNoRoomOn) {
    StartMatch(GameMode::PARTY, 1, StationScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    const Ref<Projectile> shot =
        Template<Projectile>("pieces/traps/tennis_ball").Instantiate({.position = Vec3(-1, 3, 0)});
    // Gives the new shot two frames to start up before it is moved about by hand.
    RunFrames(2);
    HigherGravityZone& zone = Zone();
    struct Case {
        Vec3 at;
        bool roomOn;
        GravityType expected;
    };
    // The third case uses the same spot as the first but switches the room off, so it is the state
    // of the room and not the place that makes the difference.
    for (const Case& each : {Case{{-1, 3, 0}, true, GravityType::HIGH}, Case{{-26, 3, 0}, true, GravityType::LOW},
                             Case{{-1, 3, 0}, false, GravityType::NORMAL}}) {
        zone.GetObject().SetActive(each.roomOn);
        // Set again in each case, because the shot may have moved in the frames before.
        shot->GetObject().SetPosition(each.at);
        // Called directly, so that the zone takes note of the shot's new place without a frame
        // being run, in which the shot would fall on.
        if (each.roomOn) zone.ManageProjectilesInZone();
        EXPECT_EQ(GravityController::GetGravityTypeForProjectile(*shot), each.expected) << each.at.x;
        // Starts at 2 and not at 1, so that a result which replaces the scale can be told from one
        // which multiplies it. For normal gravity the ratio is 1 and the scale stays 2.
        float scale = 2;
        GravityController::Instance->CalculateProjectileGravity(*shot, scale);
        EXPECT_FLOAT_EQ(scale, 2 * Gravity(each.expected) / Gravity(GravityType::NORMAL));
    }
    zone.GetObject().SetActive(true);
}

TEST_F(SpaceStationTest, WithoutAControllerARoomForcesItsOwnGravityAndAPlainRoomForcesNormalGravity) {
    StartMatch(GameMode::PARTY, 1, "test/stage/rooms");
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    // The test is about levels without a controller. With one in the scene the values below would
    // say nothing about the zones alone.
    ASSERT_FALSE(GravityController::Instance);
    Character& character = CharacterOf(1);
    struct Case {
        Vec3 at;
        GravityType expected;
    };
    // In the heavy room, out of it, in the plain room, and out of that: what each forced is kept until the next.
    for (const Case& each : {Case{{5, 0.6f, 0}, GravityType::HIGH}, Case{{0.8f, 0.6f, 0}, GravityType::LOW},
                             Case{{-3, 0.6f, 0}, GravityType::NORMAL}, Case{{0.8f, 0.6f, 0}, GravityType::LOW}}) {
        // The cases build on each other: the second and the fourth use the same spot, reached once
        // from the heavy room and once from the plain one, and both must end with low gravity.
        character.PositionCharacter(each.at, false);
        // Leaves the physics time to notice that the character has entered or left a zone.
        RunSeconds(0.3);
        EXPECT_FLOAT_EQ(character.GetGravityModifier(), Gravity(each.expected)) << each.at.x;
    }
}

/// Two peers, each with one player.
class SpaceStationOnline : public SpaceStationTest {
protected:
    SpaceStationOnline() : SpaceStationTest(2) { rules.RunTimerLimit = 12; }

    /// Counts the door's changes of state on this peer while it runs.
    int WatchDoor(double seconds) {
        int changes = 0;
        // Starts from the present state, so a door that is already open does not count as a
        // change.
        bool open = Door().Open();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            RunFrames();
            // Opening and shutting count alike. A door that opened and shut again would give 2,
            // which a look at its final state alone would miss.
            if (Door().Open() != open) ++changes;
            open = Door().Open();
        }
        return changes;
    }
};

TEST_F(SpaceStationOnline, AClientOnTheButtonWorksTheDoorOnceForAllAndAPressWhileItMovesDoesNothing) {
    Gather();
    Launch(GameMode::PARTY, StationScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return Door().NetSurrogate != nullptr && CharacterOf(2).Enabled(); }, 5));
    RunSeconds(1);
    EXPECT_FALSE(Door().Open());

    // The client's player steps onto the button and stays there.
    Put(2, OnTheButton);
    // The 2.5 seconds cover the whole slide and some time after it, so a press repeated by
    // standing still would be counted as well.
    EXPECT_EQ(WatchDoor(2.5), 1) << "standing still on it opens the door once; the player stands at "
                                 << CharacterOf(2).GetObject().Position().x << ", "
                                 << CharacterOf(2).GetObject().Position().y;
    EXPECT_TRUE(Door().Open());
    EXPECT_FALSE(Door().Moving());

    // Off and on again shuts it; off and on once more while it slides does nothing.
    Put(2, BesideTheButton);
    // Long enough for the button to notice that the player has left. Without the pause the return
    // might not be taken as a new press.
    RunSeconds(0.3);
    Put(2, OnTheButton);
    // The next press has to fall within the slide, so the test goes on only once the door is
    // moving.
    ASSERT_TRUE(WaitUntil([] { return Door().Moving(); }, 1));
    Put(2, BesideTheButton);
    RunSeconds(0.2);
    Put(2, OnTheButton);
    RunSeconds(2);
    // Trace: the door was open, the first press shuts it, and the second comes during the slide.
    // Had that one been taken, the door would be open again here.
    EXPECT_FALSE(Door().Open()) << "the press while it slid was not taken";
    // The state held for the network has to agree with the door itself.
    EXPECT_FALSE(Door().NetSurrogate->BoolVal());

    // The player still stands on the button from the ignored press, so it must step off before
    // another one can count.
    Put(2, BesideTheButton);
    RunSeconds(0.3);
    Put(2, OnTheButton);
    ASSERT_TRUE(WaitUntil([] { return Door().Open(); }, 3));
    const std::vector<uint64_t> open = peers.Share(Door().Open() ? 1 : 0);
    EXPECT_EQ(open[0], open[1]);

    // The next phase finds it shut on every peer.
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    ASSERT_TRUE(WaitUntil([] { return !Door().Open() && !Door().Moving(); }, 3));
    peers.Meet();
}

TEST_F(SpaceStationOnline, GravityIsTheRoomsInsideAndTheLevelsOutsideOnBothPeers) {
    Gather();
    Launch(GameMode::PARTY, StationScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(CharacterOf(2).GetGravityModifier(), Modifiers::GetInstance().Gravity())
        << "a character that never met a room falls as the rules say";

    Put(2, InTheHeavyRoom);
    // Each peer waits until its own copy of the zone has the character inside, since the move
    // reaches them at different times.
    ASSERT_TRUE(WaitUntil([] { return Zone().HasInside(CharacterOf(2)); }, 3));
    RunSeconds(0.3);
    // Rounded to a whole number, because the peers share integers. Differences that rounding hides
    // are not seen by the comparison.
    const auto inside = static_cast<uint64_t>(std::lround(CharacterOf(2).GetGravityModifier()));
    EXPECT_EQ(inside, std::lround(Gravity(GravityType::HIGH)));

    Put(2, OnTheWestDeck);
    ASSERT_TRUE(WaitUntil([] { return !Zone().HasInside(CharacterOf(2)); }, 3));
    RunSeconds(0.3);
    const auto outside = static_cast<uint64_t>(std::lround(CharacterOf(2).GetGravityModifier()));
    EXPECT_EQ(outside, std::lround(Gravity(GravityType::LOW)));

    // The values are shared only after both have been read, and in the same order on each peer.
    const std::vector<uint64_t> insides = peers.Share(inside);
    const std::vector<uint64_t> outsides = peers.Share(outside);
    EXPECT_EQ(insides[0], insides[1]);
    EXPECT_EQ(outsides[0], outsides[1]);
    peers.Meet();
}

}  // namespace
}  // namespace brambleton
