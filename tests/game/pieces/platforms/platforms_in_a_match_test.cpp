/*
 * Builds a level of platforms in a real match, saves it to a string, clears it, loads it back and
 * plays the restored copy. The run then goes through a pause, a resume and a level reset before
 * the runner crosses by way of a spring. Positions noted after loading are the baseline for the
 * later motion checks, and the bounce count noted before the run is the baseline for the spring.
 */
#include <fmt/format.h>

#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/pieces/platforms/blocks/ice.h"
#include "game/pieces/platforms/blocks/rotate_block.h"
#include "game/pieces/platforms/movers/ferris_wheel.h"
#include "game/pieces/platforms/movers/moving_platform.h"
#include "game/pieces/platforms/pushers/spring.h"
#include "game/pieces/platforms/pushers/treadmill.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/snapshots/snapshot_fixture.h"

namespace brambleton {
namespace {

class PlatformsInAMatch : public SnapshotTest {
protected:
    static constexpr float Turns[] = {0, 90, 180, 270};

    // Leaves the piece placed but idle. Nothing here enables it, since the switch to running has
    // to set it going.
    static Ref<Placeable> PutPiece(const std::string& name, Vec2 position, float angle, bool mirrored = false) {
        Ref<Placeable> piece = Template<Placeable>("pieces/platforms/" + name)
                                   .Instantiate({.position = ToVec3(position, 0), .rotation = FromAngle(angle)});
        if (mirrored) piece->GetObject().SetLocalScale({-1, 1, 1});
        piece->PickUp();
        piece->EnablePlacement(true);
        RunFrames(2);
        piece->Place(1);
        RunFrames(2);
        return piece;
    }

    static std::vector<Ref<MovingPlatform>> Platforms() { return Scene::FindAll<MovingPlatform>(); }

    static std::vector<Vec2> PlatformPositions() {
        std::vector<Vec2> positions;
        for (const Ref<MovingPlatform>& platform : Platforms()) positions.push_back(platform->GetObject().Position2D());
        return positions;
    }

    static float Furthest(const std::vector<Vec2>& from) {
        const std::vector<Vec2> now = PlatformPositions();
        float furthest = 0;
        // Pairs positions by index, so it relies on the scene listing the platforms in the same
        // order each time. Should there be more platforms now than in the earlier list, at()
        // throws instead of reading past its end.
        for (size_t i = 0; i < now.size(); ++i) furthest = std::max(furthest, glm::distance(now[i], from.at(i)));
        return furthest;
    }

    static int Bounces() {
        // The count belongs to the user's save data and does not start at zero for a test, so
        // callers compare it with an earlier reading.
        return StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(Stats::SpringBounces).count;
    }

