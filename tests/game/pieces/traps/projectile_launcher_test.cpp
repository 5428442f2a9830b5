/*
 * Covers the crossbow, tennis launcher and paper plane launcher, and the projectiles they share.
 * Most tests put a launcher down running, wait until `Flying` finds a shot, and follow that
 * projectile through its velocity, its end and the message that reports it. Shots are told apart
 * by launcher ID and by a number that counts from 1 and starts over on a reset. A snapshot test
 * checks that turns survive saving, and a match at the end takes all three kinds through saving,
 * running, pausing and resetting. Several checks hang on first-shot times, so changing a
 * launcher's timing affects them.
 */
#include "game/pieces/traps/launchers/projectile_launcher.h"

#include "engine/net/net.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "game/character/life_fixture.h"
#include "game/core/events/match_events.h"
#include "game/core/xml/xml_document.h"
#include "game/net/messages/match_messages.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/platforms/movers/moving_platform.h"
#include "game/pieces/projectile.h"
#include "game/saves/snapshots/snapshot_fixture.h"
#include "game/stage/effects/arrow_hit_debris.h"
#include "support/match_test.h"

namespace brambleton {
namespace {

// The x at which the hero stands or, in tests without a target, round which the launchers hang.
constexpr float Target = 28;
constexpr int Owner = 2;

// Serves all launchers in spite of its name: `PutLauncher` takes any template and `PutCrossbow` is
// a short way to one. Projectiles are found through the static list on `Projectile`, so a test
// sees the shots of every launcher in the scene.
class Crossbow : public LifeTest {
protected:
    /// Placed by `Owner` and running, turned by `angle`: at 0 it shoots to the right.
    Ref<ProjectileLauncher> PutCrossbow(Vec2 position, float angle = 0) {
        return PutLauncher("pieces/traps/crossbow", position, angle);
    }

    Ref<ProjectileLauncher> PutLauncher(const std::string& name, Vec2 position, float angle = 0) {
        Ref<ProjectileLauncher> launcher = Template<ProjectileLauncher>(name).Instantiate(
            {.position = ToVec3(position, 0), .rotation = FromAngle(angle)});
        // The new launcher gets one frame before it is placed; the run-phase colliders and
        // activation follow, as it does not go through a building phase here.
        RunFrames(1);
        launcher->Place(Owner, false, true);
        launcher->SwitchColliderTo(ColliderModeEnum::RunPhase);
        launcher->Enable();
        launcher->SetActive(true);
        return launcher;
    }

    // The list can hold null entries and projectiles that are not in flight, and both are left
    // out. The order is that of the list, so with one launcher just started `front()` is its first
    // shot.
    static std::vector<Ref<Projectile>> Flying() {
        std::vector<Ref<Projectile>> flying;
        for (const Ref<Projectile>& shot : Projectile::AllProjectiles) {
            if (shot && shot->Flying()) flying.push_back(shot);
        }
        return flying;
    }

    // Returns at once if something is already flying, so it finds a new shot only when the air is
    // empty. On a timeout it gives false, and callers must assert it before they use
    // `Flying().front()`.
    [[nodiscard]] static bool WaitForShot(double seconds = 3) {
        return WaitUntil([] { return !Flying().empty(); }, seconds);
    }

