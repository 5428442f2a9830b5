/*
 * Sets off the carried explosion as soon as the debris is created, provided that the modifiers
 * make projectiles explode. The modifiers also set its size and choose its sound.
 */
#include "game/stage/effects/projectile_debris.h"

#include "engine/audio/audio.h"
#include "game/core/rules/modifiers/modifiers.h"

namespace brambleton {

namespace {

const char* ExplosionSound(int mode) {
    switch (mode) {
        case 2: return "SFX_Projectile_Explode_Medium";
        case 3: return "SFX_Projectile_Explode_Big";
        case 4: return "SFX_Projectile_Explode_Huge";
        default: return "SFX_Projectile_Explode_Small";
    }
}

}  // namespace

REGISTER_COMPONENT(ProjectileDebris);

void ProjectileDebris::Describe(Fields& fields) {
    fields.Optional("ExplosionParticle", ExplosionParticle);
    fields.Optional("particleScaleFactor", particleScaleFactor);
}

void ProjectileDebris::OnCreate() {
    const Modifiers& modifiers = Modifiers::GetInstance();
    if (!modifiers.ProjectilesExplode() || !ExplosionParticle) return;

    // Detached first, so that the scale set next is relative to the world and not to the debris,
    // and the explosion no longer depends on its former parent.
    ExplosionParticle->SetParent(nullptr);
    ExplosionParticle->SetLocalScale(Vec3(modifiers.ProjectileExplosionScale() * particleScaleFactor));
    ExplosionParticle->SetActive(true);
    Audio::Post(ExplosionSound(modifiers.ProjectileExplosionMode), GetObject());
}

}  // namespace brambleton
