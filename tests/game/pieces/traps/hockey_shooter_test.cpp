/*
 * Checks the hockey shooter, whose puck covers its whole path within one shot and is left standing
 * where it stopped. The tests wait for `Shooting` to turn true and then false, and only then read
 * the result: the puck's place, the number of streaks, one for each straight leg of the path, and
 * whether the impact trigger is active. The first fixture puts pieces on a course and switches
 * them on by hand, so that cannons, a door or a wrapping frame can stand in the puck's way. The
 * second lays them in a free play match, for saving, pausing and teleporters.
 */
#include "game/pieces/traps/launchers/hockey_shooter.h"

#include "../pieces_in_a_match.h"
#include "engine/net/net.h"
#include "engine/render/sprite.h"
#include "game/character/life_fixture.h"
#include "game/core/events/match_events.h"
#include "game/match/game_control.h"
#include "game/net/messages/match_messages.h"
#include "game/pieces/projectile.h"
#include "game/pieces/transport/animal_cannon.h"
#include "game/pieces/transport/auto_door.h"
#include "game/pieces/transport/teleporter.h"

namespace brambleton {
namespace {

// The x at which the hero stands, and round which the pieces are set out.
constexpr float Target = 28;
constexpr int Owner = 2;

// Sets pieces running directly, with no building phase before them. `Put` does for any kind of
// piece what the place and run phases would ask of it, in that order.
class HockeyShooterTest : public LifeTest {
protected:
    /// Placed by `Owner` and running, turned by `angle`: at 0 it shoots to the right.
    template <class Piece>
    static Ref<Piece> Put(const std::string& name, Vec2 position, float angle = 0) {
        Ref<Piece> piece =
            Template<Piece>(name).Instantiate({.position = ToVec3(position, 0), .rotation = FromAngle(angle)});
        // The new piece gets one frame of its own before it is placed.
        RunFrames(1);
        piece->Place(Owner, false, true);
        piece->SwitchColliderTo(ColliderModeEnum::RunPhase);
        piece->Enable();
        piece->SetActive(true);
        return piece;
    }

    static Ref<HockeyShooter> PutShooter(Vec2 position, float angle = 0) {
        return Put<HockeyShooter>("pieces/traps/hockey_shooter", position, angle);
    }

    // A path that is bent or wrapped draws one streak per leg, so this number tells how often the
    // puck changed course. Streaks fade with time and have to be counted soon after the shot.
    static int Streaks() { return static_cast<int>(Scene::FindAll<PuckStreak>().size()); }
    static int Pucks() { return static_cast<int>(Scene::FindAll<PuckSprite>().size()); }

    /// The middle of the hero's body.
    Vec2 Middle() const { return Soles(Hero()) + Vec2(0, 0.5f); }

