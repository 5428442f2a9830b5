/*
 * Runs small stage effects and helper components in a live scene and checks what can be seen,
 * heard or still found afterwards. Tests spawn objects from templates or inline markup, move time
 * on with RunSeconds or RunFrames, then read sprites, positions or the events a SoundRecorder
 * caught. A Ref that turns false means its object is gone. SmokePool, Modifiers and GameSettings
 * are singletons, so a mode or modifier is set before the step that depends on it.
 */
#include "engine/anim/animator.h"
#include "engine/audio/sound_recorder.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/core/events/match_events.h"
#include "game/core/events/save_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/stage/background/dynamic_cloud.h"
#include "game/stage/decoration/animator_offsets.h"
#include "game/stage/effects/arrow_hit_debris.h"
#include "game/stage/effects/mod_explosion_character_force.h"
#include "game/stage/effects/removers.h"
#include "game/stage/effects/smoke_effect.h"
#include "game/stage/effects/smoke_pool.h"
#include "game/stage/sounds/animation_triggers_sound.h"
#include "support/engine_test.h"

namespace brambleton {

namespace {

using StageEffects = EngineTest;

TEST_F(StageEffects, EveryPuffPlaysAndHidesAgain) {
    for (const SmokeType type : EnumValues<SmokeType>()) {
        const Ref<SmokeEffect> puff = SmokePool::Instance().SpawnSmoke(type, {5, 5, 0});
        // The first round watches the play begun by SpawnSmoke, the second the one begun by Poof,
        // so a puff that has finished must be able to start again.
        for (int uses = 0; uses < 2; ++uses) {
            RunSeconds(0.1);
            EXPECT_TRUE(puff->Find<Sprite>()->IsEnabled()) << EnumName(type);
            RunSeconds(1);
            EXPECT_FALSE(puff->Find<Sprite>()->IsEnabled()) << EnumName(type);
            puff->Poof();
        }
    }
}

TEST_F(StageEffects, PuffsAreUsedInTurnAndOutlastScenes) {
    SmokePool& pool = SmokePool::Instance();
    const Ref<SmokeEffect> oldest = pool.SpawnSmoke(SmokeType::JUMP, {}, 1, Color::White, "UI");
    // With the spawn above this makes 16 puffs, none of them the oldest twice; the request after
    // the unload is the 17th and must come round to it.
    for (int i = 1; i < 16; ++i) EXPECT_NE(pool.SpawnSmoke(SmokeType::JUMP, {}), oldest);
    RunSeconds(0.25);
    Scene::Unload();

    EXPECT_EQ(pool.SpawnSmoke(SmokeType::JUMP, {3, 0, 0}, 2), oldest);
    EXPECT_EQ(oldest->GetObject().Position(), Vec3(3, -0.88f, 0));
    EXPECT_EQ(oldest->GetObject().Layer(), 5);
    EXPECT_EQ(pool.SpawnSmoke(SmokeType::MULTIJUMP, {}, 2)->GetObject().Position().y, -0.44f);
    // The puff had already played 0.25 s before the scene went. Had reuse merely carried on, it
    // would now be 0.5 s in; still being drawn shows that the play began anew.
    RunSeconds(0.25);
    EXPECT_TRUE(oldest->Find<Sprite>()->IsEnabled()) << "it starts over";
}

TEST_F(StageEffects, DebrisExplodesOnlyUnderTheModifier) {
    constexpr std::string_view debris = R"(<object name="Debris"><ProjectileDebris ExplosionParticle="Blast"/>
        <object name="Blast" template="stage/projectile_explosion" active="false"/></object>)";
    SoundRecorder sounds;
    Spawn(debris);
    EXPECT_FALSE(Scene::Find<ModExplosionCharacterForce>());

    Modifiers::GetInstance().SetModsApplied(true);
    Modifiers::GetInstance().ProjectileExplosionMode = 2;
    // No frame runs between spawning, destroying and the lookup, so the blast must be active and
    // its sound posted by the time Destroy returns. It also has to outlive the debris it was a
    // child of.
    Spawn(debris)->Destroy();
    const Ref<ModExplosionCharacterForce> blast = Scene::Find<ModExplosionCharacterForce>();
    EXPECT_EQ(sounds.Events(), std::vector<std::string>{"SFX_Projectile_Explode_Medium"});
    EXPECT_EQ(blast->ImpulseAt({0, 0}).x, 0);
    // The push points away from the centre, so on the left x is negative and the smaller number is
    // the harder push. From 2 units out to 8 the strength no longer falls.
    EXPECT_LT(blast->ImpulseAt({-0.5f, 0}).x, blast->ImpulseAt({-2, 0}).x);
    EXPECT_EQ(blast->ImpulseAt({2, 0}), blast->ImpulseAt({8, 0}));