    HeardMessages<MsgPointAwarded> points;
    // Hears of each projectile that is reported spent, with the launcher's ID and the number of
    // the shot.
    HeardMessages<MsgProjectileDestroyed> spent;
};

// One round: the crossbow's turn, where it stands, the direction its bolt should take and whether
// it should kill. Turned by 270 and 3 above the hero, it shoots (0, -1), straight down.
struct Aim {
    float angle;
    Vec2 offset;  ///< From the middle of the hero.
    Vec2 flight;
    bool kills;
};

TEST_F(Crossbow, ShootsAlongEachTurnAndCreditsItsOwnerWithTheKill) {
    StartRun();
    for (const Aim& aim : {Aim{0, {-4, 0}, {1, 0}, true}, Aim{180, {4, 0}, {-1, 0}, true},
                           Aim{270, {0, 3}, {0, -1}, true}, Aim{90, {-2, 0}, {0, 1}, false}}) {
        SCOPED_TRACE(aim.angle);
        Hero().Enable(true);
        StandAt(Target);
        const Vec2 middle = Soles(Hero()) + Vec2(0, 0.5f);
        Ref<ProjectileLauncher> crossbow = PutCrossbow(middle + aim.offset, aim.angle);

        ASSERT_TRUE(WaitForShot());
        const Ref<Projectile> bolt = Flying().front();
        RunFrames(8);
        if (aim.angle == 0) Photograph(Hero(), "crossbow_bolt_in_flight");
        // Both vectors have a length of one, so a product above 0.99 allows about 8 degrees
        // between them.
        EXPECT_GT(glm::dot(glm::normalize(bolt->Velocity()), aim.flight), 0.99f);
        // The bolt's own up lies along its flight, but may point either way, hence the absolute
        // value.
        EXPECT_NEAR(std::abs(glm::dot(Vec2(bolt->GetObject().Up()), aim.flight)), 1, 0.01f);

        if (aim.kills) {
            ASSERT_TRUE(WaitUntil([&] { return Hero().Dying(); }, 2));
            EXPECT_EQ(Hero().LastDeath.name, "Crossbow");
            EXPECT_FALSE(bolt->Flying());
            ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }, 3));
            ASSERT_EQ(points.messages.size(), 1u);
            EXPECT_EQ(points.messages[0].PlayerNumber, Owner);
            // `spent` is not cleared between rounds, so the newest message is the one to read.
            ASSERT_FALSE(spent.messages.empty());
            EXPECT_EQ(spent.messages.back().LauncherID, crossbow->ID);
            // What is left of the bolt becomes a child of the hero, and may appear a little after
            // the death.
            EXPECT_TRUE(WaitUntil([&] { return !Hero().FindAllInChildren<ArrowHitDebris>().empty(); }, 1));
            if (aim.angle == 0) Photograph(Hero(), "crossbow_bolt_stuck");
        } else {
            // The upward bolt passes beside the hero and needs longer to end than one that
            // strikes.
            ASSERT_TRUE(WaitUntil([&] { return !bolt->Flying(); }, 8));
            EXPECT_FALSE(Hero().Dying());
        }
        points.messages.clear();
        // Gone before the next round, whose own crossbow must be the one that shoots.
        crossbow->GetObject().DestroyNow();
        RunFrames(2);
    }
}

TEST_F(Crossbow, TurnedOrMirroredBetweenShotsItShootsTheNewWay) {
    StartRun();
    // Its bolts meet nothing above the ground, whichever way they fly.
    const Ref<Object> holder = Object::Create("Holder");
    // The holder is at the same point as the crossbow, so turning or mirroring it changes the
    // direction of the shots without swinging the crossbow elsewhere.
    holder->SetPosition(Vec3(Target, 12, 0));
    const Ref<ProjectileLauncher> crossbow = PutCrossbow({Target, 12});
    crossbow->GetObject().SetParent(holder);
    // The changes add up, as none is undone. After a turn of 90 the bolts go up; mirroring the
    // holder in x leaves (0, 1) as it is; turning the holder by 180 on top of that makes it (0,
    // -1).
    struct Change {
        const char* what;
        std::function<void()> make;
        Vec2 flight;
    };
    for (const Change& change :
         {Change{"as placed", [] {}, {1, 0}},
          Change{"turned itself", [&] { crossbow->GetObject().SetLocalRotation(FromAngle(90)); }, {0, 1}},
          Change{"its holder mirrored",
                 [&] {
                     holder->SetLocalScale({-1, 1, 1});
                 },
                 {0, 1}},
          Change{"its holder turned", [&] { holder->SetLocalRotation(FromAngle(180)); }, {0, -1}}}) {
        SCOPED_TRACE(change.what);
        change.make();
        // Counted after the change, so that the shot waited for is one made in the new direction.
        const int before = crossbow->ShotsFired();
        ASSERT_TRUE(WaitUntil([&] { return crossbow->ShotsFired() > before; }, 4));
        Ref<Projectile> bolt;
        // Bolts from earlier rounds may still be in the air. The newest is the one whose number
        // equals the count of shots fired.
        for (const Ref<Projectile>& shot : Flying()) {
            if (shot->ProjectileNumber() == crossbow->ShotsFired()) bolt = shot;
        }
        ASSERT_TRUE(bolt);
        RunFrames(2);
        EXPECT_GT(glm::dot(glm::normalize(bolt->Velocity()), change.flight), 0.99f);
    }
}

