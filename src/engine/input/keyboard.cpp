/*
 * Keeps a state for each key code, fed by key events and by `Mouse`, which reports its buttons
 * here. `Report` also lists the keys that have changes to play out, and `Advance` moves just those
 * on by a frame, updating the held count and the list of keys that went down.
 */
#include "engine/input/keyboard.h"

#include <SDL_events.h>

#include <bitset>

#include "engine/input/button_state.h"
#include "engine/input/internal/key_mapping.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

std::array<ButtonState, KeyCodeCount> keys;
std::vector<KeyCode> keysDown;

/// The codes of the keys that are not settled, and only those: a frame advances them alone.
std::vector<int> unsettled;
// Mirrors `unsettled`, so that a key reported several times in a frame is listed and advanced only
// once.
std::bitset<KeyCodeCount> listedUnsettled;
int heldCount = 0;
bool anyLetGo = false;

// Numbers outside the table share the entry of `None`, which `Report` never touches and which
// therefore stays idle.
const ButtonState& StateOf(KeyCode key) {
    return keys[IsValidIndex(keys, ToInt(key)) ? ToInt(key) : 0];
}

}  // namespace

bool Keyboard::IsHeld(KeyCode key) {
    return StateOf(key).IsHeld();
}

bool Keyboard::WentDown(KeyCode key) {
    return StateOf(key).WentDown();
}

bool Keyboard::WentUp(KeyCode key) {
    return StateOf(key).WentUp();
}

bool Keyboard::AnyHeld() {
    return heldCount > 0;
}

bool Keyboard::AnyHeldOrLetGo() {
    return heldCount > 0 || anyLetGo;
}

// The span looks into a list that the next `Advance` clears and refills, so it must not be kept
// beyond the frame.
std::span<const KeyCode> Keyboard::KeysDown() {
    return keysDown;
}

void Keyboard::Handle(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        Report(ToKeyCode(event.key.keysym), event.type == SDL_KEYDOWN);
    }
}

void Keyboard::Report(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    const int code = ToInt(key);
    keys[code].Report(down);
    if (!keys[code].Settled() && !listedUnsettled[code]) {
        listedUnsettled.set(code);
        unsettled.push_back(code);
    }
}

void Keyboard::Forget() {
    keys = {};
    keysDown.clear();
    unsettled.clear();
    listedUnsettled.reset();
    heldCount = 0;
    anyLetGo = false;
}

void Keyboard::Advance() {
    keysDown.clear();
    anyLetGo = false;
    // Keys are listed in the order of their reports, but `KeysDown` promises ascending codes.
    std::ranges::sort(unsettled);
    size_t kept = 0;
    for (const int code : unsettled) {
        keys[code].Advance();
        heldCount += keys[code].WentDown() ? 1 : keys[code].WentUp() ? -1 : 0;
        anyLetGo |= keys[code].WentUp();
        if (keys[code].WentDown()) keysDown.push_back(static_cast<KeyCode>(code));
        if (keys[code].Settled()) {
            listedUnsettled.reset(code);
        } else {
            // Closes the gaps in place: if 97 settles in 32, 97, 98, what remains is 32, 98.
            // Writing never overtakes reading, since `kept` grows by at most one a step.
            unsettled[kept++] = code;
        }
    }
    unsettled.resize(kept);
}

}  // namespace brambleton
