#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/util/installed.h"

namespace brambleton {

class ControlTipData;
class GameState;

/// The chores of the game state that reach the input, the chat, the catalogue, the session and the platform above
/// core. The game installs it as the program starts.
class GameStateServices : public Installed<GameStateServices> {
public:
    /// Gives the state its keyboard, which the chat then types with.
    virtual void AddKeyboard(GameState& state) = 0;
    /// Brings the chat, once the loader has it.
    virtual void LoadChat(GameState& state) = 0;
    /// Gives each device, now and as it comes, a controller of the state's: its own, that of a twin gone missing, or
    /// a new one.
    virtual void WatchDevices(GameState& state) = 0;

    /// Every piece of the catalogue, in its order, and empty before the catalogue is there.
    virtual std::vector<std::string> PieceNames() const = 0;

    virtual std::shared_ptr<ControlTipData> MakeControlTips() const = 0;

    /// Runs once a frame, paused or not.
    virtual void EachFrame() = 0;

    virtual void FocusChanged(bool focused) = 0;
    virtual void SceneChanged() = 0;
    virtual void SendStartAnalytics() = 0;
    virtual void BeforeQuit() = 0;

protected:
    ~GameStateServices() = default;
};

}  // namespace brambleton