TEST_F(Crossbow, FirstShotComesASecondEarlierOutsideTheChallenge) {
    StartRun();
    // Indexed by whether the mode is the challenge: 0 holds the party's time and 1 the
    // challenge's.
    double firstShot[2];
    for (const GameMode mode : {GameMode::PARTY, GameMode::CHALLENGE}) {
        // Set before the crossbow is put down, since the wait for its first shot depends on the
        // mode.
        Rules().SetGameMode(mode);
        Ref<ProjectileLauncher> crossbow = PutCrossbow({Target, 6});
        const double start = Time::ExactNow();
        ASSERT_TRUE(WaitUntil([&] { return crossbow->ShotsFired() > 0; }, 5));
        firstShot[mode == GameMode::CHALLENGE] = Time::ExactNow() - start;
        crossbow->GetObject().DestroyNow();
        RunFrames(2);
    }
    EXPECT_NEAR(firstShot[1] - firstShot[0], 1, 0.05);
    // With the difference above, the challenge's first shot comes at about 3.16 seconds.
    EXPECT_NEAR(firstShot[0], 2 + 0.16, 0.05);
}

TEST_F(Crossbow, BoltsHoldStillWhilePausedAndGoBackToThePoolOnAReset) {
    StartRun();
    Ref<ProjectileLauncher> crossbow = PutCrossbow({Target, 6});
    ASSERT_TRUE(WaitForShot());
    const Ref<Projectile> bolt = Flying().front();
    const Vec2 velocity = bolt->Velocity();

    GameEventManager::SendEvent(PauseEvent{true});
    // No frame has run since the pause was sent, so this is the very place in which the bolt must
    // stay.
    const Vec3 where = bolt->GetObject().Position();
    RunSeconds(3);
    EXPECT_EQ(bolt->GetObject().Position(), where);
    // Three seconds are longer than a first shot takes, so a second shot would have come if the
    // crossbow's clock had run on.
    EXPECT_EQ(crossbow->ShotsFired(), 1);
    GameEventManager::SendEvent(PauseEvent{false});
    RunFrames(2);
    // The velocity has to come back exactly, and the position check after it shows that the bolt
    // moves again.
    EXPECT_EQ(bolt->Velocity(), velocity);
    EXPECT_GT(bolt->GetObject().Position().x, where.x);

    GameEventManager::SendEvent(LevelResetEvent{});
    RunFrames(3);
    EXPECT_TRUE(Flying().empty());
    // The reference still holds after the reset: the bolt is switched off and kept, not destroyed.
    EXPECT_FALSE(bolt->GetObject().IsActive());
    EXPECT_EQ(crossbow->ShotsFired(), 0);
    ASSERT_TRUE(WaitForShot());
    const Ref<Projectile> first = Flying().front();
    // The count went back to zero, so the numbering begins again at 1.
    EXPECT_EQ(first->ProjectileNumber(), 1);

    // Cleared away mid-flight, it leaves nothing behind once its bolt lands.
    crossbow->GetObject().DestroyNow();
    // With its launcher gone the bolt has no pool to return to. It flies on until it lands, and
    // then the reference becomes null.
    ASSERT_TRUE(WaitUntil([&] { return !first; }, 5));
    EXPECT_TRUE(Projectile::AllProjectiles.empty() ||
                std::ranges::none_of(Projectile::AllProjectiles, [](const Ref<Projectile>& shot) { return shot; }));
}

