/*
 * Keeps a character's outfits matched to the picture its body shows. `AttachArtMatcher` numbers
 * the poses of the body's art, and each late update turns the current image into that number and
 * draws the outfits with it. This is skipped while the look equals the last one drawn. `Follow`
 * moves everything between the character's body and its spectator and forgets the last look.
 */
#include "game/character/art/outfits/art_matcher.h"

#include "engine/render/sprite.h"
#include "engine/system/containers.h"
#include "game/character/art/character_opacity_controller.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/character.h"
#include "game/core/players/spectator.h"

namespace brambleton {

REGISTER_COMPONENT(ArtMatcher);

void ArtMatcher::Describe(Fields& fields) {
    fields.Optional("CharacterSprite", CharacterSprite);
    fields.Required("art", art);
    fields.Optional("defaultOutfits", defaultOutfits);
}

void ArtMatcher::OnCreate() {
    outfits = FindAllInChildren<Outfit>();
}

void ArtMatcher::AttachArtMatcher(Character& wearer) {
    character = &wearer;
    Follow(*wearer.SpriteRenderer());
    spriteInt.clear();
    // The count is taken before the insertion, so poses are numbered 0, 1, 2 in the order
    // `PosesOf` gives them. An image that is already there keeps its first number and uses up no
    // new one.
    for (const std::string& pose : Image::PosesOf(art))
        spriteInt.emplace(Image::Named(art + '@' + pose), Count(spriteInt));
}

void ArtMatcher::SwitchToSpectator() {
    if (!character) return;
    character->EnableZombieOutfit(false);
    SpectatorMode = true;
    Follow(*character->SpectatorImage->SpriteRender());
    // Comes after `Follow`, since `followTarget` is only then the spectator's sprite and not the
    // character's.
    followTarget->SetEnabled(!character->bodyHidden);
}

void ArtMatcher::SwitchToCharacter() {
    SpectatorMode = false;
    if (character) Follow(*character->SpriteRenderer());
}

void ArtMatcher::Follow(Sprite& body) {
    followTarget = &body;
    GetObject().SetParent(&body.GetObject(), Keep::LocalPose);
    for (const Outfit* outfit : outfits) {
        if (const Sprite* worn = outfit->outputSpriteRenderer)
            worn->GetObject().SetParent(&body.GetObject(), Keep::LocalPose);
    }
    // Makes the next late update draw again on the new body.
    lastLook = {};
}

Ref<Outfit> ArtMatcher::GetDefaultForcedOutfit(OutfitType type) const {
    const auto found = std::ranges::find(defaultOutfits, type, [](const Outfit* outfit) { return outfit->outfitType; });
    return found == defaultOutfits.end() ? nullptr : *found;
}

std::optional<int> ArtMatcher::FrameOf(const Image& bodyImage) const {
    const auto found = spriteInt.find(bodyImage);
    return found == spriteInt.end() ? std::nullopt : std::optional(found->second);
}

void ArtMatcher::OnLateUpdate() {
    if (!followTarget || !character) return;
    const Look look = CurrentLook();
    if (look == lastLook) return;
    const std::optional<int> frame = FrameOf(look.image);
    // An image that is no pose of this art leaves the outfits as last drawn. `lastLook` is not
    // updated either, so the next late update tries again.
    if (!frame) return;

    for (Outfit* outfit : outfits) {
        // An outfit switched on here is missing from `look`, so the next late update sees a change
        // and draws once more. That also reaches an outfit drawn before its leader came on.
        WearDefaultIfBare(*outfit);
        Draw(*outfit, *frame, look.opacity);
    }
    lastLook = look;
}

ArtMatcher::Look ArtMatcher::CurrentLook() const {
    Look look{followTarget->image, followTarget->color, character->opacityController->currentOpacity,
              followTarget->flipX, character->Visible()};
    // One bit for each outfit, the first in the highest place: on, off, on goes 1, 2, 5. Any
    // switch therefore changes the look.
    for (const Outfit* outfit : outfits) look.worn = look.worn << 1 | outfit->on;
    return look;
}

void ArtMatcher::WearDefaultIfBare(Outfit& outfit) {
    auto takesItsPlace = [&](const Outfit* other) { return other->on && other->outfitType == outfit.outfitType; };
    if (GetDefaultForcedOutfit(outfit.outfitType) && std::ranges::none_of(outfits, takesItsPlace)) outfit.on = true;
}

// An outfit with a leader follows the leader's state, and its own `on` is not read.
bool ArtMatcher::IsShown(const Outfit& outfit) const {
    const Outfit& leader = outfit.Leader();
    if (!leader.on) return false;
    // Only the peer that plays the character dresses its spectator. Elsewhere the outfits go with the body, and a
    // remote player's outfits count as theirs to wear whether or not this peer has unlocked them.
    if (!character->HasAuthority()) return character->Visible();
    return (character->Visible() || SpectatorMode) && leader.IsAvailable();
}

void ArtMatcher::Draw(Outfit& outfit, int frame, float opacity) {
    Ref<Sprite>& worn = outfit.outputSpriteRenderer;
    // Sprites are made when first needed, so an outfit whose leader has never been on has none.
    if (!worn && outfit.Leader().on) worn = outfit.MakeSprite(*followTarget);
    if (!worn) return;

    worn->SetEnabled(IsShown(outfit));
    if (!worn->IsEnabled()) return;
    outfit.Match(*worn, *followTarget, frame);
    // `Match` runs first, so white replaces any colour it gave. The alpha goes last, as white
    // would otherwise undo the fade.
    if (outfit.outfitType == OutfitType::Zombie) worn->color = Color::White;
    worn->SetAlpha(opacity);
}

}  // namespace brambleton
