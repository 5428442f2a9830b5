/*
 * Matches key presses against several configured sequences and fires an event or a debug toggle
 * when one is completed. ReceiveEvent filters the input and hands each accepted key to the player
 * codes and, where debugging is allowed, to the developer codes. Each code keeps its own progress,
 * so sequences advance side by side.
 */
#include "game/input/cheat_listener.h"

#include "engine/system/containers.h"
#include "engine/system/log.h"
#include "game/core/events/save_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"

namespace brambleton {

REGISTER_COMPONENT(CheatListener);

CheatListener::CheatCode CheatListener::CheatCode::Parse(std::string_view text) {
    CheatCode code;
    for (std::string_view name : SplitWords(text)) {
        code.Buttons.push_back(static_cast<InputEvent::InputKey>(EnumTable::Of<InputEvent::InputKey>().Parse(name)));
    }
    return code;
}

// Between calls pointer stays below the length of a non-empty code, so it can index Buttons
// directly. A wrong key falls back to 1 or 0 without looking for a longer overlap: for the code A
// A B, the presses A A A B do not complete it, since the third A sets pointer to 1 and B then
// fails against the second A.
bool CheatListener::CheatCode::TryCheat(InputEvent::InputKey key) {
    // A code left unconfigured has no keys; it never fires, and Buttons[pointer] is not reached.
    if (Buttons.empty()) return false;
    if (key == Buttons[pointer]) {
        ++pointer;
    } else {
        pointer = key == Buttons.front() ? 1 : 0;
    }
    if (pointer < Buttons.size()) return false;

    pointer = 0;
    Activated = true;
    return true;
}

void CheatListener::Describe(Fields& fields) {
    fields.Optional("UnlockCode", UnlockCode);
    fields.Optional("ExtraRespawnsCode", ExtraRespawnsCode);
    fields.Optional("EasyUnlockCode", EasyUnlockCode);
    fields.Optional("HalfUnlockCode", HalfUnlockCode);
    fields.Optional("OneUnlocker", OneUnlocker);
    fields.Optional("DebugModeEnabler", DebugModeEnabler);
    fields.Optional("DebugNoSpecialUI", DebugNoSpecialUI);
    fields.Optional("AddGamePlayedOnRandomUnlockedMap", AddGamePlayedOnRandomUnlockedMap);
    fields.Optional("cheatKeys", cheatKeys);
    fields.Optional("debugAllowed", debugAllowed);
}

void CheatListener::ReceiveEvent(InputEvent& event) {
    // Only the change to pressed counts, so neither holding a key nor releasing it moves a code.
    if (!event.Valueb || !event.Changed || !Contains(cheatKeys, event.Key)) return;
    TryPlayerCodes(event.Key);
    // While this is false, developer codes see no keys and their progress stands still.
    if (debugAllowed || GameSettings::GetInstance().DebugOutsideEditor) TryDeveloperCodes(event.Key);
}

// The tests are separate ifs, not a chain of else, because every code must see every key to keep
// its progress right.
void CheatListener::TryPlayerCodes(InputEvent::InputKey key) {
    if (ExtraRespawnsCode.TryCheat(key)) {
        GameEventManager::SendEvent(CheatExtraRespawnsEvent{});
        Log::Info("Extra respawns granted");
    }
    if (EasyUnlockCode.TryCheat(key)) {
        GameEventManager::SendEvent(CheatUnlockEvent{});
        Log::Info(" Easy EVERYTHING UNLOCKED");
    }
    if (HalfUnlockCode.TryCheat(key)) {
        GameEventManager::SendEvent(CheatUnlockHalfEvent{});
        Log::Info("Half of Stuff Unlocked");
    }
}

void CheatListener::TryDeveloperCodes(InputEvent::InputKey key) {
    if (UnlockCode.TryCheat(key)) {
        GameEventManager::SendEvent(CheatUnlockEvent{});
        Log::Info("EVERYTHING UNLOCKED");
    }
    if (DebugModeEnabler.TryCheat(key)) GameState::ToggleDebugMode();
    if (DebugNoSpecialUI.TryCheat(key)) GameState::ToggleDebugModeNoSpecialUI();
    if (OneUnlocker.TryCheat(key)) {
        GameEventManager::SendEvent(OneUnlockMaker{});
        Log::Info(" Makes One UnlockAppear");
    }
    if (AddGamePlayedOnRandomUnlockedMap.TryCheat(key)) GameEventManager::SendEvent(CheatRandomGamePlayedEvent{});
}

}  // namespace brambleton