TEST_F(Crossbow, AnotherPeersMessageEndsOnlyTheShotItNames) {
    StartRun();
    Ref<ProjectileLauncher> crossbow = PutCrossbow({Target, 6});
    ASSERT_TRUE(WaitForShot());
    const Ref<Projectile> bolt = Flying().front();
    // Each of these is wrong in one half: the right number under another launcher's ID, then the
    // right launcher with the number of a shot not yet fired. Neither may end the bolt.
    for (const auto& [launcher, number] : {std::pair{crossbow->ID + 1, 1}, std::pair{crossbow->ID, 2}}) {
        MsgProjectileDestroyed message;
        message.LauncherID = launcher;
        message.ProjectileNumber = number;
        Net::SendToHost(message);
        RunFrames(2);
        EXPECT_TRUE(bolt->Flying());
    }
    // Now both halves fit, and the same bolt that the other messages left alone must stop.
    MsgProjectileDestroyed message;
    message.LauncherID = crossbow->ID;
    message.ProjectileNumber = 1;
    Net::SendToHost(message);
    RunFrames(2);
    EXPECT_FALSE(bolt->Flying());
}

TEST_F(Crossbow, TheTennisLauncherLobsBallsThatFallOntoWhoeverIsInTheirWay) {
    StartRun();
    StandAt(Target);
    const Vec2 soles = Soles(Hero());
    Ref<ProjectileLauncher> launcher = Template<ProjectileLauncher>("pieces/traps/tennis_launcher")
                                           .Instantiate({.position = ToVec3(soles + Vec2(-5, 0.5f), 0)});
    RunFrames(1);
    launcher->Place(Owner, false, true);
    launcher->SwitchColliderTo(ColliderModeEnum::RunPhase);
    launcher->Enable();
    launcher->SetActive(true);

    ASSERT_TRUE(WaitForShot());
    const Ref<Projectile> ball = Flying().front();
    // One frame lets the launch take effect before the velocity is read for comparison.
    RunFrames(1);
    const Vec2 launch = ball->Velocity();
    EXPECT_GT(launch.x, 0);
    EXPECT_GT(launch.y, 0);
    RunSeconds(0.3);
    // Over 0.3 seconds the upward speed has to drop by more than 1, which a ball flying straight
    // would not show.
    EXPECT_LT(ball->Velocity().y, launch.y - 1) << "gravity bends it";

    ASSERT_TRUE(WaitUntil([&] { return Hero().Dying(); }, 3));
    EXPECT_EQ(Hero().LastDeath.name, "TennisBallLauncher");
    ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }, 3));
    ASSERT_EQ(points.messages.size(), 1u);
    EXPECT_EQ(points.messages[0].PlayerNumber, Owner);
}

TEST_F(Crossbow, PaperPlanesGlideNoseFirstAndKillForTheirOwner) {
    StartRun();
    StandAt(Target);
    const Vec2 soles = Soles(Hero());
    Ref<ProjectileLauncher> launcher = Template<ProjectileLauncher>("pieces/traps/paper_plane_launcher")
                                           .Instantiate({.position = ToVec3(soles + Vec2(-4, 0.6f), 0)});
    RunFrames(1);
    launcher->Place(Owner, false, true);
    launcher->SwitchColliderTo(ColliderModeEnum::RunPhase);
    launcher->Enable();
    launcher->SetActive(true);
    // Four seconds, where the other launchers are given the usual three.
    ASSERT_TRUE(WaitForShot(4));
    const Ref<Projectile> plane = Flying().front();
    RunSeconds(0.3);
    const Vec2 velocity = plane->Velocity();
    EXPECT_GT(velocity.x, 3);
    // Unlike the crossbow's bolt, a plane must point forward and not merely lie along its flight,
    // so the sign counts here.
    EXPECT_GT(glm::dot(Vec2(plane->GetObject().Up()), glm::normalize(velocity)), 0.99f) << "nose first";

    ASSERT_TRUE(WaitUntil([&] { return Hero().Dying(); }, 3));
    EXPECT_EQ(Hero().LastDeath.name, "PaperPlaneLauncher");
    EXPECT_TRUE(WaitUntil([&] { return !plane->Flying(); }, 1));
    ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }, 3));
    ASSERT_EQ(points.messages.size(), 1u);
    EXPECT_EQ(points.messages[0].PlayerNumber, Owner);
}