    // The blast ends within one unpaused second, so lasting through this one shows that its clock
    // stands still during a pause.
    GameEventManager::SendEvent(PauseEvent{true});
    RunSeconds(1);
    EXPECT_TRUE(blast);
    GameEventManager::SendEvent(PauseEvent{false});
    RunSeconds(1);
    EXPECT_FALSE(blast);
}

TEST_F(StageEffects, ArrowSinksInAndGoes) {
    const Ref<Object> arrow = Spawn(R"(<object name="Arrow"><ArrowHitDebris easeSettle="0: 0, 1: 1"/></object>)");
    RunFrames();
    arrow->Find<ArrowHitDebris>()->startSettleHitDebirs({1, 0, 0}, {0, 2, 0}, FromAngle(10), FromAngle(20), 1);
    RunSeconds(9.9);
    // The second position and angle are added to the first: 10 + 20 gives 30 degrees. The
    // tolerances also admit a settle spread evenly over 10 s, which at 9.9 s would stand at 1.98
    // and 29.8.
    EXPECT_NEAR(arrow->Position().y, 2, 0.05f);
    EXPECT_NEAR(arrow->Angle(), 30, 0.5f);
    RunSeconds(0.2);
    EXPECT_FALSE(arrow);
}

TEST_F(StageEffects, LimitedSoundsTakeTurnsAndSurviveTheLossOfTheOneThatPlayed) {
    constexpr std::string_view popper = R"(<object name="Popper"><AnimationTriggersSoundLimited
        EventName="SFX_Projectile_Explode_Small" limitRecurrence="true" doNotPlayTime="1"/></object>)";
    SoundRecorder sounds;
    const Ref<AnimationTriggersSound> one = Spawn(popper)->Find<AnimationTriggersSound>();
    const Ref<AnimationTriggersSound> other = Spawn(popper)->Find<AnimationTriggersSound>();
    one->playSound();
    other->playSound();
    EXPECT_EQ(sounds.Events().size(), 1u);

    RunSeconds(1.1);
    one->playSound();
    // This one has just played, and its hold of one second would silence the other. Its
    // destruction must lift the hold, which makes the count 1 + 1 + 1 = 3.
    one->GetObject().Destroy();
    RunFrames();
    other->playSound();
    EXPECT_EQ(sounds.Events().size(), 3u);
}

TEST_F(StageEffects, AnimationSoundsKeepQuietAtFirstAndMayPlayOnlyOnce) {
    SoundRecorder sounds;
    const Ref<Object> door = Spawn(R"(<object name="Door"><AnimationTriggersSound SoundToggle="true"
        EventName="SFX_Projectile_Explode_Small" SuppressSoundsAfterLoadForSeconds="2"/></object>)");
    // The counts are running totals for calls at 1.5, 3 and 4.5 s. The first falls within the 2 s
    // of silence and must not use up the single play, which the second call takes; the third adds
    // nothing.
    for (const size_t expected : {0, 1, 1}) {
        RunSeconds(1.5);
        door->Find<AnimationTriggersSound>()->playSound();
        EXPECT_EQ(sounds.Events().size(), expected);
    }
}

TEST_F(StageEffects, ComingIntoViewSoundsAndCalls) {
    SoundRecorder sounds;
    Spawn(R"(<object name="Camera"><Camera orthographic="true"/></object>)");
    const Ref<Object> bird = Spawn(R"(<object name="Bird" position="50 0"><Sprite image="ui/disc"/><DestroySelf/>
        <BecomeVisibleSound onVisibleString="SFX_Projectile_Explode_Small" OnVisible="Die"/></object>)");
    // These frames pass with the bird far off at x = 50, so that the move to the middle is a
    // change from unseen to seen.
    RunFrames(2);
    bird->SetPosition(Vec2(0));
    RunFrames(2);
    EXPECT_EQ(sounds.Events().size(), 1u);
    EXPECT_FALSE(bird);
}

TEST_F(StageEffects, GrassSwaysBackAndForthWithoutRepeatingItsEnds) {
    const Sprite& tuft = *Template<>("stage/grass").Instantiate()->FindChild("Middle")->Find<Sprite>();
    RunSeconds(0.1);
    std::string frames;
    // The last character of the image name is the frame's digit. A sway of 1 2 3 4 3 2 repeats
    // after 6 samples, and the 7 looked for begin at most 5 samples in, so 14 are enough wherever
    // the sway starts. A repeated end would show as 44 or 11.
    for (int i = 0; i < 14; ++i) {
        frames += tuft.image.Name().back();
        RunSeconds(0.2);
    }
    EXPECT_NE(frames.find("1234321"), std::string::npos) << frames;
}

