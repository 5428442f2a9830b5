/*
 * Declares an object without data members: what its methods need comes in through `GameState` or
 * from the game's singletons. The keyboard and device methods are defined in
 * game_state_devices.cpp, the others in local_game_state_services.cpp.
 */
#pragma once

#include "game/core/state/game_state_services.h"

namespace brambleton {

class InputDevice;

/// The game state's chores as this game does them.
class LocalGameStateServices : public GameStateServices {
public:
    void AddKeyboard(GameState& state) override;
    // Returns before the chat exists; it is loaded through the asset queue.
    void LoadChat(GameState& state) override;
    void WatchDevices(GameState& state) override;
    std::vector<std::string> PieceNames() const override;
    std::shared_ptr<ControlTipData> MakeControlTips() const override;
    void EachFrame() override;
    void FocusChanged(bool focused) override;
    void SceneChanged() override;
    void SendStartAnalytics() override;
    void BeforeQuit() override;

private:
    // Static, so that the device events can call it with nothing but the state.
    static void AttachDeviceToController(GameState& state, InputDevice& device);
    static void RemoveDeviceFromController(InputDevice& device);
    static void AddControllerFor(GameState& state, InputDevice& device);
};

}  // namespace brambleton
