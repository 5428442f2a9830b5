/*
 * Checks the splashes that a water pool hands out and a tank of toxic waste that leaks during a
 * run. The pool is tested first by direct calls with made-up objects, then in a two-peer round in
 * which both runners fall into the sea and a watcher looks at the splashes after each frame. The
 * tank is followed through placing, playing, a pause and the next placing, and read through the
 * animators and the collider of its parts.
 */
#include <set>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/scenery/water/toxic_waste.h"
#include "game/scenery/water/water_pool.h"
#include "game/scenery/water/water_splash.h"
#include "quick_rounds.h"

namespace brambleton {
namespace {

constexpr const char* IcebergScene = "Iceberg";
constexpr const char* TowerScene = "WaterTower";

/// Counts the splashes that begin, and the most that play at once.
struct SplashWatch {
    // Meant to be called once after every frame: a splash that ended and began again between two
    // calls would be taken for the same one.
    void Look() {
        int playing = 0;
        for (const Ref<WaterSplash>& splash : Scene::FindAll<WaterSplash>()) {
            if (!splash->Splashing()) {
                // Forgets a finished splash, so that it counts as new when the pool uses it again.
                busy.erase(splash->Serial());
                continue;
            }
            ++playing;
            // The insertion succeeds only for a serial that is not yet in the set, so a splash is
            // counted in its first frame and not in those after it.
            if (busy.insert(splash->Serial()).second) {
                ++begun;
                lowest = std::min(lowest, splash->GetObject().Position().y);
            }
        }
        most = std::max(most, playing);
    }

    // Serials of the splashes that were playing at the last look.
    std::set<uint32_t> busy;
    int begun = 0;
    int most = 0;
    // Starts far above the water. If no splash begins, it stays at 100 and the check of the
    // surface height fails.
    float lowest = 100;
};

class WaterTest : public QuickRounds {
protected:
    explicit WaterTest(int peers = 1) : QuickRounds(peers) {}

