/*
 * Sends phase, pause and scoreboard events to a disco stage and checks how its lamps, backdrop,
 * beams, shed, cave and awning answer. No match is played: the tests send the events themselves
 * and then let time pass for fades, sweeps and triggers. The game mode is global and decides what
 * an awning becomes, so the fixture sets it before the stage loads and puts the old one back
 * afterwards. Areas that react to players get a bare tagged collider in place of a character.
 */
#include <fmt/format.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/scenery/lights/area_audio_switch.h"
#include "game/scenery/lights/covering_level_part.h"
#include "game/scenery/lights/dance_light_group.h"
#include "game/scenery/lights/dance_light_system.h"
#include "game/scenery/lights/inside_barn_trigger.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

constexpr const char* Disco = "test/stage/disco";

// The path has to exist in the stage, as the result is dereferenced without a check.
Object& At(std::string_view path) {
    return *Scene::FindPath(path);
}

void Phase(GamePhase phase, bool start = true) {
    if (start) {
        GameEventManager::SendEvent(StartPhaseEvent{.Phase = phase});
    } else {
        GameEventManager::SendEvent(EndPhaseEvent{.Phase = phase});
    }
}

class Lights : public Playtest {
protected:
    explicit Lights(GameMode mode = GameMode::PARTY) {
        // The mode must be set before StartIn, because the awning takes its form from the mode it
        // finds when the stage comes up.
        GameSettings::GetInstance().SetGameMode(mode);
        StartIn(Disco);
    }
    ~Lights() override { GameSettings::GetInstance().SetGameMode(kept); }

    /// A character's body, as the areas feel it: a collider tagged as a player.
    static Ref<Object> Visitor(Vec2 where) {
        // The caller keeps the reference and moves the visitor out of an area by setting its
        // position, so leaving is tested without destroying the body.
        return Spawn(R"(<object name="Visitor" layer="Player" tag="Player">
                          <BoxCollider size="0.6 1" trigger="true"/><CollisionTag/>
                        </object>)",
                     {.position = Vec3(where, 0)});
    }

    // This initialiser runs before the constructor's body, so it holds the mode from before
    // SetGameMode.
    const GameMode kept = GameSettings::GetInstance().GameMode();
};

TEST_F(Lights, TheFloorLampsTakeTurnsWithEachRunAndGoDarkWhenItEnds) {
    DanceLightSystem& floor = *At("Dance Floor").Find<DanceLightSystem>();
    const auto group = [](int i) { return At(fmt::format("Dance Floor/Group{}", i)).Find<DanceLightGroup>(); };
    // Both conditions are needed: after a run the group's object stays active and just its Enabled
    // flag drops, which counts as dark.
    const auto lit = [&](int i) {
        return group(i)->GetObject().IsActiveSelf() && group(i)->GetObject().Find<Animator>()->GetBool("Enabled");
    };
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(group(i)->GetObject().IsActiveSelf()) << "all dark before the first run";

    // Sudden death takes a turn like any other run. Four runs over three groups show the wrap,
    // since 3 % 3 brings back group 0.
    const GamePhase runs[] = {GamePhase::PLAY, GamePhase::SUDDENDEATH, GamePhase::PLAY, GamePhase::PLAY};
    for (int run = 0; run < 4; ++run) {
        SCOPED_TRACE(run);
        Phase(runs[run]);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lit(i), i == run % 3);
        Phase(GamePhase::PLAY, false);
        EXPECT_EQ(floor.Current(), group(run % 3)) << "the end of a run switches none on";
        EXPECT_TRUE(floor.Current()->GetObject().IsActiveSelf());
        EXPECT_FALSE(floor.Current()->GetObject().Find<Animator>()->GetBool("Enabled"));
    }

    // A fifth run gives the pause a lamp that is switched on, and the pause is seen as an animator
    // speed of 0.
    Phase(GamePhase::PLAY);
    RunSeconds(0.5);
    Screenshot("scenery_disco_running");
    GameEventManager::SendEvent(PauseEvent{.Paused = true});
    EXPECT_EQ(floor.Current()->GetObject().Find<Animator>()->Speed(), 0);
    GameEventManager::SendEvent(PauseEvent{.Paused = false});
    EXPECT_EQ(floor.Current()->GetObject().Find<Animator>()->Speed(), 1);
}

TEST_F(Lights, TheBackdropTakesANewBlendEachPhaseAndAnEndlessOneShowsAColour) {
    Animator& backdrop = *At("Backdrop").Find<Animator>();
    Sprite& sprite = *At("Backdrop").Find<Sprite>();
    // The blend may differ from one phase to the next, so twelve rounds give the various values a
    // chance to turn up.
    for (int round = 0; round < 12; ++round) {
        Phase(GamePhase::PLACE);
        EXPECT_FALSE(backdrop.GetBool("RunMode"));
        const float build = backdrop.GetFloat("BuildBlend");
        // The accepted values fit 1/n for n from 0 to 3, where 1/0 is infinity. A third has no
        // exact float and gets a tolerance, while 1 and 0.5 are compared exactly.
        EXPECT_TRUE(build == 1 || build == 0.5f || std::abs(build - 1 / 3.0f) < 1e-6f || std::isinf(build)) << build;
        RunFrames(40);
        // An infinite blend is allowed in the animator, but the colour that comes out of it must
        // still be a finite number.
        EXPECT_TRUE(std::isfinite(sprite.color.r) && std::isfinite(sprite.color.b)) << "blend " << build;
        Phase(GamePhase::PLAY);
        EXPECT_TRUE(backdrop.GetBool("RunMode"));
        RunFrames(40);
        EXPECT_TRUE(std::isfinite(sprite.color.r)) << "blend " << backdrop.GetFloat("RunBlend");
    }
    GameEventManager::SendEvent(PauseEvent{.Paused = true});
    EXPECT_EQ(backdrop.Speed(), 0);
    GameEventManager::SendEvent(PauseEvent{.Paused = false});
}