TEST_F(Crossbow, APaperPlaneThatABoltTouchesEndsAndTheBoltFliesOn) {
    StartRun();
    const Ref<ProjectileLauncher> folder = PutLauncher("pieces/traps/paper_plane_launcher", {Target, 8});
    ASSERT_TRUE(WaitForShot(4));
    const Ref<Projectile> plane = Flying().front();

    // Set apart and aimed upwards, so that its bolt meets nothing until it is moved onto the plane
    // by hand.
    const Ref<ProjectileLauncher> crossbow = PutCrossbow({Target - 6, 14}, 90);
    ASSERT_TRUE(WaitUntil([&] { return Flying().size() == 2; }, 4));
    // The later shot is at the end of the list; the check that follows makes sure that it is not
    // the plane.
    const Ref<Projectile> bolt = Flying().back();
    ASSERT_NE(bolt, plane);
    // Both launchers stop here, so no further shot can touch the plane in place of this bolt.
    crossbow->SetActive(false);
    folder->SetActive(false);
    const Vec3 at = plane->GetObject().Position();
    // Puts the bolt 0.2 above the plane, close enough for the two to touch, and keeps the bolt's
    // own depth.
    bolt->GetObject().Teleport({at.x, at.y + 0.2f, bolt->GetObject().Position().z});
    EXPECT_TRUE(WaitUntil([&] { return !plane->Flying(); }, 0.2));
    EXPECT_TRUE(bolt->Flying()) << "paper stops nothing";
}

TEST_F(Crossbow, GluedToAFloatingPlatformItRidesAlongSlowsItAndShootsFromWhereItIs) {
    StartRun();
    const Ref<MovingPlatform> platform = Template<Placeable>("pieces/platforms/floating_platform")
                                             .Instantiate({.position = Vec3(Target, 10, 0)})
                                             .As<MovingPlatform>();
    RunFrames(2);
    platform->Place(Owner, false, true);
    RunFrames(2);
    platform->Enable();
    platform->SetActive(true);
    // With so light a platform the crossbow's weight shows clearly in the mass ratio.
    platform->Mass = 1;
    RunSeconds(0.5);
    // Reads the magnitude anew at each call, so the same lambda gives the speed without and with
    // the load.
    const auto speed = [&] { return platform->GetPhysicsModifier().front()->Magnitude; };
    // Taken before the crossbow is attached, as the measure for the loaded speed.
    const float empty = speed();

    // Pointing up, so that its bolts meet nothing.
    const Ref<ProjectileLauncher> crossbow = PutCrossbow({Target, 11}, 90);
    platform->AttachPiece(*crossbow);
    RunSeconds(0.2);
    EXPECT_GT(platform->calculateMassRatio(), 1);
    // The speed is divided by the mass ratio: a ratio of 2, for example, would halve it.
    EXPECT_NEAR(speed(), empty / platform->calculateMassRatio(), 0.01f) << "its load slows the platform";

    // The distance between the two is kept to compare after the ride; if the crossbow stayed
    // behind, it would change by as much as the platform moved.
    const Vec2 offset = crossbow->GetObject().Position2D() - platform->GetObject().Position2D();
    const Vec2 from = platform->GetObject().Position2D();
    ASSERT_TRUE(WaitForShot(4));
    const Vec2 moved = platform->GetObject().Position2D() - from;
    // Without real movement the two checks that follow would pass for a crossbow that is not
    // carried at all.
    EXPECT_GT(glm::length(moved), 0.3f) << "the platform went somewhere meanwhile";
    EXPECT_LT(glm::distance(crossbow->GetObject().Position2D() - platform->GetObject().Position2D(), offset), 0.01f)
        << "and the crossbow rode along";
    EXPECT_LT(glm::distance(Flying().front()->GetObject().Position2D(), crossbow->GetObject().Position2D()), 1.5f)
        << "the bolt leaves from where the crossbow is now";
}

