/*
 * Shoots a crossbow bolt through a pair of teleporters and checks where it comes out, which way it
 * then flies and who gets the point for the kill. Player 2's three pieces are laid while building,
 * and the pair is joined before the run starts. Player 1 is then steered into the path of the
 * turned bolt, and one handle follows that bolt from the shot until it has come out.
 */
#include "../pieces_in_a_match.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "game/character/life_fixture.h"
#include "game/net/messages/match_messages.h"
#include "game/pieces/projectile.h"
#include "game/pieces/transport/teleporter.h"

namespace brambleton {
namespace {

/// Player 2 sets a crossbow to shoot into a teleporter high up, whose partner lies upside down on the ground; player 1
/// stands beside the partner.
class TeleporterShot : public PiecesInAMatch {
protected:
    static Ref<Projectile> FlyingShot() {
        // Empty handles in the list are skipped, and while nothing is in flight the empty result
        // makes the test's wait go on.
        for (const Ref<Projectile>& shot : Projectile::AllProjectiles) {
            if (shot && shot->Flying()) return shot;
        }
        return nullptr;
    }

    HeardMessages<MsgPointAwarded> points;
};

TEST_F(TeleporterShot, ABoltThroughATeleporterComesOutOfItsPartnerTurnedAndKillsForTheCrossbowsOwner) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = {
        {"traps/crossbow", {-3, 6}, 0}, {"transport/teleporter", {1, 6}, 0}, {"transport/teleporter", {5, 1}, 180}};
    std::vector<Ref<Placeable>> pieces;
    for (const Laid& piece : laid) {
        pieces.push_back(Template<Placeable>("pieces/" + piece.piece)
                             .Instantiate({.position = Vec3(piece.position, 0), .rotation = FromAngle(piece.angle)}));
        RunFrames(1);
        pieces.back()->Place(2);
        // What the placing cursor asks of the host.
        if (pieces.back()->IsNetworked) GameControl::Current()->SpawnNetSurrogate(pieces.back()->ID);
        RunFrames(2);
    }
    const Ref<Teleporter> high = pieces[1].As<Teleporter>();
    const Ref<Teleporter> low = pieces[2].As<Teleporter>();
    ASSERT_TRUE(WaitUntil([&] { return high->Destination == low && low->Destination == high; }, 2));

    ASSERT_NO_FATAL_FAILURE(RunBoth());
    SteerUntil(1, {1, 0}, [] { return CharacterOf(1).GetObject().Position().x > 1.5f; });

    ASSERT_TRUE(WaitUntil([] { return FlyingShot(); }, 4));
    const Ref<Projectile> bolt = FlyingShot();
    EXPECT_GT(bolt->Velocity().x, 0);
    // The bolt enters at a height of 6 and the partner lies at 1, so being below 2 marks the trip.
    // A bolt that stops early ends the wait as well, and the next check tells the two apart.
    ASSERT_TRUE(WaitUntil([&] { return bolt->GetObject().Position().y < 2 || !bolt->Flying(); }, 2));
    ASSERT_TRUE(bolt->Flying()) << "it went through instead of stopping at the doorway";
    EXPECT_NEAR(bolt->GetObject().Position().y, 1, 0.35f) << "out of the middle of the partner";
    // The bolt went in with a positive x, and the partner's 180 degrees make that negative, back
    // towards player 1.
    EXPECT_LT(bolt->Velocity().x, 0) << "turned with the upside-down partner";
    EXPECT_EQ(bolt->lastExitedTeleporter, low);
    Screenshot("teleporter_shot");
    EXPECT_EQ(Scene::FindAll<TeleporterProjectileSend>().size(), 2u) << "a flash going in and one coming out";

    ASSERT_TRUE(WaitUntil([] { return CharacterOf(1).Dying(); }, 2));
    EXPECT_EQ(CharacterOf(1).LastDeath.name, "Crossbow");
    ASSERT_TRUE(WaitUntil([&] { return !points.messages.empty(); }, 3));
    EXPECT_EQ(points.messages.front().PlayerNumber, 2);
    RunSeconds(0.5);
    EXPECT_TRUE(Scene::FindAll<TeleporterProjectileSend>().empty()) << "the flashes are gone";
}

}  // namespace
}  // namespace brambleton
