#pragma once

#include "game/character/character.h"

namespace brambleton {

/// The private fields of `Character` for its art, outfits and sounds. Only the character's own sources include this, so
/// that changing a field here recompiles those that use it and nothing else.
struct Character::LookState {
    Ref<CharacterArt> art;
    Ref<Sprite> sprite;
    Ref<Animator> animator;  ///< Its object is mirrored to turn the art.
    Ref<Sprite> JetPackSR;
    Ref<Particles> JetpackParticles;

    AnimState currentAnim = AnimState::IDLE;
    SecondaryAnimState secondaryAnim = SecondaryAnimState::NONE;
    bool visible = false;
    bool JetPackArtEnabled = false;
    bool CustomItemSoundFX = false;
    bool reverb = false;
};

}  // namespace brambleton
