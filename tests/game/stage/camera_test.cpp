/*
 * Tests the match camera against a small stage with two movable targets, then a few smaller camera
 * components on objects spawned from inline markup. The match tests share a fixture that hands the
 * level's bounds to the camera; they register targets, move them by hand, run frames and compare
 * the camera's place, its view or the targets' screen positions. Most expected values follow from
 * speed times time or from fitting a box to the screen's aspect, so changing a speed, a size or a
 * duration means working out the expectation again.
 */
#include "engine/render/camera.h"

#include "engine/anim/animator.h"
#include "engine/render/screen.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/lobby/treehouse/party_mode_toggle.h"
#include "game/lobby/treehouse/tree_house_render_control.h"
#include "game/lobby/treehouse/underground_trigger.h"
#include "game/stage/camera/camera_shaker.h"
#include "game/stage/camera/follow_camera.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/level.h"
#include "support/playtest.h"

namespace brambleton {

namespace {

class GameCamera : public Playtest {
protected:
    GameCamera() {
        StartIn("test/stage/shore");
        camera = Scene::Find<ZoomCamera>();
        first = Scene::FindPath("First");
        second = Scene::FindPath("Second");
        camera->SetBounds(Scene::Find<Level>()->GetCameraBounds());
    }

    // Snapping after the forced update starts the camera at the frame for these targets, so a test
    // does not begin with a long approach.
    void Follow(std::initializer_list<Object*> targets) {
        for (Object* target : targets) camera->AddTarget(*target);
        camera->ForceFrameUpdate();
        camera->SnapToTarget();
    }

    // The mode lives in the shared Modifiers instance rather than in the camera, so it can be
    // switched in the middle of a test.
    static void Mirror(CameraFlipModes mode) {
        Modifiers::GetInstance().SetModsApplied(true);
        Modifiers::GetInstance().CameraFlipMode = ToInt(mode);
    }

    // Gives fractions of the screen, with 0.5 in the middle; unmirrored, x grows to the right and
    // y upwards.
    Vec2 OnScreen(const Object& object) const { return camera->useCamera->WorldToView(object.Position()); }
    Vec2 Place() const { return camera->GetObject().Position2D(); }

    /// Sends one target running and hopping to the far corner while the other trails behind.
    void ExpectSmoothChase() {
        // The extra 0.5 leaves a quarter of a unit of slack on each side.
        const Rect walls = Rect::Around(camera->GetBounds().center, Vec2(camera->GetBounds().size) + 0.5f);
        Vec2 lastMove{0};
        for (int frame = 0; frame < 420; ++frame) {
            // Time stops at 4.5 seconds, which is frame 270, so the last 150 frames check that the
            // camera also comes to rest without a jolt. By then the first target has gone from x
            // -18 to 36 and the second from -16 to 6.5.
            const float time = std::min(frame / 60.0f, 4.5f);
            first->SetPosition(Vec2(-18 + 12 * time, -6 + 4 * time + 3 * std::abs(std::sin(3 * time))));
            second->SetPosition(Vec2(-16 + 5 * time, -6));
            const Bounds before = camera->GetCameraView();
            RunFrames();

            const Bounds view = camera->GetCameraView();
            const Vec2 move = view.center - before.center;
            // Compares this frame's movement with the last one's, so speed is free but sudden
            // changes of it are not. As lastMove starts at zero, the camera must be nearly at rest
            // when the chase begins. A failed ASSERT leaves only this helper; the calling test
            // goes on.
            ASSERT_LT(glm::distance(move, lastMove), 0.03f) << "a jolt in frame " << frame;
            lastMove = move;
            ASSERT_NEAR(view.size.y / before.size.y, 1, 0.01f) << frame;
            ASSERT_EQ(view.Flat().Intersection(walls), view.Flat()) << frame;
            for (const Object* target : {first.Get(), second.Get()}) {
                ASSERT_TRUE(Rect::Around(Vec2(0.5f), Vec2(0.96f)).Contains(OnScreen(*target))) << frame;
            }
        }
    }

