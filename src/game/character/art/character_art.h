#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class Animator;
class ArtMatcher;
class CharacterOpacityController;
class Particles;
class Spectator;
class Sprite;

/// The top of the template character/art: it tells the character above it where each piece of its art is.
class CharacterArt : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Sprite> sprite;
    Ref<Animator> animator;
    Ref<Spectator> SpectatorImage;
    Ref<CharacterOpacityController> opacityController;
    Ref<Sprite> JetPackSR;
    Ref<Particles> JetpackParticles;
    Ref<Sprite> InvincibilityBubbleSR;
    Ref<Animator> InvincibilityAnimator;

    /// A wall's streak is named for the side on which the wall is.
    Ref<Particles> footIceParticleSystem, leftIceParticleSystem, rightIceParticleSystem;

    std::vector<Template<ArtMatcher>> AllArtmatchers;
};

}  // namespace brambleton
