#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "engine/system/build_info.h"
#include "game/character/character.h"
#include "game/core/player.h"
#include "game/lobby/level_select_controller.h"
#include "game/lobby/portals/level_portal.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"
#include "support/session_test.h"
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

class TreehouseDisturbanceTest : public SessionTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/lobby_levels");
        OpenSession(true);
    }

    static LevelSelectController& Treehouse() { return *LevelSelectController::lastInstance; }

    /// A pad player with the treehouse's animal, as a granted pick leaves it.
    Ref<Character> JoinAs(Animals animal) {
        Ref<LobbyPlayer> lobbyPlayer = JoinWithPad(Animals::NONE);
        if (!WaitUntil([] { return LevelSelectController::lastInstance && Treehouse().HostHasLoaded(); })) return {};
        Ref<Character> character = Treehouse().GetCharacterFromAnimal(animal);
        lobbyPlayer->CmdAssignCharacter(character->GetNetId(), lobbyPlayer->networkNumber, lobbyPlayer->localNumber,
                                        false);
        EXPECT_TRUE(WaitUntil([&] { return character->AssociatedLobbyPlayer() == lobbyPlayer; }));
        lobbyPlayer->LocalPlayer->SetPlayerCharacter(character);
        character->SetPlayerColor(lobbyPlayer->PlayerColor);
        lobbyPlayer->DoCharacterPickedEvent(animal, true);
        lobbyPlayer->SetPlayerStatus(LobbyStatus::CHARACTER);
        return character;
    }

    static void StepOnto(Character& character, const LevelPortal& door) {
        character.PositionCharacter(door.GetObject().Position() + Vec3(0, 0.5f, 0), true);
    }

    void ReachMoment(Moment moment, const LobbyPlayer& voter) {
        ASSERT_TRUE(WaitUntil([&] { return voter.LockedForLoad; }, 3)) << "the countdown runs";
        if (moment == Moment::VotesLocked) {
            ASSERT_TRUE(WaitUntil([] { return Treehouse().LevelAboutToStart(); }, 5));
        }
        if (moment == Moment::SceneChange) {
            ASSERT_TRUE(WaitUntil([] { return Scene::Name() != LobbyManager::TreehouseScene; }, 10));
        }
    }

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
    const Ref<Character> horse = JoinAs(Animals::HORSE);
    const Ref<Character> sheep = JoinAs(Animals::SHEEP);
    ASSERT_TRUE(horse && sheep);
    const Ref<LevelPortal> farm = Scene::FindPath("Doors/Farm")->Find<LevelPortal>();
    StepOnto(*horse, *farm);
    StepOnto(*sheep, *farm);
    ReachMoment(GetParam().moment, *horse->AssociatedLobbyPlayer());
    Disturb(GetParam().disturbance, *pads.back());
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "Farm"; }, 20));
    RunSeconds(2);
}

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