TEST_F(Crossbow, AnAttractorAreaCrumplesAPaperPlaneThroughItsClip) {
    StartRun();
    PutLauncher("pieces/traps/paper_plane_launcher", {Target, 6});
    ASSERT_TRUE(WaitForShot(4));
    const Ref<Projectile> plane = Flying().front();

    Ref<Object> area = Object::Create("Attractor");
    // The plane reacts to the layer, so the area needs no piece behind it, just a kinematic body
    // and a trigger.
    area->SetLayer(Projectile::attractorRepulsorLayer);
    area->Add<Body>()->SetKind(BodyKind::Kinematic);
    area->Add<BoxCollider>()->SetTrigger(true);
    area->Find<BoxCollider>()->SetSize({1, 3});
    // The plane flies right. With a width of 1 and its middle 1.5 ahead, the area begins one unit
    // in front of it.
    area->SetPosition(plane->GetObject().Position2D() + Vec2(1.5f, 0));
    // Only a message sent from here on may count as the crash.
    spent.messages.clear();
    // The message comes first, and the plane is still flying while its clip plays. It ends a
    // little later, so the order of these three checks matters.
    ASSERT_TRUE(WaitUntil([&] { return !spent.messages.empty(); }, 2)) << "the crash is announced";
    EXPECT_TRUE(plane->Flying()) << "while the clip plays";
    EXPECT_TRUE(WaitUntil([&] { return !plane->Flying(); }, 1));
}

TEST_F(Crossbow, GravityListenersChangeTheBallsGravityInTurn) {
    StartRun();
    const Tracked owner;
    std::vector<float> seen;
    // Listeners get the scale by reference and run in the order they were connected. If it began
    // at 1, the first would see 1 and leave 4, and the second would see 4 and leave 0.
    Projectile::ModifyProjectileGravity.Connect(owner, [&](Projectile&, float& scale) {
        seen.push_back(scale);
        scale *= 4;
    });
    Projectile::ModifyProjectileGravity.Connect(owner, [&](Projectile&, float& scale) {
        seen.push_back(scale);
        scale = 0;
    });
    Ref<ProjectileLauncher> launcher =
        Template<ProjectileLauncher>("pieces/traps/tennis_launcher").Instantiate({.position = Vec3(Target, 6, 0)});
    RunFrames(1);
    launcher->Place(Owner, false, true);
    launcher->Enable();
    launcher->SetActive(true);
    ASSERT_TRUE(WaitForShot());
    const Ref<Projectile> ball = Flying().front();
    RunFrames(2);
    const Vec2 launch = ball->Velocity();
    RunSeconds(0.3);
    // With a final scale of zero the upward speed must be the same 0.3 seconds later.
    EXPECT_NEAR(ball->Velocity().y, launch.y, 1e-3f) << "the last listener switched gravity off";
    ASSERT_GE(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[1], seen[0] * 4);
    // The signal is static and outlives this test, so its listeners, which refer to local
    // variables, have to be taken off.
    Projectile::ModifyProjectileGravity.Disconnect(owner);
}

TEST_F(SnapshotTest, ACrossbowIsSavedAndRestoredInEachTurn) {
    StartBuilding();
    std::string blocks;
    const std::array turns{0, 90, 180, 270};
    // Sets four crossbows at x = -4, -2, 0 and 2, each with the next quarter turn.
    for (int index = 0; index < 4; ++index) {
        blocks += Block(index, fmt::format(R"(pX="{}" pY="3" rZ="{}")", index * 2 - 4, turns[index]), "Crossbow");
    }
    ASSERT_TRUE(Saver().LoadXmlSnapshotFromString(Level(blocks)));
    // The comparison at the end is with this capture and not with the text written by hand, which
    // need not be in the saver's own form.
    const std::string saved = Capture();
    Saver().QuickClear(true);
    // Shows that clearing worked, so that what is found later can come only from the second load.
    EXPECT_FALSE(Restored(0));

    ASSERT_TRUE(Saver().LoadXmlSnapshotFromString(saved));
    for (int index = 0; index < 4; ++index) {
        const Ref<ProjectileLauncher> crossbow = Restored(index).As<ProjectileLauncher>();
        ASSERT_TRUE(crossbow);
        // Angles are brought into one turn first, as -90 and 270 are the same direction.
        EXPECT_NEAR(Repeat(crossbow->GetObject().Angle(), 360), turns[index], 0.01);
        EXPECT_EQ(crossbow->Ammunition().Name(), "pieces/traps/crossbow_bolt");
    }
    // Saving what was restored has to give the same text, so nothing is lost or added on the way
    // round.
    EXPECT_EQ(Capture(), saved);
}

