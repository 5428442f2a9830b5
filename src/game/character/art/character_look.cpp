#include "engine/anim/animator.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "game/character/art/character_art.h"
#include "game/character/art/character_opacity_controller.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/character/art/name_tag.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/character.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/core/rules/game_settings.h"
#include "game/core/spectator.h"
#include "game/pieces/platforms/ice.h"

namespace brambleton {
namespace {

constexpr int OrdersPerAnimal = 10;
constexpr int JetpackOrderBehind = 5;
constexpr float LeastSkidSpeed = 1;  ///< Units per second over the ice.

float CarriedSpeed(const PieceEffects& effects) {
    float speed = 0;
    for (const PhysicsModifier& effect : effects.All()) {
        if (effect.ModifierType == PhysicsModifier::ModType::BaseMotion) speed += effect.Direction.x * effect.Magnitude;
    }
    return speed;
}

bool IsFromIce(const PhysicsModifier& effect) {
    return effect.ModifierType == PhysicsModifier::ModType::Friction && effect.Source && effect.Source->Find<Ice>();
}

}  // namespace

void Character::CreateArt() {
    art = FindInChildren<CharacterArt>(Inactive::Include);
    sprite = art->sprite;
    animator = art->animator;
    JetPackSR = art->JetPackSR;
    JetpackParticles = art->JetpackParticles;
    SpectatorImage = art->SpectatorImage;
    opacityController = art->opacityController;
}

void Character::SetSprites(Animals newAnimal) {
    const CharacterSpriteManager& catalogue = CharacterSpriteManager::GetInstance();
    std::optional<CharacterSpriteLibrary> library = catalogue.GetCharacterSprites(newAnimal);
    if (!library) return SetSprites(Animals::NONE);

    CharacterSprite = newAnimal;
    animator->SetGraph(library->CharacterSpriteOverride);
    SpectatorImage->Find<Animator>()->SetGraph(library->SpectatorSpriteOverride);
    if (newAnimal == Animals::NONE) sprite->image = library->Portrait;

    sprite->order = JetpackParticles->order = SpectatorImage->Find<Sprite>()->order =
        ToInt(newAnimal) * OrdersPerAnimal;
    JetPackSR->order = sprite->order - JetpackOrderBehind;
    if (nameTag) nameTag->MatchLayerOrder(*sprite);
    MakeOutfitArt();
}

void Character::MakeOutfitArt() {
    if (OutfitArt && OutfitArt->CharacterSprite == CharacterSprite) return;
    if (OutfitArt) OutfitArt->GetObject().DestroyNow();
    bodyHidden = CustomItemSoundFX = false;

    for (const Template<ArtMatcher>& candidate : art->AllArtmatchers) {
        if (candidate->CharacterSprite != CharacterSprite) continue;
        OutfitArt = candidate.Instantiate();
        return OutfitArt->AttachArtMatcher(*this);
    }
}

void Character::SetupJetPackArt(bool enabled) {
    if (!enabled) return JetPackSR->SetEnabled(false);
    JetPackSR->shift = {};
    for (const auto& colors : GameSettings::GetInstance().characterColors) {
        if (colors.type == CharacterSprite)
            JetPackSR->shift = {colors.JetpackHue, colors.JetpackSat, colors.JetpackVal};
    }
}

void Character::AnimateIceStreaks() {
    const bool onIce = std::ranges::any_of(effects.All(), IsFromIce);
    const bool skidding = onIce && onGround && std::abs(lastVelocity.x - CarriedSpeed(effects)) > LeastSkidSpeed;
    const bool scraping = onIce && !skidding && onWall;
    art->footIceParticleSystem->emission = skidding;
    art->leftIceParticleSystem->emission = scraping && facing == 1;
    art->rightIceParticleSystem->emission = scraping && facing == -1;
}

Color Character::BodyColor() const {
    if (isZombie) return CharacterSpriteManager::GetInstance().GetZombieColour(CharacterSprite);
    const GameSettings& settings = GameSettings::GetInstance();
    const auto hovering =
        std::ranges::count_if(HoveredCursors, [](const auto& cursor) { return cursor.Get() != nullptr; });
    if (picked) return hovering > 0 ? settings.CharacterNegativeColor : settings.neutralColor;
    return hovering == 1 ? settings.CharacterHighlightColor : settings.neutralColor;
}

void Character::Tint() {
    const float opacity = opacityController->currentOpacity;
    sprite->color = BodyColor();
    sprite->SetAlpha(opacity);
    if (HasJetpack()) JetPackSR->SetAlpha(opacity);
    if (nameTag) nameTag->maxOpacity = opacity;
    if (holdBToGiveUpInstance) holdBToGiveUpInstance->maxOpacity = opacity;

    // The graph keeps the animal reeling from the fatal hit until its body gives out.
    animator->SetBool("Dying", dying || dead);
}

}  // namespace brambleton
