/*
 * Ties an on-screen control to one finger and to a spot in the camera's view. `Claim` stores the
 * finger's id, with 0 for none; `Poll` then places the object and hands the finger to `Follow`
 * until it lifts. `Bind` must come before `Poll`, which needs the camera.
 */
#include "game/input/touch/touch_control.h"

#include "engine/input/input_device.h"
#include "engine/input/touches.h"
#include "engine/render/camera.h"

namespace brambleton {

void TouchControl::Describe(Fields& fields) {
    fields.Optional("anchor", anchor);
    fields.Optional("offset", offset);
    fields.Required("art", art);
}

void TouchControl::Bind(Camera& newCamera, InputDevice& newDevice) {
    camera = &newCamera;
    device = &newDevice;
}

void TouchControl::OnCreate() {
    art->SetActive(IsEnabled());
}

void TouchControl::OnEnable() {
    art->SetActive(true);
}

void TouchControl::OnDisable() {
    if (!IsEnabled()) art->SetActive(false);
    ForgetTouch();
    if (device) LetGo();
}

bool TouchControl::Claim(const Touch& touch) {
    // Tests where the finger landed, so one that slides onto the control later is not claimed.
    if (!IsActiveAndEnabled() || touchId != 0 || !Covers(touch.start)) return false;
    touchId = touch.id;
    OnClaimed();
    return true;
}

void TouchControl::Poll() {
    const Rect view = camera->ViewAt();
    // In a view from (0, 0) to (16, 9), anchor (1, 0) and offset (-2, 2) give (14, 2).
    const Vec2 place = view.min + anchor * view.Size() + offset;
    if (place != GetObject().Position2D()) GetObject().SetPosition(place);
    if (!IsActiveAndEnabled()) return;

    const Touch* touch = Touches::Find(touchId);
    if (!touch || !touch->contact.IsHeld()) ForgetTouch();
    Follow(touchId != 0 ? touch : nullptr);
}

Vec2 TouchControl::ToLocal(Vec2 screenPoint) const {
    return GetObject().WorldToLocal(camera->ScreenToPlane(screenPoint));
}

}  // namespace brambleton
