/*
 * Lays two record players, sends them through a save and restore, and plays one long run on the
 * first while the mirrored second serves as the control that must stay put. The run is a single
 * chain: stand, dance, pause, halt, dance up the second leg, leave, and reset, each stage starting
 * from where the last one left the platform. Movement is read from the local position, which is
 * zero at home, and the state and sound counts are checked beside it. A smaller test at the end
 * covers the rule for the easing curve when the piece is loaded.
 */
#include "game/pieces/platforms/movers/dancing_mover.h"

#include "../piece_fixture.h"
#include "../pieces_in_a_match.h"
#include "engine/anim/animator.h"
#include "engine/assets/content_node.h"
#include "engine/audio/sound_recorder.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"
#include "engine/system/os/build_info.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"

namespace brambleton {
namespace {

/// Player 2 lays a record player on the ground and a mirrored one in the air; player 1 dances on the first.
class DancingMoverInAMatch : public PiecesInAMatch {
protected:
    using RecordPlayer = DancingMoverRecordPlayer;
    using State = RecordPlayer::DancingMoverState;

    static constexpr PadButton DanceButton = BookButton;

    static std::vector<Ref<Placeable>> PiecesOf(int player) {
        return PlacedBy(player, [](const Placeable& piece) { return piece.Name == "DancingMover"; });
    }

    // Relative to the parent, so zero means home wherever the piece was laid.
    static Vec2 Local(const RecordPlayer& player) { return Vec2(player.GetObject().LocalPosition()); }

    static bool OnIt(const DancingMovingMultipiecePlatform& mover) {
        return CharacterOf(1).IsStandingOn(&mover.GetObject());
    }

    // Lives as long as the fixture, so the counts of posted sounds are totals for the whole test,
    // not for one stage.
    SoundRecorder sounds;
};

TEST_F(DancingMoverInAMatch, CarriesADancerOutAndUpStopsWithoutOneAndGoesHomeWhenLeft) {
    StartMatch(GameMode::FREEPLAY, 2);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE));
    const std::vector<Laid> laid = {{"dancing_mover", {-5, 1}, 0}, {"dancing_mover", {6, 6}, 0}};
    for (size_t index = 0; index < laid.size(); ++index) {
        Ref<Placeable> piece = Template<Placeable>("pieces/platforms/" + laid[index].piece)
                                   .Instantiate({.position = Vec3(laid[index].position, 0)});
        // Mirrored before it is placed, so that the scale is part of what gets saved; the restored
        // copy must still read -1.
        if (index == 1) piece->GetObject().SetLocalScale({-1, 1, 1});
        RunFrames(2);
        piece->Place(2);
    }
    RunSeconds(0.5);

    // From here on the test works with the restored pieces, in the order of the laid list: index 0
    // is the one danced on, index 1 the mirrored one.
    const std::vector<Ref<Placeable>> restored = SaveClearAndRestore(laid, PiecesOf);
    ASSERT_EQ(restored.size(), 2u);
    EXPECT_EQ(restored[1]->GetObject().LocalScale().x, -1) << "the mirror is kept";
    const Ref<DancingMovingMultipiecePlatform> mover = restored[0].As<DancingMovingMultipiecePlatform>();
    const Ref<DancingMovingMultipiecePlatform> mirrored = restored[1].As<DancingMovingMultipiecePlatform>();
    ASSERT_TRUE(mover && mirrored);
    RecordPlayer& player = *mover->recordPlayer;
    // Kept in world space, so the check after the return also proves that the piece as a whole has
    // not shifted.
    const Vec2 home = player.GetObject().Position2D();
    Object& lamp = *player.GetObject().FindChild("Lamp");
    EXPECT_FALSE(lamp.Find<Sprite>()->IsEnabled()) << "its power light is off while building";

