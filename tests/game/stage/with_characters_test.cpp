/*
 * Checks the stage parts that need a real character: the camera, screen wrapping, blasts, a fly,
 * sound triggers and the name over the head. The fixtures start a course before each test; tests
 * then steer the hero through Pad, spawn the part beside it and watch the outcome. In the online
 * fixture two machines run the same test body, so each step must hold on both or be chosen by
 * which one is the host.
 */
#include "engine/audio/sound_recorder.h"
#include "engine/net/net.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "game/core/rules/modifiers/mod_source.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/stage/camera/zoom_camera.h"
#include "game/stage/debug/network_tester.h"
#include "game/stage/effects/fly.h"
#include "support/character_test.h"

namespace brambleton {

namespace {

Ref<ZoomCamera> AddCamera() {
    const Ref<ZoomCamera> camera = Template<>("stage/game_camera").Instantiate()->FindInChildren<ZoomCamera>();
    camera->SetBounds(Bounds::Parse("50 10 150 50"));
    return camera;
}

class CharacterOnStage : public CharacterTest {
protected:
    void SetUp() override { StartCourse(); }
};

TEST_F(CharacterOnStage, CameraKeepsUpWithASprintAndLeavesRoomAhead) {
    StandAt(-15);
    const Ref<ZoomCamera> camera = AddCamera();
    camera->AddTarget(Hero());
    Template<>("stage/backgrounds/blue_sky_with_clouds").Instantiate();
    Pad().Hold(SprintButton);
    Pad().Tilt({1, 0});
    for (int frame = 0; frame < 150; ++frame) {
        // The jump is held for the last 8 of the 150 frames, so the camera is also checked while
        // the hero leaves the ground at full speed.
        if (frame == 142) Pad().Hold(JumpButton);
        RunFrames();
        // The view runs from 0 at the left to 1 at the right, so at least 35% of its width must
        // stay free ahead. It is checked on every frame because a lag may last only a moment.
        ASSERT_LT(camera->useCamera->WorldToView(Hero().GetObject().Position()).x, 0.65f);
    }
    // From the start at -15 this is a run of more than 20 units, which rules out passing by
    // standing still.
    EXPECT_GT(Soles(Hero()).x, 5);
    Screenshot("camera_sprint");
}

TEST_F(CharacterOnStage, RunsOutOnOneSideAndInOnTheOther) {
    Spawn(R"(<object name="Frame" layer="Intangible"><BoxCollider size="10 10"/><ScreenWrapping/></object>)");
    Pad().Tilt({1, 0});
    // The frame's edges are at -5 and 5 and the pad points right, so the hero gets to the left
    // side by leaving on the right.
    ASSERT_TRUE(WaitUntil([&] { return Soles(Hero()).x < -4; }));
    EXPECT_NEAR(Soles(Hero()).y, Course::Floor, 0.05f);
}

TEST_F(CharacterOnStage, IsThrownAwayFromABlast) {
    Mods().ProjectileExplosionMode = 2;
    // The blast is to the left of and below the hero, so the throw must go right and up. The
    // modifier is set first, as in the debris test.
    Template<>("stage/projectile_explosion").Instantiate({.position = Vec3(-0.8f, -0.4f, 0)});
    RunSeconds(0.2);
    EXPECT_GT(Soles(Hero()).x, 0.3f);
    EXPECT_GT(Soles(Hero()).y, Course::Floor + 0.3f);
}

TEST_F(CharacterOnStage, IsFollowedByAFly) {
    const Ref<Fly> fly = Template<Fly>("stage/fly").Instantiate({.position = Vec3(8, 8, 0)});
    fly->Initialize(Hero());
    RunSeconds(3);
    // The fly's resting point is 0.9 above the character's position, and it has 3 s to come there
    // from (8, 8).
    EXPECT_LT(glm::distance(fly->GetObject().Position(), Hero().GetObject().Position() + Vec3(0, 0.9f, 0)), 0.01f);
}

TEST_F(CharacterOnStage, SetsOffTheSoundsOfAPlace) {
    SoundRecorder sounds;
    Spawn(R"(<object name="Cave" position="5 0"><BoxCollider size="4 4" trigger="true"/><ReverbAudioTrigger/>
        <HarzardKillSound EventName="SFX_Projectile_Explode_Small"/>
        <CharacterAudioTrigger SFXEnterEventName="_Soaked"/><TriggerCharacterAudio AudioEventName="_WallJump"/></object>)");
    const auto voice = [&](const char* sound) { return fmt::format("SFX_{}{}", Hero().CharacterSFXName(), sound); };
    Pad().Tilt({1, 0});
    // The cave spans x from 3 to 7: past 5 the hero is inside and hears the reverb, past 10 it is
    // well outside and must have lost it.
    ASSERT_TRUE(WaitUntil([&] { return Soles(Hero()).x > 5; }));
    EXPECT_TRUE(Hero().Reverb());
    EXPECT_GE(sounds.TimesPosted("SFX_Projectile_Explode_Small"), 1);
    ASSERT_TRUE(WaitUntil([&] { return Soles(Hero()).x > 10; }));
    EXPECT_FALSE(Hero().Reverb());
    // Every part of the animal passed through, but each trigger calls out once for the visit.
    EXPECT_EQ(sounds.TimesPosted(voice("_Soaked")), 1);
    EXPECT_EQ(sounds.TimesPosted(voice("_WallJump")), 1);
}

TEST_F(CharacterOnStage, NameStaysTheSameSizeAndNoNearerTheHeadWhateverSizeTheAnimalsAre) {
    const Object& tag = *Hero().GetObject().FindChild("NameTag");
    const Collider& head = *Hero().GetObject().FindChild("CoinGrabber")->Find<Collider>();
    const auto overHead = [&] { return tag.Position().y - head.WorldBounds().Max().y; };
    RunFrames();
    // Taken at normal size, before any size modifier, as the measure for both rounds below.
    const float normal = tag.WorldScale().y, normalHeight = overHead();
    for (int size : {1, 4}) {
        ModSource{.CharacterSizeMode = size}.WriteToModSettings(true);
        Hero().RefreshScale();
        RunFrames();
        // Makes sure that the size really changed; otherwise the two checks after it would prove
        // nothing.
        EXPECT_NE(Hero().GetObject().WorldScale().y, 1.3f) << size;
        EXPECT_NEAR(tag.WorldScale().y, normal, 1e-4f) << size;
        // The gap over the head may grow with the animal but may shrink by no more than 0.02.
        EXPECT_GE(overHead(), normalHeight - 0.02f) << size;
    }
    // Modifiers are shared between tests, so the defaults are written back.
    ModSource{}.WriteToModSettings(true);
}

class StageOnline : public CharacterTest {
protected:
    StageOnline() : CharacterTest(2) {}
    void SetUp() override { StartCourse(); }
};

TEST_F(StageOnline, LocalOnlyCameraDropsTheOtherPlayerUnlessAllMustBeShown) {
    const Ref<ZoomCamera> camera = AddCamera();
    // The two players are numbered 1 and 2, so 3 minus one's own number is the other's.
    Character& other = *CharacterNumbered(3 - Hero().networkNumber);
    ZoomCamera::SetLocalOnly(true);
    camera->AddTarget(other);
    EXPECT_FALSE(camera->AnyPlayersTracked());
    camera->AddTarget(Hero());
    EXPECT_TRUE(camera->AnyPlayersTracked());

    for (const bool showAll : {true, false}) {
        camera->ForceShowAllPlayer(showAll);
        // The other player was added once, while it was left out. The camera must remember it, so
        // that forcing shows it, and switching local-only off brings it back, without a second
        // AddTarget.
        EXPECT_EQ(camera->HasTarget(other.GetObject()), showAll);
    }
    // The toggle returns the new state. It also leaves the static switch off for later tests.
    EXPECT_FALSE(camera->ToggleLocalOnly());
    EXPECT_TRUE(camera->HasTarget(other.GetObject()));
    peers.Meet();
}

TEST_F(StageOnline, NetworkTesterShowsOnlyItsOwnersButton) {
    // The host alone spawns the tester, and the other machine waits for it to arrive over the
    // network.
    if (peers.IsHost()) Net::Spawn(*Template<>("test/stage/network_tester").Instantiate());
    ASSERT_TRUE(WaitUntil([] { return bool(Scene::Find<NetworkTester>()); }));
    RunFrames(2);
    Pad().Hold(peers.IsHost() ? SprintButton : JumpButton);
    RunSeconds(0.5);
    // The machines hold different buttons, yet both must see the same blue, so the press on the
    // machine that does not own the tester has no effect.
    EXPECT_EQ(Scene::Find<NetworkTester>()->Find<Sprite>()->color, (Color{0, 0, 1}));
    peers.Meet();
}

}  // namespace

}  // namespace brambleton
