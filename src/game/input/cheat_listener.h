#pragma once

#include <array>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/input/input_event.h"
#include "game/input/input_receiver.h"

namespace brambleton {

/// Watches one controller for secret sequences of presses.
class CheatListener : public Component, public InputReceiver {
public:
    struct CheatCode {
        /// Key names, separated by white space.
        static CheatCode Parse(std::string_view text);

        /// Returns whether this press completes the code. After a wrong key it can restart only on its first key.
        bool TryCheat(InputEvent::InputKey key);

        std::vector<InputEvent::InputKey> Buttons;
        size_t pointer = 0;      ///< How many keys have matched.
        bool Activated = false;  ///< It has been completed at least once.
    };

    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;

private:
    void TryPlayerCodes(InputEvent::InputKey key);
    void TryDeveloperCodes(InputEvent::InputKey key);

    CheatCode UnlockCode;
    CheatCode ExtraRespawnsCode;
    CheatCode EasyUnlockCode;
    CheatCode HalfUnlockCode;
    CheatCode OneUnlocker;
    CheatCode DebugModeEnabler;
    CheatCode DebugNoSpecialUI;
    CheatCode AddGamePlayedOnRandomUnlockedMap;

    /// Any other key neither advances nor breaks a code.
    std::array<InputEvent::InputKey, 12> cheatKeys{};
    bool debugAllowed = false;
};

}  // namespace brambleton