    // A fatal assertion inside a helper ends only that helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(RunBoth());
    RunSeconds(0.5);
    ExpectActive(restored);
    EXPECT_TRUE(lamp.Find<Sprite>()->IsEnabled());
    EXPECT_EQ(lamp.Find<Animator>()->StateName(), "Blink");

    // Up on to it, and only standing: it stays where it is.
    PadOf(1).Hold(AcceptButton);
    // Accept is held while steering right, and let go once the character is past x -5.4, near the
    // middle of the piece laid at x -5.
    SteerUntil(1, {1, 0}, [] { return CharacterOf(1).GetObject().Position().x > -5.4f; });
    PadOf(1).Release(AcceptButton);
    ASSERT_TRUE(WaitUntil([&] { return OnIt(*mover); }, 3));
    RunSeconds(0.5);
    EXPECT_TRUE(mover->CharacterOnPlatform);
    EXPECT_EQ(player.MovementState(), State::STAND_BY);
    EXPECT_EQ(Local(player), Vec2(0));

    // Dancing sets it off to the right, and the dancer rides along.
    const float riderStart = CharacterOf(1).GetObject().Position().x;
    PadOf(1).Hold(DanceButton);
    ASSERT_TRUE(WaitUntil([&] { return player.MovementState() == State::MOVE; }, 1));
    EXPECT_EQ(sounds.TimesPosted("SFX_DancingMover_Start"), 1);
    RunSeconds(0.8);
    const float out = Local(player).x;
    EXPECT_GT(out, 0.5f);
    EXPECT_EQ(Local(player).y, 0) << "along first, then up";
    EXPECT_TRUE(OnIt(*mover));
    // Compares how far each has moved rather than where each is, as the rider need not stand at
    // the platform's centre. The 0.3 allows for a little slip.
    EXPECT_NEAR(CharacterOf(1).GetObject().Position().x - riderStart, out, 0.3f);
    EXPECT_EQ(mirrored->recordPlayer->MovementState(), State::STAND_BY) << "nobody dances on the other";

    GameEventManager::SendEvent(PauseEvent{.Paused = true, .PlayerNumber = 1});
    RunFrames(1);
    // Sampled one frame after the pause event, so the comparison covers only time in which the
    // pause is already in force.
    const Vec2 paused = Local(player);
    RunSeconds(0.4);
    EXPECT_EQ(Local(player), paused);
    EXPECT_EQ(lamp.Find<Animator>()->Speed(), 0);
    GameEventManager::SendEvent(PauseEvent{.Paused = false, .PlayerNumber = 1});

    // Standing still again, it glides to a halt.
    PadOf(1).Release(DanceButton);
    ASSERT_TRUE(WaitUntil([&] { return player.MovementState() == State::STAND_BY; }, 1));
    // The state turns to STAND_BY while the platform may still be gliding, so the speed is read
    // only after a further second.
    RunSeconds(1);
    EXPECT_EQ(player.CurrentMovementSpeed(), 0);
    const Vec2 halted = Local(player);
    RunSeconds(0.3);
    EXPECT_EQ(Local(player), halted);
    // The value in out was taken before the pause, and the platform went on moving until the dance
    // ended, so it must have come further since.
    EXPECT_GT(halted.x, out);

