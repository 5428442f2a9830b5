/*
 * Steps tween routines by hand, one fixed frame at a time, and records the target's scale after
 * each step. Tweeners are built first, then turned into a routine by Animate or PrimeAndAnimate,
 * the latter also setting the start value at once. Finish callbacks append letters to a shared
 * string, so it shows both their order and which ones never ran. The easing curves are checked
 * separately as plain functions.
 */
#include "engine/system/text/enum_names.h"
#include "engine/ui/ui_image.h"
#include "game/core/tween/composite_tweeners.h"
#include "game/core/tween/property_tweeners.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using Curve = Easings::Functions;

class TweenerTest : public SceneTest {
protected:
    // A power of two, so sums of frame times are exact and the scales can be compared with ==.
    static constexpr float FrameTime = 1.0f / 16;

    static bool Step(Routine& routine) {
        // The frame comes first, so that the routine then sees a fresh delta time.
        RunFrames(1, 1 / FrameTime);
        return routine.Step();
    }

    /// The target's scale after each step, the last included.
    std::vector<float> Play(Routine routine) {
        std::vector<float> scales;
        // The limit of 100 ends the loop for a tween that never finishes.
        for (bool more = true; more && scales.size() < 100;) {
            more = Step(routine);
            scales.push_back(target->LocalScale().x);
        }
        return scales;
    }

    // The duration is given in frames, fractions included, and converted to seconds here.
    LocalScaleTweener Grow(float from, float to, float frames, Curve curve = Curve::Linear) {
        return {*target, Vec3(from), Vec3(to), frames * FrameTime, curve};
    }

    auto Note(char mark) {
        return [this, mark] { finished += mark; };
    }

    Ref<Object> target = Object::Create("Target");
    std::string finished;
};

TEST_F(TweenerTest, EndsExactlyOnItsEndValue) {
    // At 2 per frame the third step would reach 6, so it has to stop at 5.
    EXPECT_EQ(Play(Grow(0, 5, 2.5f).SetOnFinish(Note('a')).PrimeAndAnimate()), (std::vector<float>{2, 4, 5}));
    // With no duration the target keeps the primed 7, and the callback still runs.
    EXPECT_EQ(Play(Grow(7, 9, 0).SetOnFinish(Note('b')).PrimeAndAnimate()), (std::vector<float>{7}));
    EXPECT_EQ(finished, "ab");
}

TEST_F(TweenerTest, SequenceHandsOverWithinAStepAndPrimesOnlyItsFirst) {
    Routine routine = (SequenceTweener() + Grow(0, 2, 2).SetOnFinish(Note('a')) +
                       DelayTweener(1.5f * FrameTime, Grow(10, 20, 2).SetOnFinish(Note('x'))).SetOnFinish(Note('b')))
                          .SetOnFinish(Note('c'))
                          .PrimeAndAnimate();
    EXPECT_EQ(target->LocalScale().x, 0);
    // The delay of 1.5 frames holds the scale at 2 for one step. In the next it ends and its child
    // moves a whole frame, to 15 and not 12.5. The child's own callback 'x' is never called.
    EXPECT_EQ(Play(std::move(routine)), (std::vector<float>{1, 2, 2, 15, 20}));
    EXPECT_EQ(finished, "abc");
}

TEST_F(TweenerTest, GroupEndsWithItsLastChildAndCallsOnlyItsOwnCallback) {
    MultiTweener group;
    group.Add(TimedTweener(0)).Add(Grow(0, 2, 2).SetOnFinish(Note('x'))).Add(TimedTweener(3 * FrameTime));
    // The three-frame timer outlasts the growth, hence the repeated 2.
    EXPECT_EQ(Play(group.SetOnFinish(Note('a')).Animate()), (std::vector<float>{1, 2, 2}));
    EXPECT_EQ(finished, "a");
}

TEST_F(TweenerTest, UnscaledTweenRunsWhileTimeStands) {
    Time::SetScale(0);
    LocalScaleTweener grow = Grow(0, 2, 2);
    grow.useUnscaledDeltaTime = true;
    EXPECT_EQ(Play(grow.Animate()), (std::vector<float>{1, 2}));
    // The time scale is shared, so it must be put back for later tests.
    Time::SetScale(1);
}

TEST_F(TweenerTest, WaitsForItsConditionAndOutlivesItsTarget) {
    bool open = false;
    Routine routine = (SequenceTweener() + WaitForConditionTweener([&] { return open; }) + Grow(0, 1, 1)).Animate();
    EXPECT_TRUE(Step(routine));
    target->DestroyNow();
    open = true;
    // The growth begins only now, with its target gone; the routine must simply end.
    EXPECT_FALSE(Step(routine));
}

TEST_F(TweenerTest, OvershootReachesScaleButNotColour) {
    EXPECT_GT(std::ranges::max(Play(Grow(0, 1, 8, Curve::BackEaseOut).Animate())), 1.1f);

    // The same overshooting curve must not push a colour channel above 1.
    Ref<UiImage> image = target->Add<UiImage>();
    Routine fade = ImageColorTweener(*image, Color::Black, Color::White, 8 * FrameTime, Curve::BackEaseOut).Animate();
    while (Step(fade)) EXPECT_LE(image->color.r, 1);
    EXPECT_EQ(image->color, Color::White);
}

TEST(EasingsTest, CurvesRunFromZeroToOneThroughKnownPoints) {
    for (Curve curve : EnumValues<Curve>()) {
        EXPECT_NEAR(Easings::Interpolate(0, curve), 0, 1e-5f) << EnumName(curve);
        EXPECT_NEAR(Easings::Interpolate(1, curve), 1, 1e-5f) << EnumName(curve);
    }
    // Cubic: 1 - 0.5^3 = 0.875. Quintic: 16 * 0.25^5 = 1/64. The value 31 names no curve and acts
    // as linear.
    const std::tuple<Curve, float, float> cases[] = {
        {Curve::CubicEaseOut, 0.5f, 0.875f},        {Curve::QuinticEaseInOut, 0.25f, 1.0f / 64},
        {Curve::QuadraticEaseInOut, 0.75f, 0.875f}, {Curve::BackEaseIn, 0.5f, -0.375f},
        {Curve::ExponentialEaseIn, 0.9f, 0.5f},     {Curve::BounceEaseOut, 6.0f / 11, 0.7f},
        {static_cast<Curve>(31), 0.3f, 0.3f}};
    for (auto [curve, p, eased] : cases) EXPECT_NEAR(Easings::Interpolate(p, curve), eased, 1e-5f) << EnumName(curve);
}

}  // namespace
}  // namespace brambleton
