/*
 * Moves one cell between off, lit and solid. A change sets the state and the picture at once, and
 * turning solid or off also starts a fade. OnUpdate runs a repeating pulse on the same opacity
 * while the cell is lit or solid. The flags pulsing and fading make the two take turns: a fade
 * begins between pulse cycles, and no pulse begins during a fade.
 */
#include "game/scenery/lights/light_cell.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"

namespace brambleton {

REGISTER_COMPONENT(LightCell);

void LightCell::Describe(Fields& fields) {
    fields.Optional("DefaultColour", DefaultColour);
    fields.Optional("FilledSprites", FilledSprites);
    fields.Optional("EmptySprites", EmptySprites);
    fields.Optional("FadeTime", FadeTime);
    fields.Optional("FadeCurve", FadeCurve);
    fields.Optional("PulsePeriod", PulsePeriod);
    fields.Optional("LitPulseCurve", LitPulseCurve);
    fields.Optional("UnlitPulseCurve", UnlitPulseCurve);
}

void LightCell::OnCreate() {
    sprite = FindInChildren<Sprite>();
    box = FindInChildren<BoxCollider>();
    if (box) box->SetEnabled(false);
}

void LightCell::OnStart() {
    if (sprite) sprite->color = DefaultColour;
    setSprite();
}

bool LightCell::ColliderOn() const {
    return box && box->IsEnabled();
}

float LightCell::Opacity() const {
    return sprite ? sprite->color.a : 0;
}

void LightCell::TurnOn(Color colour) {
    if (sprite) sprite->color = colour;
    CellState = State::LIT;
    lerpTarget = 1;
    setSprite();
    Audio::Post("SFX_Level_Light_Light_On", GetObject());
}

void LightCell::Solidify() {
    StartRoutine(AnimateStateTransition(false));
    CellState = State::SOLID;
    setSprite();
    // The cell can be stood on from now, even if its fade is still waiting for a pulse to end.
    if (box) box->SetEnabled(true);
}

void LightCell::TurnOff() {
    StartRoutine(AnimateStateTransition(true));
    CellState = State::OFF;
    lerpTarget = 0;
    if (box) box->SetEnabled(false);
    setSprite();
}

void LightCell::setSprite() {
    if (!sprite) return;
    // Solid shows the first filled picture, lit the second empty one and off the first empty one.
    // If the set has no such picture, the old one stays.
    const std::vector<Image>& set = CellState == State::SOLID ? FilledSprites : EmptySprites;
    const size_t index = CellState == State::LIT ? 1 : 0;
    if (index < set.size()) sprite->image = set[index];
}

void LightCell::OnUpdate() {
    // The cycle clock stands still until the offset has passed, so cells with larger offsets pulse
    // later.
    if (Time::SinceSceneLoad() < CycleOffset || !IsEnabled()) return;
    if (CellState != State::OFF && !fading) pulsing = true;
    if (animTime < PulsePeriod) {
        animTime += Time::Delta();
        if (!pulsing || !sprite) return;
        const float progress = animTime / PulsePeriod;
        if (CellState == State::SOLID) sprite->SetAlpha(LitPulseCurve.Evaluate(progress));
        if (CellState == State::LIT) sprite->SetAlpha(UnlitPulseCurve.Evaluate(progress));
    } else {
        // Dropping the flag for a frame is what lets a waiting fade in; without one, the next
        // frame raises it again.
        pulsing = false;
        // Keeping the excess holds the rhythm: a cycle of 2 seconds that ends at 2.01 starts the
        // next at 0.01.
        animTime -= PulsePeriod;
    }
}

Routine LightCell::AnimateStateTransition(bool reverse) {
    // A fade waits for the pulse cycle under way, so that the two never fight over the opacity.
    while (pulsing || fading) co_await NextFrame();
    fading = true;
    float t = 0;
    while (t < FadeTime) {
        // Time moves on before the curve is read, so the last pass reaches a progress of 1 and the
        // fade ends on the curve's end value. A FadeTime of 0 skips the loop and leaves the
        // opacity alone.
        t += Time::Delta();
        const float progress = std::min(t / FadeTime, 1.0f);
        if (sprite) sprite->SetAlpha(FadeCurve.Evaluate(reverse ? 1 - progress : progress));
        co_await NextFrame();
    }
    fading = false;
}

}  // namespace brambleton