    // Dancing again, it carries on round the corner and up; rising, it tells its rider only how it moves along.
    PadOf(1).Hold(DanceButton);
    float highest = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            // Looks at the climb alone: at y 0 the platform is still on the level leg, and from
            // 1.9 up the check is left off. In between, the direction given to riders must have no
            // vertical part.
            if (Local(player).y > 0 && Local(player).y < 1.9f) {
                EXPECT_EQ(mover->GetPhysicsModifiers().front()->Direction.y, 0);
            }
            // Keeps the peak seen on any frame; the wait ends once it passes 1.2, which is partway
            // up.
            highest = std::max(highest, Local(player).y);
            return highest > 1.2f;
        },
        4));
    // The climb begins where the level leg ends, so x has to stay at 3 while y grows.
    EXPECT_NEAR(Local(player).x, 3, 0.001f);
    EXPECT_TRUE(OnIt(*mover)) << "lifted with it";
    Screenshot("dancing_mover_lifting");
    PadOf(1).Release(DanceButton);

    // Left alone, it waits a moment and goes home.
    std::optional<float> returnedAt;
    Vec2 left;
    // The condition runs while the character walks left, so it doubles as a probe that catches the
    // frame on which the state becomes RETURN. It ends the walk only when the character is past x
    // -7.5 and on the ground.
    SteerUntil(1, {-1, 0}, [&] {
        // Taken once, as returnedAt is empty only until the first sighting. For example, if RETURN
        // is seen at 20.0, the position must equal left on every check before 20.9.
        if (!returnedAt && player.MovementState() == State::RETURN) {
            returnedAt = Time::Now();
            left = Local(player);
        }
        if (returnedAt && Time::Now() - *returnedAt < 0.9f) {
            EXPECT_EQ(Local(player), left) << "it waits first";
        }
        return CharacterOf(1).GetObject().Position().x < -7.5f && CharacterOf(1).OnGround();
    });
    // Without this, a walk that never saw RETURN would skip the waiting check unnoticed.
    EXPECT_TRUE(returnedAt);
    EXPECT_TRUE(WaitUntil([&] { return player.AtOrigin() && player.MovementState() == State::STAND_BY; }, 6));
    EXPECT_NEAR(glm::distance(player.GetObject().Position2D(), home), 0, 0.001f);
    EXPECT_EQ(sounds.TimesPosted("SFX_DancingMover_Return"), 1);
    EXPECT_EQ(sounds.TimesPosted("SFX_DancingMover_Return_Stop"), 1) << "once home, and not again while it rests";
    sounds.Record(0.5);
    sounds.SaveWav(BuildInfo::BuildFolder() / "sounds" / "dancing_mover.wav");

    // A reset takes it home at once, even from away.
    Object& rider = CharacterOf(1).GetObject();
    // Keeps the character's own depth and changes only x and y.
    rider.Teleport({-5, 2, rider.Position().z});
    ASSERT_TRUE(WaitUntil([&] { return OnIt(*mover); }, 3));
    PadOf(1).Hold(DanceButton);
    ASSERT_TRUE(WaitUntil([&] { return Local(player).x > 0.5f; }, 3));
    PadOf(1).Release(DanceButton);
    GameEventManager::SendEvent(LevelResetEvent{});
    // A single frame is too short for the ordinary return, which waits first, so being at the
    // origin here can only come from the reset.
    RunFrames(1);
    EXPECT_TRUE(player.AtOrigin());
    EXPECT_EQ(player.CurrentMovementSpeed(), 0);
    RunSeconds(1);
    ExpectActive(restored);
    // A second look after a second shows that no leftover motion carries it off again.
    EXPECT_TRUE(player.AtOrigin());
}

using DancingMoverCurves = PieceTest;

// The curve's keys read as position: value. One that starts at .1 loads, while one that starts at
// 0 is refused with ContentError as the object is spawned, so a platform that would stall short of
// its goal never gets into play.
TEST_F(DancingMoverCurves, MustBeAboveNothingWhereALegEndsOrItWouldNeverGetThere) {
    const auto withCurve = [](std::string_view curve) {
        return fmt::format(R"(<object name="Mover"><DancingMovingMultipiecePlatform recordPlayer="Player"/>
            <object name="Goal" position="3 2"/>
            <object name="Player"><DancingMoverRecordPlayer dancingPlatform=".." destination="../Goal"
                movementEaseCurveY="{}"/></object></object>)",
                           curve);
    };
    EXPECT_TRUE(Spawn(withCurve("0: .1, 1: 1")));
    EXPECT_THROW(Spawn(withCurve("0: 0, 1: 1")), ContentError);
}

}  // namespace
}  // namespace brambleton