/// Free play in the paddock: player 2 builds, and both run.
class LaunchersInAMatch : public MatchTest {
protected:
    // Collects placed launchers of all kinds and whoever placed them; pieces of other kinds give
    // null from the cast and drop out.
    static std::vector<Ref<ProjectileLauncher>> Launchers() {
        std::vector<Ref<ProjectileLauncher>> found;
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            if (Ref<ProjectileLauncher> launcher = piece.As<ProjectileLauncher>(); launcher && launcher->Placed()) {
                found.push_back(launcher);
            }
        }
        return found;
    }
};

TEST_F(LaunchersInAMatch, EveryWayRoundTheyAreSavedRestoredRunPausedAndReset) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    int index = 0;
    for (const char* piece : {"crossbow", "tennis_launcher", "paper_plane_launcher"}) {
        for (int turn = 0; turn < 4; ++turn, ++index) {
            // Four columns 4 apart and rows 5 apart, one row for each kind. Index 5, the second
            // turn of the tennis launcher, lands at (-2, 10).
            const Vec3 position(-6.f + 4 * (index % 4), 5.f + 5 * (index / 4), 0);
            Template<Placeable>(std::string("pieces/traps/") + piece)
                .Instantiate({.position = position, .rotation = FromAngle(90.f * turn)})
                ->Place(2);
        }
    }
    RunSeconds(0.5);
    QuickSaver& saver = *Match().Find<QuickSaver>();
    const std::string saved = GetXmlString(*saver.GetCurrentXmlSnapshot(false));
    saver.QuickClear(true);
    RunSeconds(0.2);
    EXPECT_TRUE(Launchers().empty());
    ASSERT_TRUE(saver.LoadXmlSnapshotFromString(saved));
    RunSeconds(0.5);
    const std::vector<Ref<ProjectileLauncher>> restored = Launchers();
    // After the loops `index` is the number of pieces laid, here 12.
    ASSERT_EQ(Count(restored), index);

    SwitchToRunning(1);
    SwitchToRunning(2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    // Long enough outside the challenge for each launcher to have fired at least once.
    RunSeconds(3);
    for (const Ref<ProjectileLauncher>& launcher : restored) {
        EXPECT_TRUE(launcher->Active()) << launcher->Name;
        EXPECT_GT(launcher->ShotsFired(), 0) << launcher->Name;
    }
    Screenshot("launchers_in_a_match");

    GameEventManager::SendEvent(PauseEvent{true, 1});
    std::vector<int> shots;
    // Read straight after the pause, before a frame runs, so the counts are those at which the
    // launchers must stay.
    for (const Ref<ProjectileLauncher>& launcher : restored) shots.push_back(launcher->ShotsFired());
    RunSeconds(3);
    for (size_t at = 0; at < restored.size(); ++at) EXPECT_EQ(restored[at]->ShotsFired(), shots[at]);
    GameEventManager::SendEvent(PauseEvent{false, 1});
    GameEventManager::SendEvent(LevelResetEvent{});
    // Short enough that no launcher reaches its first shot again, so the counts can be checked to
    // be zero while the launchers are already active.
    RunSeconds(0.5);
    for (const Ref<ProjectileLauncher>& launcher : restored) {
        EXPECT_TRUE(launcher->Active()) << launcher->Name;
        EXPECT_EQ(launcher->ShotsFired(), 0) << launcher->Name;
    }
}

}  // namespace
}  // namespace brambleton
