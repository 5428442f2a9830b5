/*
 * Decides the colour, sorting layer and order of a piece's art. Tint picks one colour by priority:
 * a bomb's tint, then the red or clear state of a carried piece, then the hover highlight, then
 * the resting colours. Layers follow from whether the parent moves, and orders are counted up from
 * the parent's base order.
 */
#include "engine/render/sprite.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/pieces/placeable.h"

namespace brambleton {
namespace {

/// For one cursor or more.
Color HighlightColor(int cursors) {
    // The count must be at least 1, which Tint ensures by testing for no cursors first. Two
    // cursors give the second colour, and six are cut to four and give the fourth.
    const GameSettings& settings = GameSettings::GetInstance();
    const std::array colors{settings.highlightColor, settings.highlightColor2, settings.highlightColor3,
                            settings.highlightColor4};
    return colors[std::min(cursors, Count(colors)) - 1];
}

}  // namespace

void Placeable::Tint() {
    if (bombTints > 0) return PaintArt(bombTintColor);
    if (pickedUp || (ParentPiece && ParentPiece->pickedUp)) {
        return CanPlace() ? RestoreColors() : PaintArt(GameSettings::GetInstance().negativeColor);
    }
    if (HoveredCursors().empty()) return RestoreColors();

    const Color highlight = HighlightColor(Count(HoveredCursors()));
    PaintArt(noneDefaultColors ? Color::FromVec4(highlight.ToVec4() - customSubtractHighlight.ToVec4()) : highlight);
}

void Placeable::PaintArt(Color color) {
    for (const Ref<Sprite>& sprite : ArtSprites) {
        if (sprite) sprite->color = color;
    }
}

void Placeable::RestoreColors() {
    if (!noneDefaultColors) return PaintArt(GameSettings::GetInstance().neutralColor);
    // Stops at the shorter list, so sprites without a recorded colour keep the one they have.
    for (int i = 0; i < std::min(Count(ArtSprites), Count(initialColors)); ++i) {
        if (ArtSprites[i]) ArtSprites[i]->color = initialColors[i];
    }
}

void Placeable::SetColor(Color newColor) {
    if (canSetCustomColor) {
        CustomColor = newColor;
        // Overwriting the recorded colours makes RestoreColors return to the new one, provided
        // noneDefaultColors is set.
        std::ranges::fill(initialColors, newColor);
    }
    Tint();
}

// Tints are counted, so overlapping bombs each need their own removal; the last colour given wins.
// Neither method repaints: the change shows at the next Tint.
void Placeable::AddBombTint(Color color) {
    bombTintColor = color;
    ++bombTints;
}

void Placeable::RemoveBombTint() {
    bombTints = std::max(bombTints - 1, 0);
}

void Placeable::SpriteAssignmentRule(Sprite* sprite) {
    static const SortingLayer movingLayer = SortingLayer::Named("MovingBlocks");
    if (!sprite) return;

    // A piece counts as carried when its parent asks for the moving layer or has a motion
    // modifier, its own or inherited.
    const bool isCarried = ParentPiece && !useDefaultSortingLayerEvenWhenMoving &&
                           (ParentPiece->AttachedPieceMovingLayer ||
                            std::ranges::any_of(ParentPiece->GetPhysicsModifiers(), &PhysicsModifier::IsMotion));
    sprite->sortingLayer = alwaysMovingSpriteLayer || isCarried ? movingLayer : DefaultSortingLayer;
}

void Placeable::ApplySpriteRuleToArt() {
    if (dontChangeArtLayers) return;
    for (const Ref<Sprite>& sprite : ArtSprites) SpriteAssignmentRule(sprite);
}

void Placeable::UpdateSortOrder() {
    ApplySpriteRuleToArt();
    StackChildren();
}

// From a base order of 10 the children get 11, 12 and so on. A null child, or one that does not
// follow, still uses up its number.
void Placeable::StackChildren() {
    int order = spriteSortOrder.currentBaseOrder;
    for (const Ref<Placeable>& child : ChildPieces) {
        ++order;
        if (child && !child->dontFollowParentLayer) child->spriteSortOrder.setSortOrder(order);
    }
}

void Placeable::ShowArtInLevel() {
    ApplySpriteRuleToArt();
    for (const Ref<Sprite>& sprite : ArtSprites) {
        if (sprite) sprite->SetEnabled(true);
    }
}

void Placeable::ShowGuides(bool show) {
    for (const Ref<Sprite>& guide : PlacementGuides) {
        if (guide) guide->SetEnabled(show);
    }
}

}  // namespace brambleton
