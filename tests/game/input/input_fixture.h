#pragma once

#include "game/core/state/game_state.h"
#include "game/input/event_recorder.h"
#include "game/input/keyboard_input.h"
#include "game/platform/asset_load_helper.h"
#include "support/playtest.h"

namespace brambleton {

/// The game state with its controllers, and a receiver that hears them all.
class InputFixture : public Playtest {
protected:
    InputFixture() : keyboard(*GameState::GetInstance().Keyboard) {
        Controller::AddGlobalReceiver(&heard);
        EXPECT_TRUE(WaitUntil(AssetLoadHelper::IsIdle));
        RunFrames(3);
        heard.Take();
    }

    std::string NextFrame() {
        RunFrames();
        return heard.Take();
    }

    KeyboardInput& keyboard;
    EventRecorder heard;
};

}  // namespace brambleton