    // Gathers messages for the whole test, so a test with several rounds must clear it between
    // them.
    HeardMessages<MsgPointAwarded> points;
};

// One round: the shooter's turn, where it stands, and whether its shot should kill. With a turn of
// 180 and an offset of {4, 0} it stands to the right of the hero and shoots left into it; with 90
// and {-2, 0} it stands beside the hero and shoots up past it.
struct Aim {
    float angle;
    Vec2 offset;  ///< Of the shooter, from the middle of the hero.
    bool kills;
};

TEST_F(HockeyShooterTest, StrikesTheHeroAtOnceAlongEachTurnPushesItAndCreditsItsOwner) {
    StartRun();
    for (const Aim& aim :
         {Aim{0, {-4, 0}, true}, Aim{180, {4, 0}, true}, Aim{270, {0, 3}, true}, Aim{90, {-2, 0}, false}}) {
        SCOPED_TRACE(aim.angle);
        // The round before may have killed the hero, so each round brings it back and stands it up
        // first.
        Hero().Enable(true);
        StandAt(Target);
        const Ref<HockeyShooter> shooter = PutShooter(Middle() + aim.offset, aim.angle);
        // Four seconds cover the wait for a first shot, which another test here measures at 2.5.
        ASSERT_TRUE(WaitUntil([&] { return shooter->Shooting(); }, 4));
        ASSERT_TRUE(WaitUntil([&] { return !shooter->Shooting(); }, 2));
        EXPECT_GE(Streaks(), 1);
        if (aim.angle == 0) Photograph(Hero(), "hockey_shooter_strike");

        if (aim.kills) {
            EXPECT_TRUE(Hero().Dying()) << "the puck strikes as it is shot";
            EXPECT_EQ(Hero().LastDeath.name, "HockeyShooter");
            EXPECT_EQ(Pucks(), 1);
            // A hero that has just been struck is held still for a moment, so the push can be
            // measured only from the thaw on.
            ASSERT_TRUE(WaitUntil([&] { return !Hero().DeathFrozen(); }, 2));
            const Vec2 thawed = Hero().GetObject().Position2D();
            RunSeconds(0.2);
            // The shooter's own right is the way it shoots. Turned by 180 that is (-1, 0), and the
            // product below is positive when the hero moves left.
            const Vec2 along = Vec2(shooter->GetObject().Right());
            // From above, the push only presses it into the floor.
            if (aim.angle != 270) {
                EXPECT_GT(glm::dot(Hero().GetObject().Position2D() - thawed, along), 0.3f) << "pushed along the shot";
            }
            ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }, 5));
            // Counted once the hero is dead, and exactly one, so that a strike is not paid twice.
            ASSERT_EQ(points.messages.size(), 1u);
            EXPECT_EQ(points.messages[0].PlayerNumber, Owner);
        } else {
            EXPECT_FALSE(Hero().Dying());
        }
        // Otherwise the next round would count this round's point as well and fail on its size.
        points.messages.clear();
        // Goes at once, so that it cannot shoot again. Its streaks and puck are left to vanish by
        // themselves in the time that follows.
        shooter->GetObject().DestroyNow();
        RunSeconds(1.5);
        EXPECT_EQ(Streaks() + Pucks(), 0) << "what a shot draws goes away";
    }
}

TEST_F(HockeyShooterTest, APuckThatEntersACannonLeavesAtItsMuzzleOnTheBoostAngle) {
    StartRun();
    Hero().Enable(true);
    StandAt(Target);
    // The cannon sends the puck up at 45 degrees, over the hero's head, and one turned a quarter brings it down.
    const Vec2 start = Middle() + Vec2(-6, 0);
    // Stands 2 units along a line that would reach the hero after 6, so without the cannon the
    // shot would kill.
    const Ref<AnimalCannon> cannon = Put<AnimalCannon>("pieces/transport/animal_cannon", start + Vec2(2, 0));
    const Vec2 exit(cannon->LaunchPosition());
    const Ref<HockeyShooter> shooter = PutShooter(start);

    const Vec2 onTheWay = exit + glm::normalize(Vec2(1, 1)) * 2.f;
    // The block's middle lies 0.5 beyond the point in each direction and half its side is 0.3, so
    // its near corner lies 0.2 beyond. That corner is where the puck is expected to stop.
    AddBlock(onTheWay + Vec2(0.5f, 0.5f), {0.6f, 0.6f});
    ASSERT_TRUE(WaitUntil([&] { return shooter->Shooting(); }, 4));
    ASSERT_TRUE(WaitUntil([&] { return !shooter->Shooting(); }, 2));
    EXPECT_FALSE(Hero().Dying()) << "the cannon turned the puck away from the hero";
    const std::vector<Ref<PuckSprite>> pucks = Scene::FindAll<PuckSprite>();
    ASSERT_EQ(pucks.size(), 1u);
    EXPECT_LT(glm::distance(pucks[0]->GetObject().Position2D(), onTheWay + Vec2(0.2f, 0.2f)), 0.5f)
        << "it stopped on the block up the cannon's line";
    Photograph(Hero(), "hockey_shooter_through_a_cannon");
}

