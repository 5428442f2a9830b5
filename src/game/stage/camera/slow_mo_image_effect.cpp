/*
 * Sets the camera's fisheye and saturation every frame from the game's pace, with the modifiers'
 * own speed divided out.
 */
#include "game/stage/camera/slow_mo_image_effect.h"

#include "engine/render/camera.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/stage/timekeeper.h"

namespace brambleton {

REGISTER_COMPONENT(SlowMoImageEffect);

void SlowMoImageEffect::Describe(Fields& fields) {
    fields.Optional("FisheyeStrength", FisheyeStrength);
    fields.Optional("Saturation", Saturation);
}

void SlowMoImageEffect::OnUpdate() {
    const float pace = Timekeeper::Slowing() ? Time::Scale() / Modifiers::GetInstance().GameSpeed() : 1;
    // Half pace gives 1, the full effect. A quarter gives 1.5, where fisheye is capped but
    // saturation goes on past its setting.
    const float slowness = 2 * (1 - pace);
    Camera& camera = *Find<Camera>();
    camera.fisheye = FisheyeStrength * Clamp01(slowness);
    camera.saturation = LerpUnclamped(1, Saturation, slowness);
}

}  // namespace brambleton
