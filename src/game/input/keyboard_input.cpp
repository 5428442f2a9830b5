#include "game/input/keyboard_input.h"

#include "engine/input/mouse.h"
#include "engine/render/screen.h"
#include "game/input/touch/touch_manager.h"

namespace brambleton {
namespace {

constexpr float MouseTimeout = 0;  ///< Seconds of stillness that switch the pointer off.

// In pixels.
constexpr float MouseMovementThreshold = 0.1f;   ///< In one frame, to switch the pointer on.
constexpr float MouseMaxDistance = 9;            ///< From where the pointer was last on, to switch it on.
constexpr float MouseScreenScrollDistance = 16;  ///< The border in which a still pointer stays on, to scroll the view.

/// What `GetVector` makes of a pixel of motion.
constexpr float MotionPerPixel = 0.2f;

float KeyAxis(KeyCode negative, KeyCode positive) {
    return static_cast<float>(Keyboard::IsHeld(positive) - Keyboard::IsHeld(negative));
}

bool IsDirection(InputKey key) {
    return key <= InputKey::OrthoRight;
}

bool IsNearScreenEdge(Vec2 point) {
    const Vec2 toEdge = glm::min(point, Vec2(Screen::Size()) - point);
    return std::min(toEdge.x, toEdge.y) <= MouseScreenScrollDistance;
}

}  // namespace

REGISTER_COMPONENT(KeyboardInput);

void KeyboardInput::OnCreate() {
    lastMousePos = Mouse::Position();
}

void KeyboardInput::AddReceiver(InputReceiver* receiver) {
    Controller::AddReceiver(receiver);
    NotifyNextFrame({GetControlMask(), InputKey::ChangeMode, IsUsingPosition(), true});
}

bool KeyboardInput::mouseActive() const {
    return pointerOn && !TouchManager::ControlsEnabled();
}

Vec2 KeyboardInput::GetVector(bool absolute) const {
    if (!mouseActive()) return {KeyAxis(KeyCode::A, KeyCode::D), KeyAxis(KeyCode::S, KeyCode::W)};
    return absolute ? Mouse::Position() : Mouse::Motion() * MotionPerPixel;
}

void KeyboardInput::Poll() {
    Controller::Poll();
    framesSinceUnlock = InputFieldIsActive() ? 0 : std::min(framesSinceUnlock + 1, LongAgo);

    bool directionHeld = false;
    // The field gives the keyboard back in its update, so the key that ended the editing is still down in the next
    // frame, and is skipped there.
    if (!InputFieldIsActive() && !TakeJustUnlocked()) directionHeld = SendKeys();
    NoteDeviceUsed();
    if (!TouchManager::ControlsEnabled()) UpdateMouse(directionHeld);
}

bool KeyboardInput::SendKeys() {
    // Nothing held and nothing let go is the common case, and no binding can then be pressed or released.
    if (!Keyboard::AnyHeldOrLetGo()) return false;
    bool directionHeld = false;
    for (int number = 0; number < InputKeyCount; ++number) {
        const auto key = static_cast<InputKey>(number);
        if (RelatedInputKeyPressed(key)) {
            Send(key, true, RelatedInputKeyDown(key));
            directionHeld |= IsDirection(key);
        } else if (RelatedInputKeyUp(key)) {
            Send(key, false, true);
        }
    }
    return directionHeld;
}

void KeyboardInput::NoteDeviceUsed() {
    const auto byMouse = [](KeyCode code) { return IsMouseButton(code); };
    const std::span<const KeyCode> pressed = Keyboard::KeysDown();
    if (!std::ranges::all_of(pressed, byMouse)) mouseUsedLast = false;
    if (std::ranges::any_of(pressed, byMouse) || std::abs(Mouse::Wheel()) >= 1) mouseUsedLast = true;
}

void KeyboardInput::UpdateMouse(bool directionHeld) {
    const bool moved = Mouse::Position() != lastMousePos;
    // A click is aimed where the pointer is, moved or not: it puts the pointer on, and keeps it on while it lasts.
    const bool clicking = Keyboard::IsHeld(KeyCode::MouseLeft) || Keyboard::WentDown(KeyCode::MouseLeft);
    if (!pointerOn && ((moved && MovedEnoughToWake()) || clicking)) SwitchPointer(true);
    if (pointerOn && moved) mouseUsedLast = true;

    SendMouseButton(KeyCode::MouseLeft, {InputKey::Accept});
    if (!InputFieldIsActive()) {
        SendMouseButton(KeyCode::MouseRight, {InputKey::Back, InputKey::Suicide});
        SendWheel();
    }

    if (pointerOn && !moved && !clicking) LetPointerRest(directionHeld);
    lastMousePos = Mouse::Position();
    if (pointerOn) lastMouseActivePos = lastMousePos;
}

void KeyboardInput::SendMouseButton(KeyCode button, std::initializer_list<InputKey> logicalKeys) {
    const bool held = Keyboard::IsHeld(button);
    const bool changed = Keyboard::WentDown(button) || Keyboard::WentUp(button);
    if (!held && !changed) return;
    for (InputKey key : logicalKeys) Send(key, held, changed);
}

void KeyboardInput::SendWheel() {
    if (std::abs(Mouse::Wheel()) < 1) return;
    const InputKey key = Mouse::Wheel() > 0 ? InputKey::RotateRight : InputKey::RotateLeft;
    Send(key, true, true);
    Send(key, false, true);
}

bool KeyboardInput::MovedEnoughToWake() const {
    return usePreciseCursor || glm::distance(Mouse::Position(), lastMousePos) > MouseMovementThreshold ||
           glm::distance(Mouse::Position(), lastMouseActivePos) > MouseMaxDistance;
}

void KeyboardInput::LetPointerRest(bool directionHeld) {
    mouseTimer += Time::UnscaledDelta();
    if (!directionHeld && (IsNearScreenEdge(Mouse::Position()) || mouseTimer < MouseTimeout)) return;
    mouseTimer = 0;
    SwitchPointer(false);
}

void KeyboardInput::SwitchPointer(bool on) {
    pointerOn = on;
    Send(InputKey::ChangeMode, on, true);
}

}  // namespace brambleton
