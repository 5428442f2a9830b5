#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/core/events/game_event.h"
#include "game/input/controller.h"

namespace brambleton {

class XboxReconnectPrompt;

/// Asks each player whose controller is disconnected for another, and keeps what the lost one carried for its heir.
class ControllerDisconnect : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;
    void handleEvent(const GameEvent& event) override;

    /// These two tell the next scene's prompts how to start. A number that is no seat is ignored.
    static void SetPromptForPlayer(int playerNumber, bool shown);
    static void ClearAllPrompts() { showingPrompts = {}; }

    static bool AnyPlayerUsingController(const Controller* controller);

    void assignControllerToFirstDisconnectedPlayer(Controller& controller);
    void assignControllerToPlayer(Controller& controller, Player& player);

private:
    /// What a player's lost controller carried.
    struct Orphans {
        std::vector<Ref<InputReceiver>> receivers;
        std::optional<Controller::Characters> characters;
    };

    void OnStart() override;
    void ShowPrompt(int index, bool shown);

    // All by player number less one.
    static inline std::array<bool, Controller::MaxPlayers> showingPrompts{};
    std::vector<Ref<XboxReconnectPrompt>> ConnectPrompts;
    std::array<Orphans, Controller::MaxPlayers> orphans;
};

}  // namespace brambleton
