/*
 * Runs one test body over six pairings of a moment with a disturbance. A horse and a sheep step
 * onto the farm's door, the test waits until the launch has got as far as the case's moment,
 * disturbs the last pad for a second and then expects the Farm scene within 20 seconds.
 */
#include "engine/scene/scene.h"
#include "game/lobby/treehouse_vote_fixture.h"
#include "game/net/lobby_manager.h"
#include "support/virtual_pad.h"

// Two couch players vote for the farm, and the second one's pad is disturbed on the way: the launch goes on.

namespace brambleton {
namespace {

enum class Moment { Countdown, VotesLocked, SceneChange };
enum class Disturbance { PadUnplugged, Paused };

struct Case {
    Moment moment;
    Disturbance disturbance;
    std::string name;
};

class TreehouseDisturbanceTest : public TreehouseVoteTest, public testing::WithParamInterface<Case> {
protected:
    // The countdown wait comes first for each moment. VotesLocked then polls LevelAboutToStart,
    // while SceneChange skips that and waits for the scene name to differ from the treehouse's.
    void ReachMoment(Moment moment, const LobbyPlayer& voter) {
        ASSERT_TRUE(WaitUntil([&] { return voter.LockedForLoad; }, 3)) << "the countdown runs";
        if (moment == Moment::VotesLocked) {
            ASSERT_TRUE(WaitUntil([] { return Treehouse().LevelAboutToStart(); }, 5));
        }
        if (moment == Moment::SceneChange) {
            ASSERT_TRUE(WaitUntil([] { return Scene::Name() != LobbyManager::TreehouseScene; }, 10));
        }
    }

    // Both disturbances last a second and end with a second pad action: Plug follows Unplug, and
    // Action2 follows Start.
    void Disturb(Disturbance disturbance, VirtualPad& pad) {
        switch (disturbance) {
            case Disturbance::PadUnplugged:
                pad.Unplug();
                RunSeconds(1);
                pad.Plug();
                return;
            case Disturbance::Paused:
                pad.Tap(PadButton::Start);
                RunSeconds(1);
                pad.Tap(PadButton::Action2);
                return;
        }
    }
};

TEST_P(TreehouseDisturbanceTest, TheLaunchGoesOn) {
    ASSERT_TRUE(WaitForLoadedTreehouse());
    const Ref<Character> horse = JoinAs(Animals::HORSE);
    const Ref<Character> sheep = JoinAs(Animals::SHEEP);
    const Ref<LevelPortal> farm = Door("Farm");
    StepOnto(*horse, *farm);
    StepOnto(*sheep, *farm);
    ReachMoment(GetParam().moment, *horse->AssociatedLobbyPlayer());
    Disturb(GetParam().disturbance, *pads.back());
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "Farm"; }, 20));
    // Two more seconds in the Farm keep trouble that shows only after the load inside the test.
    RunSeconds(2);
}

// The lambda makes each case's name the test's suffix, so names must stay unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Disturbance, TreehouseDisturbanceTest,
    testing::Values(Case{Moment::Countdown, Disturbance::PadUnplugged, "UnpluggedInTheCountdown"},
                    Case{Moment::VotesLocked, Disturbance::PadUnplugged, "UnpluggedOnceTheVotesLock"},
                    Case{Moment::SceneChange, Disturbance::PadUnplugged, "UnpluggedInTheSceneChange"},
                    Case{Moment::Countdown, Disturbance::Paused, "PausedInTheCountdown"},
                    Case{Moment::VotesLocked, Disturbance::Paused, "PausedOnceTheVotesLock"},
                    Case{Moment::SceneChange, Disturbance::Paused, "PausedInTheSceneChange"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace brambleton