    static WaterPool& Pool() { return *Scene::Find<WaterPool>(); }
};

TEST_F(WaterTest, SplashesArePooledTenAtMostAndOneAtATimeForEachThing) {
    StartMatch(GameMode::PARTY, 1, IcebergScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    ASSERT_EQ(Pool().PoolSize(), 10);
    std::vector<Ref<Object>> things;
    // Two things more than the pool has splashes, each with two parts, so that a splash can be
    // asked for through either part.
    for (int i = 0; i < 12; ++i) {
        things.push_back(Object::Create("Thing"));
        Object::Create("Part", things.back().Get());
        Object::Create("Other Part", things.back().Get());
    }
    // Just the first part of each thing is used here. Requests 0 to 9 take the ten splashes, and
    // the last two are dropped without an error.
    for (int i = 0; i < 12; ++i) Pool().createSplash(*things[i]->Children().front(), {i, -2.5f, 0});
    EXPECT_EQ(Pool().Splashing(), 10) << "the eleventh and twelfth find no splash free";
    Pool().createSplash(*things[0]->Children().back(), {0, -2.5f, 0});
    EXPECT_EQ(Pool().Splashing(), 10) << "a thing's other part makes no second splash";

    // Longer than a splash lasts, so all ten have gone back to the pool.
    RunSeconds(1);
    EXPECT_EQ(Pool().Splashing(), 0) << "each splash is done and free again";
    // Thing 11 found no splash free before, and thing 0 had one that is now over. Neither may be
    // held against them, so both get one.
    Pool().createSplash(*things[11]->Children().back(), {11, -2.5f, 0});
    Pool().createSplash(*things[0]->Children().back(), {0, -2.5f, 0});
    EXPECT_EQ(Pool().Splashing(), 2);
}

/// Two peers, each with one player.
class WaterOnline : public WaterTest {
protected:
    WaterOnline() : WaterTest(2) {}
};

TEST_F(WaterOnline, EachPeerSeesOneSplashAtTheSurfaceForEachRunnerWhoFallsIn) {
    Gather();
    Launch(GameMode::PARTY, IcebergScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    RunSeconds(0.5);
    SplashWatch watch;
    // Both run off the west end of their shelf into the sea.
    for (const int number : {1, 2}) {
        // The tilt stays in force until it is set back below, so the runner keeps going with no
        // further input.
        if (PlaysHere(number)) PadOf(number).Tilt({-1, 0});
    }
    for (int frame = 0; frame < 4 * 60; ++frame) {
        // The frame comes first, so that each look sees the state which that frame left behind.
        RunFrames();
        watch.Look();
    }
    for (const int number : {1, 2}) {
        if (PlaysHere(number)) PadOf(number).Tilt({0, 0});
    }
    // Each peer plays one runner but must count two splashes, so the fall of the remote runner has
    // to make one as well.
    EXPECT_EQ(watch.begun, 2) << "one splash each, however many parts of a runner go in";
    EXPECT_LE(watch.most, 10);
    EXPECT_NEAR(watch.lowest, -2.5f, 0.3f) << "at the surface";
    const std::vector<uint64_t> begun = peers.Share(watch.begun);
    EXPECT_EQ(begun[0], begun[1]);
    peers.Meet();
}

class ToxicWasteTest : public QuickRounds {
protected:
    ToxicWasteTest() { rules.RunTimerLimit = 6; }

    static ToxicWaste& Tank() { return *Scene::Find<ToxicWaste>(); }
    static Object& Part(std::string_view path) { return *Tank().GetObject().FindChild(path); }
    // Judged by the collider and not by the animation, so it tells whether the sludge can touch
    // anything.
    static bool Pouring() { return Part("Waterfall").Find<Collider>()->IsEnabled(); }
};

TEST_F(ToxicWasteTest, LeaksInTheRunHoldsInAPauseAndIsFullAndShutForTheNextPhase) {
    StartMatch(GameMode::PARTY, 1, TowerScene);
    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 60));
    EXPECT_FALSE(Tank().InGameplay());
    ASSERT_TRUE(WaitForPhase(GamePhase::PLAY, 60));
    ASSERT_TRUE(WaitUntil([] { return Tank().InGameplay(); }, 2));
    EXPECT_FALSE(Pouring());
    // Has to be reached before the pause, or the pause would be tested on a tank that is not
    // leaking yet.
    ASSERT_TRUE(WaitUntil([] { return Pouring(); }, 5)) << "the gate opens and the sludge pours";
    EXPECT_TRUE(Part("Gate").Find<Animator>()->GetBool("opened"));
    EXPECT_FALSE(Part("Pool/Bubble0").IsActive()) << "the tank's bubbles stop while it leaks";

    Press(1, PauseButton);
    ASSERT_TRUE(WaitUntil([] { return GameState::GetInstance().Paused; }, 2));
    // The animators stand still during the pause, and so does what they drive.
    EXPECT_EQ(Tank().Find<Animator>()->Speed(), 0);
    EXPECT_EQ(Part("Waterfall").Find<Animator>()->Speed(), 0);
    // Frames go on during the pause. Four seconds would give the fall time to change if it were
    // not held.
    RunSeconds(4);
    EXPECT_TRUE(Pouring()) << "a pause holds the fall as it is";
    Press(1, PauseButton);
    ASSERT_TRUE(WaitUntil([] { return !GameState::GetInstance().Paused; }, 2));
    EXPECT_EQ(Part("Waterfall").Find<Animator>()->Speed(), 1);

    ASSERT_TRUE(WaitForPhase(GamePhase::PLACE, 30));
    // Leaves the parts two frames to react to the new phase.
    RunFrames(2);
    EXPECT_FALSE(Tank().InGameplay());
    EXPECT_FALSE(Part("Gate").Find<Animator>()->GetBool("opened"));
    EXPECT_FALSE(Part("Waterfall").Find<Animator>()->GetBool("leaking"));
    EXPECT_TRUE(Part("Pool/Bubble0").IsActive());
    // The fall may end a little after its flag has been cleared, so this is waited for and not
    // checked at once.
    ASSERT_TRUE(WaitUntil([] { return !Pouring(); }, 1));
}

}  // namespace
}  // namespace brambleton