TEST_F(HockeyShooterTest, APuckGoesOutAtOneEdgeAndInAtTheOtherUntilItStrikesTheShootersBack) {
    StartRun();
    Hero().Enable(true);
    StandAt(Target);
    // Ten wide round x = 28, the frame runs from 23 to 33. A puck shot right from 26 leaves at 33,
    // comes in at 23 and meets the shooter's back at about 25.5. At a height of 6 it passes over
    // the hero.
    Spawn(R"(<object name="Frame" layer="Intangible"><BoxCollider size="10 12"/><ScreenWrapping/></object>)",
          {.position = Vec3(Target, 3, 0)});
    RunFrames(1);
    const Ref<HockeyShooter> shooter = PutShooter({Target - 2, 6});
    ASSERT_TRUE(WaitUntil([&] { return shooter->Shooting(); }, 4));
    ASSERT_TRUE(WaitUntil([&] { return !shooter->Shooting(); }, 2));
    const std::vector<Ref<PuckSprite>> pucks = Scene::FindAll<PuckSprite>();
    ASSERT_EQ(pucks.size(), 1u);
    EXPECT_LT(glm::distance(pucks[0]->GetObject().Position2D(), Vec2(Target - 2.5f, 6)), 0.2f);
    EXPECT_EQ(Streaks(), 2) << "up to the edge, and from the far edge on";
    EXPECT_TRUE(shooter->ImpactProjectileTrigger()->IsActive());
    EXPECT_FALSE(Hero().Dying());
}

// A ring of cannons and what the puck should do in it. `legs` is the number of streaks expected,
// and `strikes` tells whether the impact trigger should be active at the end.
struct CannonLoop {
    const char* name;
    std::vector<std::pair<Vec2, float>> cannons;  ///< Offsets from the shooter, and turns.
    Vec2 stop;                                    ///< From the muzzle.
    int legs;
    bool strikes;
};

// A puck that cannons send round could travel for ever, so its path has to end. In the first ring
// it leaves to the right, goes up and right, up and left, then down and left to the muzzle: four
// legs and no strike. In the second, the other cannon sends it back down into the first, which it
// strikes after three legs.
TEST_F(HockeyShooterTest, APuckStopsWhereCannonsSendItBackToTheMuzzleOrIntoOneItPassedThrough) {
    StartRun();
    const Vec2 start(Target, 4);
    for (const CannonLoop& loop : {CannonLoop{"up and right, up and left, then down and left past the muzzle",
                                              {{{3, 0}, 0}, {{5.7f, 2.7f}, 90}, {{4.55f, 3.85f}, 180}},
                                              {0, 0},
                                              4,
                                              false},
                                   CannonLoop{"up and right, then straight back down into the first",
                                              {{{3, 0}, 0}, {{5.7f, 2.7f}, 180}},
                                              {2.75f, 0.45f},
                                              3,
                                              true}}) {
        SCOPED_TRACE(loop.name);
        const Ref<HockeyShooter> shooter = PutShooter(start);
        std::vector<Ref<AnimalCannon>> cannons;
        for (const auto& [offset, angle] : loop.cannons) {
            cannons.push_back(Put<AnimalCannon>("pieces/transport/animal_cannon", start + offset, angle));
        }
        ASSERT_TRUE(WaitUntil([&] { return shooter->Shooting(); }, 4));
        ASSERT_TRUE(WaitUntil([&] { return !shooter->Shooting(); }, 2));
        const std::vector<Ref<PuckSprite>> pucks = Scene::FindAll<PuckSprite>();
        ASSERT_EQ(pucks.size(), 1u);
        // The stops are measured from the muzzle, while the cannons are set out from the shooter's
        // own position.
        const Vec2 muzzle = shooter->RayStart->Position2D();
        EXPECT_LT(glm::distance(pucks[0]->GetObject().Position2D(), muzzle + loop.stop), 0.5f);
        EXPECT_EQ(Streaks(), loop.legs);
        EXPECT_EQ(shooter->ImpactProjectileTrigger()->IsActive(), loop.strikes);
        shooter->GetObject().DestroyNow();
        // The second ring uses the same places, so the first one's cannons have to be gone before
        // it is built.
        for (const Ref<AnimalCannon>& cannon : cannons) cannon->GetObject().DestroyNow();
        // Lets the streaks and the puck fade, since the next round counts them from nothing.
        RunSeconds(1.5);
    }
}

