/*
 * Answers the rules' questions about the running session by forwarding them to the lobby manager,
 * through one object that installs itself during static initialisation.
 */
#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/core/rules/rule_scene.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/match/game_control.h"
#include "game/net/lobby_manager.h"

namespace brambleton {

namespace {

/// Hands the session, its treehouse and its round controller down to the rules.
class RuleSceneProvider final : public IRuleScene {
public:
    RuleSceneProvider() { Install(*this); }

    bool InTreehouse() const override { return Lobby()->CurrentLevelSelectController; }
    bool InMatch() const override { return Lobby()->CurrentGameController; }
    // Valid only while InMatch is true, since the controller is used unchecked.
    GamePhase MatchNextPhase() const override { return Lobby()->CurrentGameController->NextPhase(); }

    // Needs a current treehouse, so InTreehouse has to hold first. All scales are refreshed before
    // the treehouse refreshes the positions.
    void RefreshTreehouseCharacters() override {
        Ref<LevelSelectController> treehouse = Lobby()->CurrentLevelSelectController;
        for (Character* character : treehouse->EnumerateCharacters()) {
            if (character) character->RefreshScale();
        }
        treehouse->RefreshCharacterPosition();
    }

    void RefreshAllCharacters() override {
        for (Character* character : Scene::FindAll<Character>()) character->RefreshScale();
    }

    const Object& SessionObject() const override { return Lobby()->GetObject(); }

private:
    // The other queries use the lobby manager without a check, so this one has to be true before
    // they are called.
    bool InSession() const override { return LobbyManager::instance(); }
    static Ref<LobbyManager> Lobby() { return LobbyManager::instance(); }
};

RuleSceneProvider provider;

}  // namespace

}  // namespace brambleton
