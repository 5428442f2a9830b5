/*
 * Places a cursor object under the mouse and logs the pickable it clicks. OnStep records whether
 * something is hovered and remembers the latest pickable; OnUpdate and OnAccept then use that
 * memory to log a click.
 */
#include "game/debug/mouse_test.h"

#include "engine/input/mouse.h"
#include "engine/render/camera.h"
#include "engine/system/log.h"
#include "game/core/state/game_state.h"
#include "game/menus/pickable.h"

namespace brambleton {

REGISTER_COMPONENT(mouseTest);

void mouseTest::OnStart() {
    GameState::GetInstance();
}

void mouseTest::OnStep() {
    Cursor::OnStep();
    Hovering = hoveredPick;
    if (!Hovering) return;

    // hoveredPick is cleared at the end of the step, so comparing with the remembered one keeps
    // the sound from repeating while the mouse stays on one pickable.
    if (hoveredPick != lastHoveredPick) {
        lastHoveredPick = hoveredPick;
        lastHoveredPick->PlayHoverSound();
    }
    std::erase(hoveredPick->IHoveredCursors(), Ref<Cursor>(this));
    hoveredPick = nullptr;
}

void mouseTest::OnUpdate() {
    if (Hovering && Keyboard::WentDown(KeyCode::MouseLeft)) LogClick();

    constexpr float Reach = 10;
    if (const Camera* camera = Camera::Main()) {
        // Both points lie under the mouse at different depths; their difference gives the
        // direction, and the object goes Reach units along it from the near plane.
        const Vec3 origin = camera->ScreenToWorld(ToVec3(Mouse::Position(), camera->nearClip));
        const Vec3 further = camera->ScreenToWorld(ToVec3(Mouse::Position(), Reach));
        GetObject().SetPosition(ToVec3(origin + Normalized(further - origin) * Reach));
    }
}

void mouseTest::OnAccept() {
    Cursor::OnAccept();
    LogClick();
}

void mouseTest::LogClick() const {
    if (lastHoveredPick) Log::Info("You cliked {}", lastHoveredPick->Name());
}

}  // namespace brambleton
