/*
 * Collects controller events as they arrive and turns them into actions at fixed points of the
 * frame. ReceiveEvent mostly just records, though the zoom flag and the camera toggle change at
 * once. OnLateUpdate brings the cursor to the pointer and then dispatches the presses, after which
 * ResetInput clears them. Accept and rotation take one step more: Dispatch leaves a flag for them,
 * and OnStep picks it up in a physics step.
 */
#include "engine/input/mouse.h"
#include "engine/render/camera.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/cursors/cursor.h"
#include "game/input/controller.h"
#include "game/input/glyphs/multi_controller_button.h"
#include "game/net/lobby_manager.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {
namespace {

constexpr float CameraToggleWindow = 0.1f;  ///< Seconds.

}  // namespace

void Cursor::Button::Record(const InputEvent& event) {
    held = event.Valueb;
    // Edges add up until they are cleared, so a tap that begins and ends between two dispatches is
    // not lost: it leaves `held` false, but `down` and `up` both true.
    down |= event.IsPress();
    up |= event.IsRelease();
}

void Cursor::ReceiveEvent(InputEvent& event) {
    switch (event.Key) {
        case InputKey::Up: up = event.Valuef; break;
        case InputKey::Down: down = event.Valuef; break;
        case InputKey::Left: left = event.Valuef; break;
        case InputKey::Right: right = event.Valuef; break;
        case InputKey::Sprint: sprint = buttonSprint = event.Valueb; break;
        case InputKey::RightTrigger: sprint = triggerSprint = event.Valueb; break;
        case InputKey::Inventory: inventory.Record(event); break;
        case InputKey::Start: start.Record(event); break;
        case InputKey::Accept: accept.Record(event); break;
        case InputKey::RotateLeft: RecordRotation(rotateLeft, event); break;
        case InputKey::RotateRight: RecordRotation(rotateRight, event); break;
        case InputKey::Back:
            // Only a press uses up the flag, since a release fails the first test. The swallowed
            // press still counts as held but sets no `down`, so Dispatch makes no OnBack call for
            // it.
            if (event.IsPress() && std::exchange(IgnoreNextBackDown, false)) {
                back.held = true;
            } else {
                back.Record(event);
            }
            break;
        case InputKey::ChangeMode:
            UseScreenPosition = event.Valueb;
            if (event.Valueb) ScreenPositionController = event.Sender;
            break;
        case InputKey::Zoom:
        case InputKey::LeftTrigger:
            if (!disabled && event.IsPress()) zoomToggle = !zoomToggle;
            break;
        case InputKey::Esc:
            if (event.Changed) escDown = event.Valueb;
            break;
        default: break;
    }
}

void Cursor::RecordRotation(Button& button, const InputEvent& event) {
    button.Record(event);
    if (!event.IsPress()) return;
    // Restarted before the check, because `heldTogether` needs time left in the window.
    cameraChangeTimeout = CameraToggleWindow;
    CheckCameraToggle();
}

/// Online, both rotate buttons together switch the camera between all players and those on this device.
void Cursor::CheckCameraToggle() {
    if (disabled || frozen || !UseCamera || UseCamera != ZoomCamera::CurrentZoomCamera) return;
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!session || session->AllLocal) return;

    // Covers quick taps: if left is pressed and released and right follows before the next
    // dispatch, left is no longer held but its `down` is still set.
    const bool pressedTogether = rotateLeft.down && rotateRight.down;
    const bool heldTogether = rotateLeft.held && rotateRight.held && cameraChangeTimeout > 0;
    if (pressedTogether || heldTogether) UseCamera->Find<ZoomCamera>()->ToggleLocalOnly();
}

void Cursor::ResetInput() {
    // The other buttons keep `held`, so Held() stays true for as long as accept is kept down,
    // across many dispatches.
    rotateLeft.held = rotateRight.held = false;
    escDown = false;
    for (Button* button : {&accept, &start, &back, &inventory, &rotateLeft, &rotateRight}) button->ClearEdges();
}

void Cursor::ClearInput() {
    ResetInput();
    up = down = left = right = 0;
}

void Cursor::InitControllerButtons(Controller* usedController) {
    for (const Ref<MultiControllerButton>& button : multiControllerButtons) button->ForceController(usedController);
}

bool Cursor::ScrollingMouseWheel() const {
    const Controller* controller = LocalController();
    return controller && controller->IsKeyboard() && Mouse::Wheel() != 0;
}

void Cursor::OnLateUpdate() {
    if (std::exchange(waitForEnableToBeDone, false)) return ResetInput();
    if (IsInert() || waitingForPhysicsStep) return;

    // Comes before the dispatch, so that the handlers act at the pointer's present place.
    JumpToPointer();
    if (Controller::InputFieldIsActive()) {
        const Controller* controller = LocalController();
        if (controller && controller->IsKeyboard()) return;
    }
    if (!std::exchange(firstFrame, false)) Dispatch();
}

void Cursor::Dispatch() {
    if (accept.down) waitingForPhysicsStep = true;
    if (escDown) OnStartButton();
    if (start.down) OnStartButton();
    if (back.down) OnBack();
    if (inventory.down) OnInventory();
    if (rotateLeft.down) RequestRotation(true);
    if (rotateRight.down) RequestRotation(false);
    ResetInput();
}

void Cursor::RequestRotation(bool toLeft) {
    // In a mirrored view the sides trade places: a left press then compares true with true, the
    // test fails, and the right turn is requested.
    const bool mirrored = Modifiers::GetInstance().CameraFlippedOnX();
    (toLeft != mirrored ? requestRotateLeft : requestRotateRight) = true;
    if (ScrollingMouseWheel()) lastRotateWasMouseWheel = true;
}

void Cursor::OnStep() {
    if (IsInert()) return;
    if (waitingForPhysicsStep) {
        PhysicsStepHappened = true;
        return;
    }
    // After a turn the count reads 1 and 2 and returns, then 3 lets the next turn through.
    // Requests are flags, so several presses to one side during the gap make a single turn.
    if (++lastRotation < framesBetweenRotations) return;

    if (std::exchange(requestRotateLeft, false)) {
        lastRotation = 0;
        OnRotateLeft();
    }
    if (std::exchange(requestRotateRight, false)) {
        lastRotation = 0;
        OnRotateRight();
    }
    lastRotateWasMouseWheel = false;
}

}  // namespace brambleton
