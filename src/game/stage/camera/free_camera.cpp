/*
 * Reads the developer's keys once a frame and writes straight to the camera's position and field
 * of view. Toggles come first, so a takeover acts in the same frame. Moving and glide keys need
 * full control, but a glide that has begun is stepped even after control is given back.
 */
#include "game/stage/camera/free_camera.h"

#include <thread>

#include "engine/input/keyboard.h"
#include "engine/render/camera.h"
#include "game/core/rules/settings/game_settings.h"

namespace brambleton {

namespace {

/// -1, 0 or 1. The key that lowers wins.
float HeldAxis(KeyCode lower, KeyCode raise) {
    if (Keyboard::IsHeld(lower)) return -1;
    return Keyboard::IsHeld(raise) ? 1 : 0;
}

}  // namespace

Vec4 FreeCamera::ViewOf(const Camera& camera) {
    return {camera.GetObject().Position(), camera.fieldOfView};
}

void FreeCamera::Update(Camera& camera) {
    if (Keyboard::WentDown(KeyCode::Minus)) {
        // Blocks the calling thread itself, so the frame really comes late.
        std::this_thread::sleep_for(std::chrono::milliseconds(GameSettings::GetInstance().DebugStutterAmount));
    }
    if (Keyboard::WentDown(KeyCode::Backslash)) manualControls = !manualControls;
    if (Keyboard::WentDown(KeyCode::Slash)) manualZoom = !manualZoom;
    ReadViewKeys(camera);

    if (OwnsZoom()) camera.fieldOfView += HeldAxis(KeyCode::O, KeyCode::U) * manualControlSpeed / 3;
    if (manualControls) {
        ReadMoveKeys(camera);
        ReadGlideKeys(camera);
    }
    if (glide) glide.Step();
}

void FreeCamera::ReadViewKeys(Camera& camera) {
    if (Keyboard::WentDown(KeyCode::F10)) {
        // A position within 0.1 of the origin, or so small a field of view, counts as not stored
        // and is left out.
        if (glm::length(Vec3(storedView)) > 0.1f) camera.GetObject().Teleport(storedView);
        if (storedView.w > 0.1f) camera.fieldOfView = storedView.w;
    }
    if (Keyboard::WentDown(KeyCode::F9)) storedView = ViewOf(camera);
}

void FreeCamera::ReadMoveKeys(Camera& camera) {
    const Vec2 direction{HeldAxis(KeyCode::J, KeyCode::L), HeldAxis(KeyCode::K, KeyCode::I)};
    camera.GetObject().SetPosition(camera.GetObject().Position2D() + direction * manualControlSpeed);
    // The two factors multiply to about 1, so one key undoes the other.
    if (Keyboard::WentDown(KeyCode::LeftBracket)) manualControlSpeed *= 0.9f;
    if (Keyboard::WentDown(KeyCode::RightBracket)) manualControlSpeed *= 1.11111f;
}

void FreeCamera::ReadGlideKeys(Camera& camera) {
    if (Keyboard::WentDown(KeyCode::Insert)) ManualMoveA = ViewOf(camera);
    if (Keyboard::WentDown(KeyCode::Delete)) ManualMoveB = ViewOf(camera);
    if (Keyboard::WentDown(KeyCode::PageUp)) manualMoveTime += 0.5f;
    // The length must stay above zero because the glide divides by it. From 0.5 it goes to 0.1,
    // not to 0.
    if (Keyboard::WentDown(KeyCode::PageDown)) manualMoveTime = manualMoveTime > 0.5f ? manualMoveTime - 0.5f : 0.1f;
    // Pressed during a glide, this drops it and leaves the camera where it is.
    if (Keyboard::WentDown(KeyCode::Home)) glide = glide ? Routine() : ManualCameraMove(&camera);
}

Routine FreeCamera::ManualCameraMove(Ref<Camera> camera) {
    for (float time = 0; time < manualMoveTime;) {
        // Time is added before the curve is read, so the last pass reads it at 1 or beyond. The
        // ends and the length are read anew each frame, and changing them bends a running glide.
        time += Time::UnscaledDelta();
        const float share = GameSettings::GetInstance().SmoothManualCameraMove.Evaluate(time / manualMoveTime);
        const Vec4 view = glm::mix(ManualMoveA, ManualMoveB, Clamp01(share));
        camera->GetObject().SetPosition(Vec3(view));
        camera->fieldOfView = view.w;
        co_await NextFrame();
    }
}

}  // namespace brambleton
