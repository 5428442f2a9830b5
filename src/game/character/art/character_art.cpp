/*
 * Binds the references of a character's art to named fields, so that other code can reach each
 * piece directly; it has no behaviour of its own.
 */
#include "game/character/art/character_art.h"

#include "engine/anim/animator.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "game/character/art/character_opacity_controller.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/core/players/spectator.h"

namespace brambleton {

REGISTER_COMPONENT(CharacterArt);

// The strings are the keys that content uses, so renaming a member is free but changing its string
// breaks existing content. All but the last are required.
void CharacterArt::Describe(Fields& fields) {
    fields.Required("sprite", sprite);
    fields.Required("animator", animator);
    fields.Required("SpectatorImage", SpectatorImage);
    fields.Required("opacityController", opacityController);
    fields.Required("JetPackSR", JetPackSR);
    fields.Required("JetpackParticles", JetpackParticles);
    fields.Required("InvincibilityBubbleSR", InvincibilityBubbleSR);
    fields.Required("InvincibilityAnimator", InvincibilityAnimator);
    fields.Required("footIceParticleSystem", footIceParticleSystem);
    fields.Required("leftIceParticleSystem", leftIceParticleSystem);
    fields.Required("rightIceParticleSystem", rightIceParticleSystem);
    // May be left out, so code that reads the list has to cope with an empty one.
    fields.Optional("AllArtmatchers", AllArtmatchers);
}

}  // namespace brambleton
