/*
 * Runs particle emitters for a set time and counts what is alive, checking that the result depends
 * on neither the frame rate nor the game's random numbers.
 */
#include "engine/render/effects/particles.h"

#include "support/scene_test.h"

namespace brambleton {
namespace {

class ParticlesTest : public SceneTest {
protected:
    static Ref<Particles> Add(std::string_view attributes) {
        return Spawn(fmt::format(R"(<object name="P"><Particles {}/></object>)", attributes))->Find<Particles>();
    }
};

TEST_F(ParticlesTest, RateHoldsAtAnyFrameRateAndStoppingLetsThemLiveOut) {
    for (double framesPerSecond : {20, 240}) {
        const Ref<Particles> particles = Add(R"(rate="50" lifetime="1")");
        RunSeconds(2, framesPerSecond);
        // 50 a second, each living one second, settle at 50. At 20 frames a second that is 2.5 a
        // frame, so fractions must carry over. Half a second after stopping, the younger half is
        // left.
        EXPECT_NEAR(particles->LiveCount(), 50, 1);
        particles->Stop();
        RunSeconds(0.5, framesPerSecond);
        EXPECT_NEAR(particles->LiveCount(), 25, 1);
    }
}

TEST_F(ParticlesTest, BurstRemovesItsObjectAndLeavesTheGamesChanceAlone) {
    // A copy of the game's source: if both give the same next number at the end, the particles
    // drew none from it.
    RandomSource untouched = Random();
    const Ref<Particles> particles = Add(R"(rate="0" burst="12" lifetime="0.3 0.5" destroyWhenDone="true")");
    RunFrames(2);
    EXPECT_EQ(particles->LiveCount(), 12);
    RunSeconds(0.6);
    EXPECT_FALSE(particles);
    EXPECT_EQ(Random().Next(), untouched.Next());
}

}  // namespace
}  // namespace brambleton
