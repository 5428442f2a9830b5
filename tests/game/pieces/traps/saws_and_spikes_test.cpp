/*
 * Puts traps on the course one at a time and checks how each kills, moves or lifts, and when it
 * must not. Put makes a trap ready for the run, DiesAt brings the hero to it, and BringBack
 * restores the hero for the next trap. Tests of timing step the game by set amounts and read the
 * trap's state, so their waits depend on each other. The last test builds its own moving part from
 * a box, a slider and the component that hits characters.
 */
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "game/character/life_fixture.h"
#include "game/core/events/match_events.h"
#include "game/net/messages/match_messages.h"
#include "game/pieces/active_block.h"
#include "game/pieces/collision/check_colliding.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/traps/blades/linear_saw.h"
#include "game/pieces/traps/blades/pressure_trigger_spikes.h"
#include "game/pieces/traps/blades/swinging_axe.h"
#include "game/pieces/traps/collider_hitting_character.h"
#include "game/pieces/traps/launchers/fire_hydrant.h"
#include "game/pieces/traps/launchers/lighter.h"

namespace brambleton {
namespace {

constexpr int Owner = 2;

/// The course with one trap of player 2 on it, ready for the run, where the test spikes were.
class SawsAndSpikes : public LifeTest {
protected:
    Ref<Placeable> Put(const std::string& name, Vec2 position, float angle = 0) {
        if (Ref<Object> spikes = Scene::FindNamed("Spikes")) spikes->Destroy();
        Ref<Placeable> trap = Template<Placeable>("pieces/traps/" + name)
                                  .Instantiate({.position = Vec3(position, 0), .rotation = FromAngle(angle)});
        RunSeconds(0.1);
        trap->Place(Owner, false, true);
        trap->SwitchColliderTo(ColliderModeEnum::RunPhase);
        // Only some traps are active blocks; for the others the cast gives null and there is
        // nothing to switch on.
        if (Ref<ActiveBlock> active = trap.As<ActiveBlock>()) active->SetActive(true);
        return trap;
    }

    /// Stands the hero at a point, or runs it left from three cells to the right, until it dies.
    [[nodiscard]] bool DiesAt(Vec2 point, bool run) {
        // A run uses only the x of the point: for a victim at -6 the hero sets off from -3.
        if (run) {
            StandAt(point.x + 3);
            Pad().Tilt({-1, 0});
        } else {
            PutSolesAt(Hero(), point);
        }
        const bool died = WaitUntil([&] { return Hero().Dying(); }, 4);
        // Let go on both ways out, so that the hero does not run on once it is brought back.
        Pad().Tilt({0, 0});
        return died;
    }

    // Dying is not enough: the hero is enabled and moved only when its death is complete.
    void BringBack() {
        ASSERT_TRUE(WaitUntil([&] { return Hero().Dead(); }, 4));
        Hero().Enable(false);
        StandAt(0);
    }