    void SwitchToRunning() {
        HoldUntil(1, BackButton, [] { return CharacterOf(1).Enabled(); });
        ASSERT_TRUE(WaitForPhase(GamePhase::PLAY));
    }
};

TEST_F(PlatformsInAMatch, AreSavedRunPausedAndResetInEveryTurn) {
    StartBuilding();
    for (int i = 0; i < 4; ++i) {
        // The four turns stand at x = -6, -2, 2 and 6, with a spring at height 4 and a platform at
        // 9 in each column.
        PutPiece("spring", {-6.0f + 4 * i, 4}, Turns[i]);
        PutPiece("floating_platform", {-6.0f + 4 * i, 9}, Turns[i]);
    }
    // This one lies low in the runner's way and is the spring used at the end.
    PutPiece("spring", {0, 1}, 0);
    PutPiece("ice", {5, 1}, 0);
    PutPiece("treadmill", {-6, 13}, 0);
    PutPiece("rotating_block", {6, 13}, 0);
    PutPiece("track_platform", {-6, 11}, 0);
    PutPiece("ferris_wheel", {-2, 17}, 0);
    PutPiece("treadmill", {2, 13}, 0, true);
    PutPiece("track_platform", {4, 11}, 0, true);

    const std::string level = Capture();
    Saver().QuickClear(true);
    RunFrames(3);
    EXPECT_TRUE(Platforms().empty());
    ASSERT_TRUE(Saver().LoadXmlSnapshotFromString(level));
    RunFrames(3);
    ASSERT_EQ(Platforms().size(), 6u) << "four propeller platforms and two carts";
    // One scale is 1 and the other -1, so the product is -1 whichever cart is listed first.
    EXPECT_EQ(Platforms()[4]->GetObject().LocalScale().x * Platforms()[5]->GetObject().LocalScale().x, -1);
    ASSERT_EQ(Scene::FindAll<Spring>().size(), 5u);
    // Ice is counted by its parts: the single piece laid above has three.
    EXPECT_EQ(Scene::FindAll<Ice>().size(), 3u);
    ASSERT_EQ(Scene::FindAll<RotateBlock>().size(), 1u);
    ASSERT_EQ(Scene::FindAll<FerrisWheel>().size(), 1u);
    EXPECT_EQ(Scene::FindAll<FerrisWheel>().front()->Parts.size(), 4u);
    const Ref<RotateBlock> rotator = Scene::FindAll<RotateBlock>().front();
    const std::vector<Ref<Treadmill>> treadmills = Scene::FindAll<Treadmill>();
    ASSERT_EQ(treadmills.size(), 2u);
    EXPECT_EQ(treadmills[0]->GetObject().LocalScale().x * treadmills[1]->GetObject().LocalScale().x, -1);
    for (const Ref<Treadmill>& treadmill : treadmills) EXPECT_EQ(treadmill->Parts.size(), Treadmill::TreadCount);
    for (int i = 0; i < 4; ++i) {
        // Brings the angle into the range from 0 to 360 before comparing, so a platform loaded at
        // -90 reads as 270. The first four entries are taken to be the propeller platforms in the
        // order they were laid.
        EXPECT_NEAR(std::fmod(Platforms()[i]->GetObject().Angle() + 360, 360), Turns[i], 0.01f);
    }
    const std::vector<Vec2> placed = PlatformPositions();

    const int bounces = Bounces();
    SwitchToRunning();
    RunSeconds(1);
    EXPECT_GT(Furthest(placed), 1);
    for (const Ref<Treadmill>& treadmill : treadmills) {
        // The mirrored treadmill reports the same positive speed as the plain one, so the
        // magnitude alone does not tell which way it runs.
        EXPECT_NEAR(treadmill->GetPhysicsModifier().front()->Magnitude, 1.6f, 0.001f);
    }
    Screenshot("platforms_running");
    RunSeconds(1.3);
    EXPECT_NEAR(std::fmod(rotator->GetObject().Angle() + 360, 360), 270, 0.01f) << "one quarter turn by now";

    GameEventManager::SendEvent(PauseEvent{.Paused = true, .PlayerNumber = 1});
    RunFrames(1);  // A body reaches the last step's target in the next solve.
    const std::vector<Vec2> paused = PlatformPositions();
    RunSeconds(0.5);
    EXPECT_EQ(Furthest(paused), 0);
    GameEventManager::SendEvent(PauseEvent{.Paused = false, .PlayerNumber = 1});
    RunSeconds(0.2);
    EXPECT_GT(Furthest(paused), 0.1f);

    GameEventManager::SendEvent(LevelResetEvent{});
    RunFrames(1);
    // The frame after the reset may already contain a first small step, hence a tolerance instead
    // of equality.
    EXPECT_LT(Furthest(placed), 0.05f);
    EXPECT_NEAR(rotator->GetObject().Angle(), 0, 0.01f);
    RunSeconds(0.5);
    EXPECT_GT(Furthest(placed), 0.5f) << "it goes again after a reset";

    SteerUntil(1, {1, 0}, [] { return CharacterOf(1).GetObject().Position().x > -2.5f; });
    PadOf(1).Hold(AcceptButton);
    // Compares with the count from before the run, so the steering ends at the first bounce.
    SteerUntil(1, {1, 0}, [&] { return Bounces() > bounces; });
    PadOf(1).Release(AcceptButton);
    EXPECT_GT(CharacterOf(1).Velocity().y, 10) << "the spring in the way threw the runner";
    RunToGoal(1);
    Screenshot("platforms_crossed");
}

}  // namespace
}  // namespace brambleton