TEST_F(StageEffects, PlacedCloudDriftsAndWrapsUntilTakenAway) {
    Template<>("stage/cloud_band").Instantiate();
    RunFrames();
    const Ref<Object> cloud = Spawn(R"(<object name="Cloud" position="79.9 3"><DynamicCloud/></object>)");
    // Attaching a second time must do no more than the first.
    for (int times = 0; times < 2; ++times) cloud->Find<DynamicCloud>()->AttachToCloudHolder();
    RunSeconds(1);
    // A wrap of 160 units turns 79.9 plus 0.4 of drift into -79.7; the height must not change.
    EXPECT_NEAR(cloud->Position().x, -79.7f, 0.3f);
    EXPECT_EQ(cloud->Position().y, 3);

    // The drift comes from the holder, so a cloud without a parent has to stay where it is.
    cloud->SetParent(nullptr);
    const Vec3 place = cloud->Position();
    RunSeconds(1);
    EXPECT_EQ(cloud->Position(), place);
}

TEST_F(StageEffects, BuildingAidsFadeInAndHideForThumbnails) {
    GameSettings::GetInstance().SetGameMode(GameMode::FREEPLAY);
    // The delimiter xml is needed because G$(i) is followed by a quote, and that pair of
    // characters would end a plain raw string.
    const Ref<Object> aids = Spawn(R"xml(<object name="Aids">
        <CanvasGroupFader canvasGroups="G0" canvasGroupsBlankLevelOnly="G1" InvertedCanvasGroups="G2"/>
        <repeat count="3"><object name="G$(i)"><CanvasGroup/></object></repeat></object>)xml");
    const auto groups = aids->FindAllInChildren<CanvasGroup>();
    const auto alphas = [&] { return Vec3(groups[0]->alpha, groups[1]->alpha, groups[2]->alpha); };
    GameEventManager::SendEvent(StartPhaseEvent{GamePhase::PLACE});
    RunSeconds(1.1);
    EXPECT_EQ(alphas(), Vec3(1, 1, 0));
    GameEventManager::SendEvent(PrepareBlankLevelForScreenShot{true});
    // No time passes after the event, so the thumbnail state must be set at once and not faded in.
    EXPECT_EQ(alphas(), Vec3(0, 0, 1));

    GameSettings::GetInstance().SetGameMode(GameMode::PARTY);
    GameEventManager::SendEvent(PrepareBlankLevelForScreenShot{false});
    // G1 stays dark outside free play, and G2 is the opposite of G1 in all three checks, not of
    // G0.
    EXPECT_EQ(alphas(), Vec3(1, 0, 1));
}

TEST_F(StageEffects, SmallHelpersDoTheirJobs) {
    GameSettings::GetInstance().SetGameMode(GameMode::PARTY);
    const Ref<Object> all = Template<>("test/stage/trinkets").Instantiate();
    all->FindInChildren<FlashOffsetSpeed>()->Show(true);
    RunSeconds(1);

    const std::pair<const char*, Vec2> places[] = {
        {"Zero", {10, 0}}, {"Match", {11, 2}}, {"Pinned", {11, 7}}, {"Rail/Car1", {15, 0}}, {"Help", {10, 0}}};
    for (const auto& [name, place] : places) {
        EXPECT_LT(glm::distance(all->FindChild(name)->Position2D(), place), 0.01f) << name;
    }
    const auto sprite = [&](const char* name) { return all->FindChild(name)->Find<Sprite>(); };
    EXPECT_FALSE(sprite("Hidden")->IsEnabled());
    EXPECT_EQ(sprite("Hidden")->shift.hue, 0.5f);
    EXPECT_NEAR(sprite("Pulse")->material->tint.a, 0.8f, 0.01f);
    EXPECT_EQ(sprite("Party")->color, Color::Parse("#ffc93c"));
    EXPECT_EQ(all->FindInChildren<Animator>()->GetFloat("Speed"), 0.5f);
    EXPECT_GE(all->FindInChildren<Animator>()->GetFloat("RandomOffset"), 2);

    GameSettings::GetInstance().SetGameMode(GameMode::FREEPLAY);
    // The mode changes while the trinkets are already up, so the label has to notice it as it
    // runs.
    RunFrames();
    EXPECT_FALSE(all->FindInChildren<Label>()->IsEnabled());
}

}  // namespace

}  // namespace brambleton