// The trigger that stands for the puck, the pause and the reset are all timed against the interval
// of 3 seconds.
TEST_F(HockeyShooterTest, ShootsNoMoreWhilePausedAndStartsItsTimeOverOnAReset) {
    StartRun();
    const Ref<HockeyShooter> shooter = PutShooter({Target, 6}, 270);
    EXPECT_NEAR(shooter->ModInterval(), 3, 0.01);
    const double start = Time::ExactNow();
    ASSERT_TRUE(WaitUntil([&] { return shooter->Shooting(); }, 4));
    // Outside the challenge mode the first shot comes half a second before the interval.
    EXPECT_NEAR(Time::ExactNow() - start, 3 - 0.5, 0.05);
    ASSERT_TRUE(WaitUntil([&] { return !shooter->Shooting(); }, 2));
    ASSERT_TRUE(shooter->ImpactProjectileTrigger());
    EXPECT_TRUE(shooter->ImpactProjectileTrigger()->IsActive()) << "it stands in for the puck where it struck";
    // The trigger stays only for a moment after the strike; 0.12 seconds later it must be off
    // again.
    RunSeconds(0.12);
    EXPECT_FALSE(shooter->ImpactProjectileTrigger()->IsActive());

    GameEventManager::SendEvent(PauseEvent{true});
    // Longer than the whole interval, so a clock that ran on during the pause would have brought a
    // shot.
    RunSeconds(4);
    EXPECT_FALSE(shooter->Shooting());
    GameEventManager::SendEvent(PauseEvent{false});
    // The reset has to arrive in the middle of a shot, to show that it breaks one off.
    ASSERT_TRUE(WaitUntil([&] { return shooter->Shooting(); }, 4));
    GameEventManager::SendEvent(LevelResetEvent{});
    RunFrames(3);
    EXPECT_FALSE(shooter->Shooting()) << "the slap is called off";
    // Short of the 2.5 seconds that a first shot takes, so a shot seen here would mean that the
    // wait was not started over.
    RunSeconds(2);
    EXPECT_FALSE(shooter->Shooting()) << "and the wait starts over";
}

// No hero is needed: the door is opened by the impact trigger alone, from the left, where the
// shooter stands at the door's own height.
TEST_F(HockeyShooterTest, APuckKnocksAOneWayDoorOpenFromItsOpenSide) {
    StartRun();
    const Ref<AutoDoor> door = Put<AutoDoor>("pieces/transport/one_way_door", {Target, Course::Floor + 1.5f});
    const Ref<HockeyShooter> shooter = PutShooter({Target - 4, Course::Floor + 1.5f});
    RunFrames(2);
    // A door that was open from the start would pass the last check without any puck.
    ASSERT_FALSE(door->Open());
    ASSERT_TRUE(WaitUntil([&] { return shooter->Shooting(); }, 4));
    ASSERT_TRUE(WaitUntil([&] { return !shooter->Shooting(); }, 2));
    // The door answers the trigger in a later frame, hence a short wait and not a plain check.
    EXPECT_TRUE(WaitUntil([&] { return door->Open(); }, 0.5)) << "the puck stood in for a shot where it struck";
}

/// Player 2 builds in free play, and both run.
class HockeyShooterInAMatch : public PiecesInAMatch {
protected:
    // Picks by the piece's `Name`, which is written differently from the name of the template it
    // is made from.
    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        return PlacedBy(player, [](const Placeable& piece) { return piece.Name == "HockeyShooter"; });
    }
};