    Ref<ZoomCamera> camera;
    Ref<Object> first, second;
};

TEST_F(GameCamera, FramesMovingTargetsSmoothlyInsideTheLevel) {
    Follow({first, second});
    RunSeconds(1);
    Screenshot("camera_close");
    ExpectSmoothChase();
    EXPECT_GT(OnScreen(*first).x, OnScreen(*second).x);
    Screenshot("camera_wide");
}

TEST_F(GameCamera, FramesThemMirroredToo) {
    Mirror(CameraFlipModes::FlipX);
    Follow({first, second});
    RunSeconds(1);
    ExpectSmoothChase();
    EXPECT_LT(OnScreen(*first).x, OnScreen(*second).x);
    EXPECT_GT(OnScreen(*first).y, OnScreen(*second).y);
    Screenshot("camera_mirrored");

    Mirror(CameraFlipModes::FlipY);
    RunFrames();
    EXPECT_GT(OnScreen(*first).x, OnScreen(*second).x);
    EXPECT_LT(OnScreen(*first).y, OnScreen(*second).y);
}

TEST_F(GameCamera, ClosesInOnOneWhoRestsAndStaysOffTheEdge) {
    first->SetPosition(Vec2(-39, 0));
    // A target this far out must not widen the view.
    second->SetPosition(Vec2(-1000, -1000));
    Follow({first, second});
    RunSeconds(15);
    EXPECT_NEAR(camera->GetCameraView().size.y, 15, 0.01f);
    // A view 15 high centred on x -39 would reach past the level's left edge at -40, so it is
    // pushed back until it touches that edge.
    EXPECT_NEAR(camera->GetCameraView().Min().x, -40, 0.01f);

    first->Destroy();
    RunFrames();
    const Vec2 place = Place();
    RunSeconds(1);
    EXPECT_EQ(Place(), place) << "with only a parked target it holds still";
}

TEST_F(GameCamera, ShowsTheWholeLevelWithoutTargetsAtAnyAspect) {
    for (const IVec2& screen : {IVec2(1024, 768), IVec2(2560, 1080)}) {
        Screen::SetSize(screen);
        const Bounds frame = camera->GetFrame(true, true);
        EXPECT_EQ(Vec2(frame.center), Vec2(0));
        // A minimum of zero means one side fits exactly and the other is no smaller than the
        // level. At 1024x768 the frame is 80 by 60, limited by width; at 2560x1080 it is about 109
        // by 46, limited by height.
        EXPECT_NEAR(std::min(frame.size.x - 80, frame.size.y - 46), 0, 0.01f);
    }
}

TEST_F(GameCamera, LeavesRoomForTheBookOnTheLeftOfTheScreen) {
    first->SetPosition(Vec2(10, -6));
    Follow({first, second});
    GameEventManager::SendEvent(NoteBookDisplayEvent{true});
    for (const CameraFlipModes mode : {CameraFlipModes::None, CameraFlipModes::FlipX}) {
        Mirror(mode);
        RunSeconds(5);
        // Dividing by the aspect turns a length in screen heights into a share of the width, about
        // 0.40 at 16:9. Mirroring must not move the free room to the right.
        EXPECT_GT(std::min(OnScreen(*first).x, OnScreen(*second).x), 0.714f / Screen::Aspect());
    }
}

TEST_F(GameCamera, DeadZoneDampsSmallMovesAndPauseStopsAll) {
    camera->unitBuffer = false;
    camera->UseDeadZone = true;
    Follow({first});
    RunSeconds(2);
    const Vec2 place = Place();
    first->SetPosition(first->Position2D() + Vec2(1.5f, 0));
    RunSeconds(1);
    EXPECT_NEAR(Place().x, place.x, 0.05f);

    GameEventManager::SendEvent(PauseEvent{true});
    first->SetPosition(Vec2(20, 0));
    RunSeconds(1);
    EXPECT_NEAR(Place().x, place.x, 0.05f);
}

TEST_F(GameCamera, OverlappingZipsGiveTheUsualSpeedBack) {
    Follow({first});
    const float usualSpeed = camera->MaxFollowSpeed;
    first->SetPosition(Vec2(20, 5));
    // The second zip starts one frame after the first. The speed to return to is the one from
    // before both, not whatever was set when the second began.
    for (int zips = 0; zips < 2; ++zips) {
        RunFrames();
        camera->ZipToTarget(1, 1);
    }
    RunSeconds(0.5);
    EXPECT_LT(camera->DistanceToFrame(), 1);
    EXPECT_EQ(camera->MaxFollowSpeed, usualSpeed);
}

TEST_F(GameCamera, ConstantFollowingKeepsItsSpeed) {
    Follow({first});
    camera->smoothFollowCamOn = false;
    camera->MaxFollowSpeed = 6;
    const Vec2 place = Place();
    first->SetPosition(Vec2(20, 5));
    RunFrames(30);
    // 30 frames at 60 per second are half a second, and 6 units per second for that long make 3.
    EXPECT_NEAR(glm::distance(Place(), place), 3, 0.01f);
}

TEST_F(GameCamera, ZoomIsDrawnSmoothlyBetweenSteps) {
    Follow({first});
    camera->AddTarget(*Scene::FindPath("Level/Goal"));
    RunFrames(2);
    for (int frame = 0; frame < 20; ++frame) {
        // This matrix entry is the vertical scale, which shrinks as the view widens. It must fall
        // in each of the 20 short frames, so a zoom that moved only in coarser steps would repeat
        // a value and fail.
        const float magnification = camera->useCamera->WorldToClip()[1][1];
        RunFrames(1, 144);
        EXPECT_LT(camera->useCamera->WorldToClip()[1][1], magnification);
    }
}

TEST_F(GameCamera, ShakesAndSettles) {
    Follow({first});
    RunSeconds(10);
    const Vec2 place = Place();
    camera->shakeCamera();
    RunFrames(2);
    EXPECT_GT(glm::distance(Place(), place), 0.1f);
    RunSeconds(3);
    EXPECT_LT(glm::distance(Place(), place), 0.01f);
}

TEST_F(GameCamera, FreeCameraIsSteeredByKeysAndGlides) {
    Follow({first});
    camera->freeFormCamEnabled = true;
    Tap(KeyCode::Backslash);
    Tap(KeyCode::Delete);
    const Vec2 place = Place();
    Hold(KeyCode::L);
    RunFrames(50);
    Release(KeyCode::L);
    Tap(KeyCode::Insert);
    // 50 frames with the key held move the camera 5 units, or 0.1 per frame.
    EXPECT_NEAR(Place().x, place.x + 5, 0.01f);

    Tap(KeyCode::Home);
    RunSeconds(3.1);
    EXPECT_NEAR(Place().x, place.x, 0.01f);
}

TEST_F(GameCamera, CanBeFixedOnABox) {
    Follow({first});
    Spawn(R"(<object name="Box" position="3 4"><BoxCollider size="64 10"/><FixCameraToBoundaries/></object>)");
    RunSeconds(1);
    EXPECT_EQ(Place(), Vec2(3, 4));
    // The width decides: a view 64 wide is far taller than the box's 10 on a wide screen.
    EXPECT_NEAR(camera->GetCameraView().size.x, 64, 0.01f);
}

using CameraHelpers = EngineTest;

TEST_F(CameraHelpers, FollowCameraApproachesAndStopsAtItsBoundary) {
    const Ref<Object> camera = Spawn(R"(<object name="Camera" position="0 0 -10">
        <Camera orthographic="true" halfHeight="5"/><FollowCamera boundary="0 0 100 30" followSpeed="9"/></object>)");
    RunFrames();
    camera->Find<FollowCamera>()->SetTarget(Spawn(R"(<object name="Bird" position="0 40"/>)"), 5);
    RunSeconds(1);
    // The speed of 5 given with the target applies here, not the followSpeed of 9.
    EXPECT_NEAR(camera->Position().y, 5, 0.01f);
    RunSeconds(2);
    // The boundary is 30 high around 0, so its top is at 15; less the half height of 5, the camera
    // stops at 10, although the target is at 40. Its z stays untouched.
    EXPECT_EQ(camera->Position(), Vec3(0, 10, -10));
}

TEST_F(CameraHelpers, ShakerRattlesForItsTimeWithoutCountingPauses) {
    const Ref<Object> rig =
        Spawn(R"(<object name="Rig"><Animator/><CameraShaker targetTransform="." shakeAmount="0.2"/></object>)");
    RunFrames();
    rig->Find<CameraShaker>()->StartShake(1);
    RunSeconds(0.5);
    rig->Find<CameraShaker>()->PauseShake();
    RunSeconds(2);
    // The 2 seconds of pause outlast the 1 second shake, so an offset that is still there shows
    // that the time stood still.
    EXPECT_GT(glm::length(rig->Position()), 0);
    EXPECT_LE(glm::length(rig->Position()), 0.2f);

    rig->Find<CameraShaker>()->UnPauseShake();
    // 0.5 seconds before the pause and 0.6 after it make 1.1, just past the requested 1.
    RunSeconds(0.6);
    EXPECT_EQ(rig->Position(), Vec3(0));
    EXPECT_TRUE(rig->Find<Animator>()->IsEnabled());
}

TEST_F(CameraHelpers, TreehouseOverlayFadesOverTheMainPicture) {
    const Ref<Object> rig = Spawn(R"(<object name="Camera">
        <Camera orthographic="true" layers="Default" background="#ff0000"/>
        <UndergroundTrigger/><PartyModeToggle/>
        <TreeHouseRenderControl overlayCamera="Overlay" GroundHider="." ColourReference="."/>
        <object name="Overlay" layer="Fixed">
          <Camera orthographic="true" layers="Fixed" order="1"/>
          <object name="Ground" position="0 0 1" scale="3"><Sprite image="stage/clouds#small"/></object>
        </object></object>)");
    rig->Find<PartyModeToggle>()->cs.resize(3);
    rig->Find<UndergroundTrigger>()->alpha = 0.5f;
    rig->Find<TreeHouseRenderControl>()->EnableOverlay();
    RunFrames();

    const Picture picture = Screenshot("treehouse_overlay");
    // The main camera clears to red, which has no green, so the green here comes from the
    // overlay's sprite alone: half of 255 is about 128. The corner lies outside the sprite and
    // must stay pure red.
    EXPECT_NEAR(picture.At(640, 360).g, 128, 3);
    EXPECT_EQ(picture.At(5, 5), Picture::Pixel::From({1, 0, 0}));

    rig->Find<UndergroundTrigger>()->alpha = 1;
    RunFrames();
    const Picture opaque = Screenshot("treehouse_overlay_whole");
    EXPECT_EQ(opaque.At(640, 360).g, 255);
    EXPECT_EQ(opaque.At(5, 5), Picture::Pixel::From({1, 0, 0}))
        << "its clear colour is see-through at full strength too";
}

}  // namespace

}  // namespace brambleton
