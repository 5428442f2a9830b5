/*
 * Shows and plays one splash, from Splash until doneSplashing hides it; in between, splashing
 * stays true, which keeps the pool from reusing it.
 */
#include "game/scenery/water/water_splash.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite.h"

namespace brambleton {

REGISTER_COMPONENT(WaterSplash);

void WaterSplash::Describe(Fields& fields) {
    fields.Operation<&WaterSplash::doneSplashing>("doneSplashing");
}

void WaterSplash::OnStart() {
    // When Splash has run this early, the later start must do nothing: doneSplashing would hide
    // the splash already playing and mark it free.
    if (started) return;
    started = true;
    animator = FindInChildren<Animator>(Inactive::Include);
    spriteRenderer = FindInChildren<Sprite>(Inactive::Include);
    doneSplashing();
}

void WaterSplash::Splash() {
    // The pool may play a splash in the frame that made it, before its start.
    OnStart();
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    if (animator) animator->SetTrigger("Splash");
    splashing = true;
    Audio::Post("SFX_Level_Iceberg_Water_Splash", GetObject());
}

void WaterSplash::doneSplashing() {
    splashing = false;
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
}

}  // namespace brambleton