    // The trap must have an animator among its children, and the reference lasts only as long as
    // the trap.
    static Animator& AnimatorOf(Placeable& trap) { return *trap.FindInChildren<Animator>(); }
};

TEST_F(SawsAndSpikes, EachKillsWhatComesAtItsDangerousSideAndScoresForItsOwner) {
    struct Case {
        const char* piece;
        Vec2 position;
        float angle;
        Vec2 victim;  ///< Where the hero goes, or runs to from the right.
        bool run;
        const char* cause;
    };
    // The turned pieces are moved so that their deadly side still reaches the hero: the axe hangs
    // from y 2 when upright, but stands at -0.5 when turned by 180 degrees.
    const Case cases[] = {
        {"spinning_saw", {-6.5f, 0.5f}, 0, {-5.5f, Course::Floor}, true, "SpinningDeath"},
        {"linear_saw", {-7, 0}, 0, {-6, Course::Floor}, true, "LinearSaw"},
        {"linear_saw", {-6, 1}, 90, {-6, Course::Floor}, true, "LinearSaw"},
        {"barbed_wire", {-6, 0}, 0, {-6, Course::Floor}, true, "BarbedWire"},
        {"barbed_wire", {-6, 0}, 90, {-6, Course::Floor}, true, "BarbedWire"},
        {"swinging_axe", {-6, 2}, 0, {-6, Course::Floor}, false, "SwingingAxe"},
        {"swinging_axe", {-6, -0.5f}, 180, {-6, Course::Floor}, false, "SwingingAxe"},
        {"pressure_spikes", {-6, 0}, 0, {-6, 0.5f}, false, "PressureTriggerSpikes"},
        {"lighter", {-6, 0}, 0, {-6, 0.5f}, false, "Lighter"},
        {"lighter", {-5, 0}, 90, {-6.6f, Course::Floor}, false, "Lighter"},
    };
    HeardMessages<MsgPointAwarded> points;
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", c.piece, c.angle));
        Ref<Placeable> trap = Put(c.piece, c.position, c.angle);
        // Fatal, since the steps after it need a dying hero.
        ASSERT_TRUE(DiesAt(c.victim, c.run));
        EXPECT_EQ(Hero().LastDeath.name, c.cause);
        Photograph(Hero(), fmt::format("trap_{}_{}", c.piece, c.angle));
        BringBack();
        trap->GetObject().DestroyNow();
    }
    // One award for each row, so a trap that scored twice for one death would show up here.
    ASSERT_EQ(points.messages.size(), std::size(cases));
    for (const MsgPointAwarded& point : points.messages) {
        EXPECT_EQ(point.PlayerNumber, Owner);
        EXPECT_EQ(point.PointType, PointBlockType::trap);
    }
    // The counts follow the rows above: one spinning saw, two linear saws, two wires and one set
    // of spikes.
    EXPECT_EQ(Stat(Stats::DeathsBySpinningSaw), 1);
    EXPECT_EQ(Stat(Stats::DeathsByLinearSaw), 2);
    EXPECT_EQ(Stat(Stats::DeathsByBarbedWire), 2);
    EXPECT_EQ(Stat(Stats::DeathsByPressureTriggerSpikes), 1);
}

TEST_F(SawsAndSpikes, BladesMoveOnlyInTheRunAtThePlatformSpeed) {
    struct Case {
        const char* piece;
        const char* moving;
        const char* resting;
    };
    StartRun();
    for (const Case& c : {Case{"swinging_axe", "Swing", "Ready"}, Case{"linear_saw", "Run", "Rest"}}) {
        SCOPED_TRACE(c.piece);
        // Set again in each round, because the round before leaves it at 3.
        Mods().PlatformSpeedMode = 0;
        Ref<Placeable> trap = Put(c.piece, {-6, 6});
        Animator& blade = AnimatorOf(*trap);
        RunSeconds(0.6);
        EXPECT_EQ(blade.StateName(), c.moving);
        EXPECT_FLOAT_EQ(blade.Speed(), 1);
        if (Ref<SwingingAxe> axe = trap.As<SwingingAxe>()) {
            EXPECT_NEAR(axe->RotateLocked->Angle(), 0, 0.01) << "the bolt stays upright";
        }

        Mods().PlatformSpeedMode = 3;
        // The trap is already running, so it has to take up a new speed during the run and not
        // only when it is placed.
        RunSeconds(0.1);
        EXPECT_FLOAT_EQ(blade.Speed(), 2);

        GameEventManager::SendEvent(PauseEvent{true});
        EXPECT_EQ(blade.Speed(), 0);
        GameEventManager::SendEvent(PauseEvent{false});
        // Has to come back to 2, the speed it had before the pause, and not to the plain 1.
        EXPECT_FLOAT_EQ(blade.Speed(), 2);

        GameEventManager::SendEvent(StartPhaseEvent{GamePhase::PLACE});
        // Time for the blade to get from its moving state to its resting one.
        RunSeconds(0.3);
        EXPECT_EQ(blade.StateName(), c.resting);
        trap->GetObject().DestroyNow();
    }
}

TEST_F(SawsAndSpikes, TheLighterBurnsOnlyWhileOpenAndTakesTurnsAtThePlatformSpeed) {
    StartRun();
    for (const int speedMode : {0, 3}) {
        SCOPED_TRACE(speedMode);
        Mods().PlatformSpeedMode = speedMode;
        Ref<Lighter> lighter = Put("lighter", {-6, 6}).As<Lighter>();
        const Ref<Collider> flame = lighter->fireHazard;
        // A faster platform speed shortens each turn: at twice the speed it lasts half the
        // interval.
        const float period = lighter->interval / Mods().PlatformMoveSpeed();
        EXPECT_FALSE(flame->IsEnabled());
        // With P for the period, the checks fall at P - 0.1, still off, and at P + 0.3, on.
        RunSeconds(period - 0.1);
        EXPECT_FALSE(lighter->LighterOn());
        RunSeconds(0.4);
        EXPECT_TRUE(lighter->LighterOn());
        EXPECT_TRUE(flame->IsEnabled()) << "once the lid is open";
        // The dial makes half a turn in each period and is 0.3 s into this one: with a period of 3
        // s that would be 18 degrees.
        EXPECT_NEAR(lighter->dialHolder->LocalAngle(), 0.3f / period * 180, 5);

        RunSeconds(period);
        EXPECT_FALSE(lighter->LighterOn());
        EXPECT_FALSE(flame->IsEnabled());
        // Now at 3P + 0.3, when it is lit again, so that the reset has a flame to put out.
        RunSeconds(period);
        lighter->Reset();
        EXPECT_FALSE(flame->IsEnabled());
        EXPECT_NEAR(lighter->dialHolder->LocalAngle(), 0, 0.01);
        lighter->GetObject().DestroyNow();
    }
}

TEST_F(SawsAndSpikes, TheHydrantLiftsWhoeverStandsOnItsCapAndDropsThem) {
    StartRun();
    Ref<FireHydrant> hydrant = Put("fire_hydrant", {-6, 0}).As<FireHydrant>();
    PutSolesAt(Hero(), {-6, 0.5f});
    // Stops just short of the switch, to show that the hydrant waits out its whole interval.
    RunSeconds(hydrant->Interval - 0.1);
    EXPECT_FALSE(hydrant->On());
    ASSERT_TRUE(WaitUntil([&] { return hydrant->Height() >= hydrant->riseHeight; }, 1));
    // Gives the hero time to settle on the cap after the rise.
    RunSeconds(0.3);
    // The hydrant stands at y 0, so its rise can be compared with a height in the world.
    EXPECT_GT(Soles(Hero()).y, hydrant->riseHeight) << "up on the cap";
    Photograph(Hero(), "trap_fire_hydrant");

    // Changed while the cap is up. Zero is the edge case: the height is read as soon as the
    // hydrant is off, with no time left for a fall.
    hydrant->fallTime = 0;
    ASSERT_TRUE(WaitUntil([&] { return !hydrant->On(); }, hydrant->Interval + 0.5));
    EXPECT_LT(hydrant->Height(), 0.01f) << "with no time to fall it drops at once";
    EXPECT_FALSE(Hero().Dying());
}

TEST_F(SawsAndSpikes, ADisabledLinearSawHidesItsBlade) {
    StartRun();
    Ref<LinearSaw> saw = Put("linear_saw", {-6, 6}).As<LinearSaw>();
    const Ref<Sprite> blade = saw->Spinner->Find<Sprite>();
    saw->Disable();
    EXPECT_FALSE(blade->IsEnabled());
    saw->Enable();
    EXPECT_TRUE(blade->IsEnabled());
}

TEST_F(SawsAndSpikes, SpikesSpringForTheLivingAndForABodyOnce) {
    StartRun();
    Ref<PressureTriggerSpikes> spikes = Put("pressure_spikes", {-6, 0}).As<PressureTriggerSpikes>();
    // Puts the hero back on the plate each time, since a sprung trap or the fall of a body may
    // have moved it.
    const auto Stand = [&] {
        PutSolesAt(Hero(), {-6, 0.5f});
        RunSeconds(0.1);
    };

    Hero().Freeze(false, false, false);
    Stand();
    RunSeconds(0.3);
    EXPECT_FALSE(spikes->Triggered()) << "a frozen character";
    // Ends the freeze, so that the next case starts from a normal hero.
    Hero().Enable(false);

    Hero().KillCharacter("Crossbow", true, 0, true);
    Stand();
    EXPECT_TRUE(spikes->Triggered()) << "a dying one";
    // The spikes must be down again, or the next check would see the first spring.
    ASSERT_TRUE(WaitUntil([&] { return !spikes->Triggered(); }, 3));
    Stand();
    // With the 0.1 s in Stand, the body lies there for 0.6 s without a spring.
    RunSeconds(0.5);
    EXPECT_FALSE(spikes->Triggered()) << "the same body again";

    // The reset makes the spikes forget the body, but they do not spring at once: nothing within
    // 0.6 s, and then a spring within the next second.
    spikes->Reset();
    Stand();
    RunSeconds(0.5);
    EXPECT_FALSE(spikes->Triggered()) << "just after a reset";
    ASSERT_TRUE(WaitUntil([&] { return spikes->Triggered(); }, 1)) << "a body after the reset";
}

TEST_F(SawsAndSpikes, AfterALongRestSpikesSpringAtTheStepAfterTheirPlateIsFirstTouched) {
    StartRun();
    Ref<PressureTriggerSpikes> spikes = Put("pressure_spikes", {-6, 0}).As<PressureTriggerSpikes>();
    for (const char* when : {"first", "once they are back down"}) {
        SCOPED_TRACE(when);
        RunSeconds(3);
        PutSolesAt(Hero(), {-6, 0.5f});
        // Stops at the very step in which the plate first collides. The spikes must still be down
        // in that step and be sprung one step later, which a longer run could not tell apart.
        for (int steps = 0; !spikes->Trigger->Colliding && steps < 30; ++steps) RunFrames(1);
        ASSERT_TRUE(spikes->Trigger->Colliding);
        EXPECT_FALSE(spikes->Triggered());
        RunFrames(1);
        EXPECT_TRUE(spikes->Triggered());
        // Made a string_view so that the text is compared and not the pointers.
        if (when == std::string_view("first")) {
            EXPECT_TRUE(WaitUntil([&] { return Hero().Dying(); }, 2));
            Photograph(Hero(), "pressure_spikes_sprung_after_a_rest");
        }
        BringBack();
        ASSERT_TRUE(WaitUntil([&] { return !spikes->Triggered(); }, 3));
    }
}

/// Slides its object along at a steady speed.
class Slider : public Component {
public:
    Vec2 velocity{0};

private:
    // Moves by position, a fixed distance in each step, so the speed is steady from the first step
    // on.
    void OnStep() override { GetObject().SetPosition(GetObject().Position2D() + velocity * Time::StepLength); }
};

TEST_F(SawsAndSpikes, AMovingPartKnocksAsideOnlyWhatItMovesIntoFastEnough) {
    struct Case {
        float startX;
        float speed;
        bool ignoreCom;
        int push;  ///< The side to which the hero goes, or 0.
    };
    // The hero stands at 0. From -2 the part gets there in 0.2 s at speed 10 and in 0.4 s at speed
    // 5, both within the 0.5 s allowed, so the slow one does arrive and is ignored for its speed.
    // From -0.2 it starts at the hero and moves off to the left.
    const Case cases[] = {
        {-2, 10, false, 1},
        {-2, 5, false, 0},       // slower than the least speed
        {-0.2f, -10, false, 0},  // away from the hero
        {-0.2f, -10, true, -1},  // the same, but along its motion
    };
    StartRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("from {} at {}", c.startX, c.speed));
        StandAt(0);
        Ref<Object> part = Object::Create("Paddle");
        part->SetPosition(Vec2(c.startX, 0.5f));
        part->Add<BoxCollider>()->SetSize({0.3f, 2});
        // A trigger passes through the hero, so a push can come only from the hitter and not from
        // solid contact.
        part->Find<BoxCollider>()->SetTrigger(true);
        part->Add<CollisionTag>();
        part->Add<Slider>()->velocity = {c.speed, 0};  // Moves before it is measured.
        Ref<ColliderHittingCharacter> hitter = part->Add<ColliderHittingCharacter>();
        // The side of the push is judged from the part's own middle, unless ignoreCom makes it
        // follow the motion.
        hitter->CenterOfMass = part;
        hitter->ignoreCom = c.ignoreCom;
        hitter->Strength = 10;
        hitter->extraUp = 6;

        // The extra upward push of 6 gives it away: a hero that just stands has no upward speed.
        const bool pushed = WaitUntil([&] { return Hero().Velocity().y > 2; }, 0.5);
        EXPECT_EQ(pushed, c.push != 0);
        if (pushed) {
            EXPECT_EQ(Hero().Velocity().x > 0 ? 1 : -1, c.push);
        }
        part->DestroyNow();
        // Lets a pushed hero land before the next case stands it at 0.
        RunSeconds(1);
    }
}

}  // namespace
}  // namespace brambleton
