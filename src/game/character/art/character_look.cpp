/*
 * Gives a character the art of its animal and keeps that art in step with the character's state.
 * `CreateArt` fills the handles in `look` that the other functions use, so it has to run before
 * them. `SetSprites` then chooses the graphs and draw orders and ends in `MakeOutfitArt`, which
 * puts on the matching outfits. `Tint` and `AnimateIceStreaks` work out their results afresh from
 * the current state on each call.
 */
#include "engine/anim/animator.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "game/character/art/character_art.h"
#include "game/character/art/character_look_state.h"
#include "game/character/art/character_opacity_controller.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/character/art/name_tag.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/character.h"
#include "game/character/life/character_life_state.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/character/movement/character_contact_state.h"
#include "game/character/movement/character_movement_state.h"
#include "game/core/players/spectator.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/platforms/blocks/ice.h"

namespace brambleton {
namespace {

// The gap leaves room for what is drawn around a body. Animal 3 has its body at 30, its jetpack at
// 25 and its name tag at 31, all clear of animal 2's body at 20 and tag at 21.
constexpr int OrdersPerAnimal = 10;
constexpr int JetpackOrderBehind = 5;
constexpr float LeastSkidSpeed = 1;  ///< Units per second over the ice.

// Signed sum along x, so opposite motions cancel: 3 to the right and 1 to the left give 2.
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
    look->art = FindInChildren<CharacterArt>(Inactive::Include);
    look->sprite = look->art->sprite;
    look->animator = look->art->animator;
    look->JetPackSR = look->art->JetPackSR;
    look->JetpackParticles = look->art->JetpackParticles;
    SpectatorImage = look->art->SpectatorImage;
    opacityController = look->art->opacityController;
}

void Character::SetSprites(Animals newAnimal) {
    const CharacterSpriteManager& catalogue = CharacterSpriteManager::GetInstance();
    std::optional<CharacterSpriteLibrary> library = catalogue.GetCharacterSprites(newAnimal);
    // The recursion ends after one step, because `GetCharacterSprites` always has a library for
    // `NONE`.
    if (!library) return SetSprites(Animals::NONE);

    // Has to be set before `MakeOutfitArt`, which compares outfits with it.
    CharacterSprite = newAnimal;
    look->animator->SetGraph(library->CharacterSpriteOverride);
    SpectatorImage->Find<Animator>()->SetGraph(library->SpectatorSpriteOverride);
    // The library of `NONE` has null graphs, so its blank picture is put on the sprite directly.
    if (newAnimal == Animals::NONE) look->sprite->image = library->Portrait;

    look->sprite->order = look->JetpackParticles->order = SpectatorImage->Find<Sprite>()->order =
        ToInt(newAnimal) * OrdersPerAnimal;
    look->JetPackSR->order = look->sprite->order - JetpackOrderBehind;
    if (nameTag) nameTag->MatchLayerOrder(*look->sprite);
    MakeOutfitArt();
}

void Character::MakeOutfitArt() {
    // Setting the same animal again keeps the outfits and the two flags below as they are.
    if (OutfitArt && OutfitArt->CharacterSprite == CharacterSprite) return;
    if (OutfitArt) OutfitArt->GetObject().DestroyNow();
    // Left set, `CustomItemSoundFX` would go on giving a snake the hoverboard's sounds after its
    // outfits are replaced.
    bodyHidden = look->CustomItemSoundFX = false;

    for (const Template<ArtMatcher>& candidate : look->art->AllArtmatchers) {
        if (candidate->CharacterSprite != CharacterSprite) continue;
        OutfitArt = candidate.Instantiate();
        return OutfitArt->AttachArtMatcher(*this);
    }
}

// False hides the jetpack. True only sets its colour shift, from the entry for the current
// `CharacterSprite`, and leaves the sprite's enabled state alone.
void Character::SetupJetPackArt(bool enabled) {
    if (!enabled) return look->JetPackSR->SetEnabled(false);
    // Cleared first, so that an animal with no entry does not keep the shift of the one before it.
    look->JetPackSR->shift = {};
    for (const auto& colors : GameSettings::GetInstance().characterColors) {
        if (colors.type == CharacterSprite)
            look->JetPackSR->shift = {colors.JetpackHue, colors.JetpackSat, colors.JetpackVal};
    }
}

void Character::AnimateIceStreaks() {
    const bool onIce = std::ranges::any_of(contact->effects.All(), IsFromIce);
    // Speed is measured against what the pieces themselves impart. Carried along at 3 and moving
    // at 3, the character is at rest on the ice and leaves no streak; moving at 5, it slides at 2
    // and does.
    const bool skidding = onIce && movement->onGround &&
                          std::abs(movement->lastVelocity.x - CarriedSpeed(contact->effects)) > LeastSkidSpeed;
    // Skidding rules out scraping, and `facing` picks one side, so at most one of the three
    // systems emits.
    const bool scraping = onIce && !skidding && movement->onWall;
    look->art->footIceParticleSystem->emission = skidding;
    look->art->leftIceParticleSystem->emission = scraping && movement->facing == 1;
    look->art->rightIceParticleSystem->emission = scraping && movement->facing == -1;
}

// A zombie's colour overrides picking and hovering. Otherwise a picked character turns negative
// under one or more cursors, while an unpicked one is highlighted by exactly one: with two cursors
// on it, it is neutral again.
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
    look->sprite->color = BodyColor();
    // Follows the colour, so that the opacity holds whatever alpha that colour brings.
    look->sprite->SetAlpha(opacity);
    if (HasJetpack()) look->JetPackSR->SetAlpha(opacity);
    if (nameTag) nameTag->maxOpacity = opacity;
    if (life->holdBToGiveUpInstance) life->holdBToGiveUpInstance->maxOpacity = opacity;

    // The graph keeps the animal reeling from the fatal hit until its body gives out.
    look->animator->SetBool("Dying", life->dying || life->dead);
}

Ref<Sprite> Character::SpriteRenderer() const {
    return look->sprite;
}

bool Character::Visible() const {
    return look->visible;
}

// Only records the flag. `ArtMatcher` reads it through `Visible()` when it next compares looks.
void Character::SetVisible(bool shown) {
    look->visible = shown;
}

}  // namespace brambleton
