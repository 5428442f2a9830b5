/*
 * Tests how wind and a black hole change the flight of projectiles. A launcher is laid, the run is
 * started, and the tests poll its next shot at each check of WaitUntil until the flight ends or
 * time runs out. What they judge is the extremes gathered on the way, such as the steepest climb
 * or the least distance, as a single look could miss the moment of the bend. The messages about
 * destroyed projectiles tell which launcher's shots were used up.
 */
#include "../pieces_in_a_match.h"
#include "game/character/life_fixture.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/net/messages/piece_messages.h"
#include "game/pieces/projectile.h"
#include "game/pieces/traps/launchers/projectile_launcher.h"

namespace brambleton {
namespace {

/// Player 2 sets a paper-plane launcher and a crossbow to shoot across a blower that blows upwards.
class BlowerShot : public PiecesInAMatch {
protected:
    // The list can hold empty references and shots that are no longer flying, so both are passed
    // over. Returns null while the launcher has nothing in the air.
    static Ref<Projectile> FlyingFrom(const Placeable& launcher) {
        for (const Ref<Projectile>& shot : Projectile::AllProjectiles) {
            if (shot && shot->Flying() && shot->LaunchedFrom.Get() == &launcher) return shot;
        }
        return nullptr;
    }

    /// Follows the next shot of a launcher until its flight ends, or for `seconds`.
    struct Flight {
        // Starts far below any real climb, so that the first sample replaces it. It stays at -100
        // if no shot came, which fails the checks for a minimum.
        float steepest = -100;  ///< Of its climb, as the ratio of rise to run.
        float highest = -100;
        bool ended = false;
    };
    static Flight Follow(const Placeable& launcher, float seconds) {
        Flight flight;
        // An EXPECT, because an ASSERT cannot leave a function that returns a value. The null
        // check below does the leaving.
        EXPECT_TRUE(WaitUntil([&] { return FlyingFrom(launcher); }, 4));
        const Ref<Projectile> shot = FlyingFrom(launcher);
        if (!shot) return flight;
        flight.ended = !WaitUntil(
            [&] {
                if (!shot->Flying()) return true;
                const Vec2 velocity = shot->Velocity();
                // Skips samples with hardly any forward speed, where the ratio would blow up or
                // change sign. A shot moving 5 across and 1 up counts as 0.2.
                if (velocity.x > 0.1f) flight.steepest = std::max(flight.steepest, velocity.y / velocity.x);
                flight.highest = std::max(flight.highest, shot->GetObject().Position().y);
                return false;
            },
            seconds);
        flight.ended = !shot->Flying();
        return flight;
    }

    HeardMessages<MsgProjectileDestroyed> spent;
};

TEST_F(BlowerShot, TheWindBendsABoltUpwardsAndCrumplesAPaperPlaneAsItBendsIt) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    std::vector<Ref<Placeable>> pieces;
    for (const auto& [name, position] :
         {std::pair{"traps/paper_plane_launcher", Vec2(-4, 5)}, std::pair{"traps/crossbow", Vec2(-4, 3)},
          std::pair{"platforms/blower", Vec2(0, 1)}}) {
        pieces.push_back(
            Template<Placeable>(std::string("pieces/") + name).Instantiate({.position = Vec3(position, 0)}));
        RunFrames(1);
        pieces.back()->Place(2);
    }
    // The pieces keep the order of the list above: planes at height 5, crossbow at height 3, and
    // the blower under both paths at x 0.
    const Placeable& planes = *pieces[0];
    const Placeable& crossbow = *pieces[1];

    ASSERT_NO_FATAL_FAILURE(RunBoth());

    const Flight bolt = Follow(crossbow, 1.2f);
    EXPECT_GT(bolt.steepest, 0.15f) << "the wind turned it upwards";
    EXPECT_GT(bolt.highest, 4) << "and lifted it well above where it was shot";
    // Only the crossbow's ID is ruled out, since paper planes may have been used up while the bolt
    // was being followed.
    for (const MsgProjectileDestroyed& message : spent.messages) {
        EXPECT_NE(message.LauncherID, crossbow.ID) << "a bolt is not paper";
    }

    const Flight plane = Follow(planes, 3);
    // Steepness is checked as well as the end, as a plane that was destroyed on first contact
    // would also have ended.
    EXPECT_GT(plane.steepest, 0.2f) << "the wind caught it before it crumpled";
    EXPECT_TRUE(plane.ended) << "and it crumpled in the wind";
    EXPECT_TRUE(
        std::ranges::any_of(spent.messages, [&](const auto& message) { return message.LauncherID == planes.ID; }));

    GameEventManager::SendEvent(PauseEvent{.Paused = true, .PlayerNumber = 1});
    RunSeconds(0.3);
    GameEventManager::SendEvent(PauseEvent{.Paused = false, .PlayerNumber = 1});
    GameEventManager::SendEvent(LevelResetEvent{});
    RunSeconds(0.5);
    ExpectActive(pieces);
}

TEST_F(BlowerShot, ABlackHoleDrawsInABoltThatPassesNearAndSwallowsIt) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    std::vector<Ref<Placeable>> pieces;
    for (const auto& [name, position] :
         {std::pair{"traps/crossbow", Vec2(-5, 5)}, std::pair{"traps/blackhole", Vec2(0, 4)}}) {
        pieces.push_back(
            Template<Placeable>(std::string("pieces/") + name).Instantiate({.position = Vec3(position, 0)}));
        RunFrames(1);
        pieces.back()->Place(2);
    }
    // The hole lies at height 4 and the crossbow at 5, so a bolt that flew straight on would come
    // no nearer than about 1. Less than 0.6 needs a pull.
    const Vec2 hole = pieces[1]->GetObject().Position2D();

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    ASSERT_TRUE(WaitUntil([&] { return FlyingFrom(*pieces[0]); }, 4));
    const Ref<Projectile> bolt = FlyingFrom(*pieces[0]);
    float nearest = 100;
    // The bolt has to end within two seconds, or the position read below would not be the one
    // where it ended.
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (!bolt->Flying()) return true;
            nearest = std::min(nearest, glm::distance(bolt->GetObject().Position2D(), hole));
            return false;
        },
        2));
    EXPECT_LT(nearest, 0.6f) << "drawn in from a cell above";
    EXPECT_LT(bolt->GetObject().Position().x, 1) << "it ended in the hole, not beyond";
}

}  // namespace
}  // namespace brambleton
