/*
 * Checks a set of independent helpers on small scenes built in code or from XML: an object pool, a
 * gentle scene load, sprite ordering, inherited motion, screen pinning and a tracking graph. Each
 * test sets up its objects, runs a known number of frames and compares exact positions or counts.
 * Frames matter throughout, because most of these helpers update once per frame.
 */
#include "engine/render/effects/line.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "engine/system/files/data_folder.h"
#include "game/core/display/sort_order.h"
#include "game/core/util/inherit_motion.h"
#include "game/core/util/obj_pool.h"
#include "game/core/util/scene_manager_wrapper.h"
#include "support/expected_log.h"
#include "support/scene_test.h"
#include "support/temporary_folder.h"

namespace brambleton {
namespace {

using SceneHelpersTest = SceneTest;

TEST_F(SceneHelpersTest, PoolHandsOutItsOldestCopyAndDoublesWhenEmpty) {
    ExpectedLog overrun("Pool Queue overrun!");
    ExpectedLog twice("Pool already contained this object");
    Ref<ObjPool> pool = Object::Create("Launcher")->Add<ObjPool>();
    pool->Initilize(*Object::Create("Ball"), 3);

    std::vector<Ref<Object>> taken;
    // The pool starts with three copies, so the fourth request finds it empty. It logs the overrun
    // and doubles to six.
    for (int count = 0; count < 4; ++count) taken.push_back(pool->GetObjFromPool());
    EXPECT_TRUE(std::ranges::is_sorted(taken, {}, [](const Object* copy) { return copy->Serial(); }));
    EXPECT_FALSE(taken[0]->IsActive());
    EXPECT_EQ(overrun.Count(), 1);
    EXPECT_EQ(Scene::FindPath("PoolHolder")->ChildCount(), 6);

    pool->AddObjToPool(*taken[0]);
    // The second return of the same copy must only be logged; queued twice, it could be handed to
    // two users.
    pool->AddObjToPool(*taken[0]);
    pool->GetObject().Destroy();
    RunFrames(2);
    EXPECT_FALSE(taken[0]);
    // Destroying the pool takes the three copies it holds, two never handed out and one returned.
    // The three still in use remain.
    EXPECT_EQ(Scene::FindPath("PoolHolder")->ChildCount(), 3);
}

TEST_F(SceneHelpersTest, GentleLoadClearsTheOldSceneFirstAndEndsInTheNew) {
    // The title keeps its announcement's picture in the data folder.
    const TemporaryFolder data;
    DataFolder::Open(data.Path());
    Ref<Object> leftover = Object::Create("Leftover");
    Ref<Component> runner = Object::Create("Runner")->Add<Component>();
    // The routine runs on this object, which therefore has to survive the scene change that the
    // routine itself causes.
    runner->GetObject().KeepAcrossScenes();
    RoutineHandle load = runner->StartRoutine(SceneManagerWrapper::DoGentleSceneLoad("MainMenu"));

    RunSeconds(0.45);
    EXPECT_TRUE(leftover);
    // Steps frame by frame to stop right when the old scene is gone, so the next check sees the
    // load still under way.
    for (int frame = 0; frame < 10 && leftover; ++frame) RunFrames();
    EXPECT_FALSE(leftover);
    EXPECT_TRUE(load.IsRunning());

    RunFrames(10);
    EXPECT_FALSE(load.IsRunning());
    EXPECT_EQ(Scene::Name(), "MainMenu");
}

TEST_F(SceneHelpersTest, SortOrderKeepsTheOrderAmongTheSpritesThatRemain) {
    Ref<Object> piece = Spawn(R"(
        <object name="Piece">
          <Sprite order="2"/>
          <object name="Gone"><Sprite/></object>
          <object name="Dust"><Particles order="5"/></object>
        </object>)");
    SortOrder order(*piece);
    // Destroyed after SortOrder was built from the piece, so setting the order must cope with a
    // sprite that no longer exists.
    piece->FindChild("Gone")->DestroyNow();
    // Going from 300 back to 0 shows that offsets are kept and not added up: the sprite gets 302,
    // then 2.
    for (int base : {300, 0}) {
        order.setSortOrder(base);
        EXPECT_EQ(piece->Find<Sprite>()->order, base + 2);
        EXPECT_EQ(piece->FindInChildren<Particles>()->order, base + 5);
    }
}

TEST_F(SceneHelpersTest, InheritedMotionIsMeasuredOneOrTwoStepsBack) {
    Ref<Object> old = Spawn(R"(<object name="Old" position="4 4"><InheritMotion/></object>)");
    Ref<Object> late =
        Spawn(R"(<object name="New" position="4 4"><InheritMotion UseNewCalculationMethod="true"/></object>)");
    auto motion = [](Object* mover) { return mover->Find<InheritMotion>()->GetPhysicsModifiers()[0]; };
    RunFrames();
    EXPECT_EQ(motion(late).Direction, Vec2(0));

    for (Object* mover : {old, late}) mover->SetPosition(Vec2(4.5f, 4));
    // Half a unit in a frame of 1/60 second is a speed of 30. The old method sees the move at
    // once; the new one reports it a frame later.
    EXPECT_NEAR(motion(old).Magnitude, 30, 0.001f);
    RunFrames();
    EXPECT_EQ(motion(old).Magnitude, 0);
    EXPECT_NEAR(motion(late).Magnitude, 30, 0.001f);
    EXPECT_EQ(motion(late).Direction, Vec2(1, 0));
}

TEST_F(SceneHelpersTest, PinnedObjectSitsUnderItsScreenPoint) {
    Ref<Object> pin = Spawn(R"(
        <object name="Rig">
          <object name="Eye" position="3 0 -10"><Camera fieldOfView="90"/></object>
          <object name="Pin"><ScreenToWorld ScreenLocation="0.5 1" mainCamera="../Eye"/></object>
        </object>)")
                          ->FindChild("Pin");
    RunFrames();
    // With a 90 degree view, the visible half height 10 units away is 10 * tan(45°) = 10, so the
    // top centre lies at (3, 10, 0).
    EXPECT_LT(glm::distance(pin->Position(), Vec3(3, 10, 0)), 0.001f);
}

TEST_F(SceneHelpersTest, TrackGraphScrollsAndStaysInsideItsBackground) {
    Ref<Object> mover = Spawn(R"(
        <object name="Mover">
          <TrackGraph trackedValueType="ySpeed" trackedObjects="." graphPoints="4" scaleY="2" background="Frame"/>
          <object name="Frame"><Sprite image="ui/panel" size="8 6"/></object>
        </object>)");
    for (float y : {0.0f, 1.0f, 50.0f, 49.5f}) {
        mover->SetPosition(Vec2(0, y));
        RunFrames();
    }
    // Each sample is the movement since the previous frame times scaleY: 0, 1, 49 and -0.5 become
    // 0, 2, 98 and -1. The 98 is cut to 3, half the background's height. Four points over a width
    // of 8 lie 2 apart, starting at -4.
    EXPECT_EQ(Scene::Find<Line>()->points, (std::vector<Vec3>{{-4, 0, 0}, {-2, 2, 0}, {0, 3, 0}, {2, -1, 0}}));
}

}  // namespace
}  // namespace brambleton