TEST_F(Lights, TheBeamsSweepAndHoldStillInAPause) {
    Object& beams = At("Beams");
    RunSeconds(1);
    // The beams turn 20 degrees in a second, so the half second after the pause adds 10.
    EXPECT_NEAR(beams.LocalAngle(), 20, 0.5f);
    GameEventManager::SendEvent(PauseEvent{.Paused = true});
    const float held = beams.LocalAngle();
    RunSeconds(1);
    EXPECT_EQ(beams.LocalAngle(), held);
    // The scoreboard is raised while the pause still holds, so after the pause ends it is the one
    // thing left that could stop the beams.
    GameEventManager::SendEvent(ScoreboardEvent{.Showing = true});
    GameEventManager::SendEvent(PauseEvent{.Paused = false});
    RunSeconds(0.5);
    EXPECT_NEAR(beams.LocalAngle(), held + 10, 0.5f) << "the scoreboard stops nothing";
}

TEST_F(Lights, TheShedFrontFadesWhileSomeoneIsInsideAndShowsWhatIsThere) {
    const Sprite& front = *At("Shed/Front").Find<Sprite>();
    const Sprite& inside = *At("Shed/Inside").Find<Sprite>();
    const Ref<Object> visitor = Visitor({-3, 1.5f});
    RunSeconds(0.5);
    EXPECT_NEAR(front.color.a, 0.5f, 0.05f);
    EXPECT_NEAR(inside.color.a, 0.5f, 0.05f);
    // Together with the first half second this makes 1.1 seconds, past the end of the one-second
    // fade. The alphas have then settled at their limits and can be compared exactly.
    RunSeconds(0.6);
    EXPECT_EQ(front.color.a, 0) << "gone in a second";
    EXPECT_EQ(inside.color.a, 1);
    // This spot lies outside the shed, and the cave test uses it too as a place where nobody is
    // inside.
    visitor->SetPosition(Vec3(-12, 10, 0));
    RunSeconds(1.1);
    EXPECT_EQ(front.color.a, 1);
    EXPECT_EQ(inside.color.a, 0);
}

TEST_F(Lights, TheCaveSoundsOnceForTwoVisitorsAndTheLevelComesBackAStepAfterTheLastLeaves) {
    const AreaAudioSwitch& cave = *At("Cave").Find<AreaAudioSwitch>();
    EXPECT_FALSE(cave.AudioUnderground());
    const Ref<Object> first = Visitor({7, 2});
    RunFrames(3);
    EXPECT_TRUE(cave.AudioUnderground());
    // The second visitor enters while the first is still inside, so the switch has to keep track
    // of both: one leaving must not bring the level's sound back.
    const Ref<Object> second = Visitor({7.5f, 2});
    RunFrames(3);
    EXPECT_TRUE(cave.AudioUnderground());
    first->SetPosition(Vec3(-12, 10, 0));
    RunFrames(3);
    EXPECT_TRUE(cave.AudioUnderground()) << "one is still in there";
    second->SetPosition(Vec3(-12, 10, 0));
    RunFrames(3);
    EXPECT_FALSE(cave.AudioUnderground());
}

TEST_F(Lights, AnAwningStaysAPlainPictureInAPartyMatch) {
    // In a party match the part has no covering component and no extra top sprite, and its own
    // sprite stays enabled.
    EXPECT_FALSE(At("Awning").Find<CoveringLevelPart>());
    EXPECT_TRUE(At("Awning").Find<Sprite>()->IsEnabled());
    EXPECT_FALSE(At("Awning").FindChild("Covering Level Part Top Sprite"));
}

class LightsInFreePlay : public Lights {
protected:
    // The mode goes through the base constructor because the stage is loaded there; setting it in
    // this body would come too late for the awning.
    LightsInFreePlay() : Lights(GameMode::FREEPLAY) {}
};

TEST_F(LightsInFreePlay, AnAwningCoversTheRunnersAndFadesBehindTheBuilders) {
    const CoveringLevelPart& awning = *At("Awning").Find<CoveringLevelPart>();
    // The lines below dereference the sprite, so the test stops here if there is none.
    ASSERT_TRUE(awning.TopSprite());
    EXPECT_EQ(awning.TopSprite()->sortingLayer, SortingLayer::Named("Foreground Background"));
    EXPECT_EQ(awning.BottomSprite()->sortingLayer, SortingLayer::Named("Main Background"));

    Phase(GamePhase::PLAY);
    RunSeconds(0.5);
    // The top sprite fades in over a second from nothing, so half a second gives an alpha of 0.5.
    EXPECT_NEAR(awning.TopSprite()->color.a, 0.5f, 0.05f);
    RunSeconds(0.6);
    EXPECT_EQ(awning.TopSprite()->color.a, 1);
    // Once the fade is complete, the sprite that is not wanted is disabled and not merely
    // transparent. The building phase below does the same the other way round.
    EXPECT_FALSE(awning.BottomSprite()->IsEnabled()) << "in front of the runners only";

    Phase(GamePhase::PLACE);
    RunSeconds(1.1);
    EXPECT_EQ(awning.TopSprite()->color.a, 0);
    EXPECT_FALSE(awning.TopSprite()->IsEnabled());
    EXPECT_TRUE(awning.BottomSprite()->IsEnabled()) << "behind the builders";
}

}  // namespace
}  // namespace brambleton