TEST_F(HockeyShooterInAMatch, EveryWayRoundItIsSavedRestoredRunPausedAndResetAndStrikesARunner) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // One on the floor that shoots back at the start; the others turned, overhead and aimed away.
    const std::vector<Laid> laid = {{"hockey_shooter", {-4, 1}, 180},
                                    {"hockey_shooter", {0, 8}, 0},
                                    {"hockey_shooter", {3, 8}, 90},
                                    {"hockey_shooter", {6, 8}, 270}};
    LayOut("pieces/traps/", laid);
    RunSeconds(0.5);
    // Clearing takes the laid pieces away, so the checks that follow use the restored ones.
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, PiecesOf);
    ASSERT_FALSE(restored.empty());

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(1);
    ExpectActive(restored);
    Character& runner = CharacterOf(1);
    // The first shooter stands on the floor and is turned to shoot left, so the runner is struck
    // where it starts, without being moved.
    ASSERT_TRUE(WaitUntil([&] { return runner.Dying(); }, 5)) << "the floor shooter reaches the start";
    EXPECT_EQ(runner.LastDeath.name, "HockeyShooter");
    Screenshot("hockey_shooter_in_a_match");

    PauseAndReset();
    ExpectActive(restored);
}

TEST_F(HockeyShooterInAMatch, APuckGoesInAtOneTeleporterAndOnFromItsPartner) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    // Places each piece for player 2. One that is networked also gets its surrogate, which is
    // looked up by the piece's ID and so comes after placing.
    const auto lay = [](const std::string& name, Vec2 position) {
        Ref<Placeable> piece = Template<Placeable>("pieces/" + name).Instantiate({.position = Vec3(position, 0)});
        piece->Place(2);
        if (piece->IsNetworked) GameControl::Current()->SpawnNetSurrogate(piece->ID);
        return piece;
    };
    lay("traps/hockey_shooter", {-6, 5});
    const Ref<Teleporter> entry = lay("transport/teleporter", {-3, 5}).As<Teleporter>();
    const Ref<Teleporter> exit = lay("transport/teleporter", {3, 8}).As<Teleporter>();
    lay("platforms/crate", {6, 8});
    RunSeconds(0.5);
    // The pads find each other once both are laid. The rest of the test depends on this pair and
    // on its direction.
    ASSERT_EQ(entry->Destination, exit);

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    // A puck shot before the pad is ready would fly past it, so this is waited for first.
    ASSERT_TRUE(WaitUntil([&] { return entry->CanTeleport(); }, 3));
    ASSERT_TRUE(WaitUntil([] { return !Scene::FindAll<PuckSprite>().empty(); }, 4));
    const Vec2 puck = Scene::FindAll<PuckSprite>()[0]->GetObject().Position2D();
    // The crate's middle is at x = 6 and its near face half a unit before it, at 5.5. The height
    // of 8 is the partner's; the shot began at 5.
    EXPECT_NEAR(puck.x, 5.5f, 0.2f) << "it struck the crate beyond the partner";
    EXPECT_NEAR(puck.y, 8, 0.5f);
    // The pads flash in their colour where the puck goes in and where it comes out.
    const auto flashes = Scene::FindAll<TeleporterProjectileSend>();
    ASSERT_EQ(flashes.size(), 2u);
    for (const Ref<Teleporter>& pad : {entry, exit}) {
        // Two flashes in all and one that fits each pad leave none over: a flash has to hang under
        // its pad, have its colour and lie within one unit of it.
        EXPECT_EQ(std::ranges::count_if(flashes,
                                        [&](const auto& flash) {
                                            return flash->GetObject().IsUnder(pad->GetObject()) &&
                                                   flash->spriteRenderer->color == pad->GridColor() &&
                                                   glm::distance(flash->GetObject().Position2D(),
                                                                 pad->GetObject().Position2D()) < 1;
                                        }),
                  1);
    }
    Screenshot("hockey_shooter_through_a_teleporter");
}

}  // namespace
}  // namespace brambleton
