#pragma once

#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "engine/system/os/build_info.h"
#include "game/character/character.h"
#include "game/core/players/player.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/level_portal.h"
#include "game/lobby/treehouse/button_slide.h"
#include "game/net/players/lobby_player.h"
#include "support/session_test.h"

namespace brambleton {

/// The real treehouse, where the farm can be played: a stand-in scene gives it a level.
class TreehouseVoteTest : public SessionTest {
protected:
    explicit TreehouseVoteTest(int peerCount = 1) : SessionTest(peerCount) {}

    void SetUp() override {
        Assets::AddRoot(BuildInfo::SourceFolder() / "tests/assets/lobby_levels");
        OpenSession(true);
    }

    static LevelSelectController& Treehouse() { return *LevelSelectController::lastInstance; }

    static Ref<LevelPortal> Door(const std::string& name) {
        return Scene::FindPath("Doors/" + name)->Find<LevelPortal>();
    }

    /// Joins a pad player and hands it the treehouse's animal, as a granted pick does.
    Ref<Character> JoinAs(Animals animal) {
        Ref<LobbyPlayer> lobbyPlayer = std::exchange(first, nullptr);
        if (!lobbyPlayer) lobbyPlayer = JoinWithPad(Animals::NONE);
        return GiveAnimal(lobbyPlayer, animal);
    }

    /// Hands a lobby player of this peer the treehouse's animal, as a granted pick does.
    Ref<Character> GiveAnimal(const Ref<LobbyPlayer>& lobbyPlayer, Animals animal) {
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

    static void StepOff(Character& character, Vec3 where) { character.PositionCharacter(where, true); }

    /// Presses the mode button until the mode is the one wanted; false if it never came.
    bool SwitchMode(GameMode mode) {
        GameSettings& settings = GameSettings::GetInstance();
        const Ref<ButtonSlide> modeButton = Scene::FindPath("Props/Mode Button/Plate")->Find<ButtonSlide>();
        for (int press = 0; press < 4 && settings.GameMode() != mode; ++press) {
            modeButton->SimulatePress(true);
            RunSeconds(1.2);
        }
        return settings.GameMode() == mode;
    }

    /// The treehouse sets itself up once somebody has joined.
    [[nodiscard]] bool WaitForLoadedTreehouse() {
        first = JoinWithPad(Animals::NONE);
        return WaitUntil([] { return LevelSelectController::lastInstance && Treehouse().HostHasLoaded(); });
    }

    Ref<LobbyPlayer> first;
};

}  // namespace brambleton
