/*
 * Draws a character's outfits over the animal's sprite on a player's cursor. Setup finds the
 * character by the cursor's network number and takes its ArtMatcher; OnLateUpdate turns the
 * sprite's image into a frame, and Draw matches one sprite per worn outfit to it. Those sprites
 * are kept by position in the art, so they are dropped before another character's art is taken.
 */
#include "game/character/art/outfits/cursor_art_matcher.h"

#include "engine/render/sprite.h"
#include "game/character/art/outfits/art_matcher.h"
#include "game/character/art/outfits/outfit.h"
#include "game/character/character.h"
#include "game/net/players/player_avatar.h"

namespace brambleton {

REGISTER_COMPONENT(CursorArtMatcher);

void CursorArtMatcher::Describe(Fields& fields) {
    fields.Required("targetSpriteObject", targetSpriteObject);
}

void CursorArtMatcher::Enable(bool show) {
    // Forgetting the last image makes the next late update draw again, even if the cursor's sprite
    // still shows the same picture.
    lastSprite = {};
    for (const auto& [position, holder] : outputSpriteHolders) holder->SetEnabled(show);
    active = show;
    if (show) Setup();
}

void CursorArtMatcher::Setup() {
    cursor = FindInParents<PlayerCursor>();
    followTarget = targetSpriteObject->Find<Sprite>();
    if (IsCharacterUnchanged()) return;

    DropHolders();
    for (Character* candidate : Character::AllCharacters()) {
        if (candidate->networkNumber != cursor->networkNumber) continue;
        character = candidate;
        animal = candidate->CharacterSprite;
        characterOutfitsArray = candidate->GetOutfitsAsArray();
        artMatcher = candidate->OutfitArt;
        return;
    }
}

bool CursorArtMatcher::IsCharacterUnchanged() const {
    if (!character || character->CharacterSprite != animal || character->networkNumber != cursor->networkNumber) {
        return false;
    }
    const std::vector<int> worn = character->GetOutfitsAsArray();
    return std::equal(worn.begin(), worn.begin() + ToInt(OutfitType::Skin), characterOutfitsArray.begin());
}

void CursorArtMatcher::DropHolders() {
    for (const auto& [position, holder] : outputSpriteHolders) holder->GetObject().Destroy();
    outputSpriteHolders.clear();
    lastSprite = {};
}

void CursorArtMatcher::SetArtAlpha(float alpha) {
    for (const auto& [position, holder] : outputSpriteHolders) holder->SetAlpha(alpha);
}

void CursorArtMatcher::OnLateUpdate() {
    if (!active || !followTarget) return;
    // The character may have had no art yet when Setup ran, so it is asked again until it has.
    if (!artMatcher && character) artMatcher = character->OutfitArt;
    if (!artMatcher || (followTarget->image == lastSprite && followTarget->order == lastOrder)) return;
    const std::optional<int> frame = artMatcher->FrameOf(followTarget->image);
    // lastSprite is not updated here, so an image that is no pose of the animal is looked up again
    // on the next frame.
    if (!frame) return;

    for (int position = 0; position < Count(artMatcher->outfits); ++position) {
        Draw(position, *artMatcher->outfits[position], *frame);
    }
    lastSprite = followTarget->image;
    lastOrder = followTarget->order;
}

void CursorArtMatcher::Draw(int position, Outfit& outfit, int frame) {
    // The leader decides whether this outfit shows, while picture and layer are the outfit's own.
    // A sprite is made when first needed, then only switched on or off; an outfit that was never
    // worn has none.
    const Outfit& leader = outfit.Leader();
    if (leader.on && !outputSpriteHolders.contains(position))
        outputSpriteHolders[position] = outfit.MakeSprite(*followTarget);
    const Ref<Sprite>* holder = outputSpriteHolders.find(position);
    if (!holder) return;

    Sprite& worn = **holder;
    worn.SetEnabled(leader.on && leader.IsAvailable());
    if (!worn.IsEnabled()) return;
    outfit.Match(worn, *followTarget, frame);
    if (outfit.hidesAnimalBody) followTarget->SetEnabled(false);
}

}  // namespace brambleton
