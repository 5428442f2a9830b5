/*
 * Turns a placeable into scenery. Creation marks it indestructible, picks a sorting layer from its
 * depth and adds a bit to its collision tag. The layer is written to the art again at the start
 * and at each placing. The tint is worked out afresh on each call, with bomb tints first, then
 * being carried, then hovering cursors.
 */
#include "game/pieces/decoration/decorative_item_block.h"

#include "engine/render/sprite.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/tags/tag_comparer.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {
namespace {

/// How much a hovering cursor lightens the art.
constexpr float HoverLift = 0.2f;

/// Enough to draw over every other piece of its layer.
constexpr int FrontOrder = 10000;

}  // namespace

REGISTER_COMPONENT(DecorativeItemBlock);

void DecorativeItemBlock::Describe(Fields& fields) {
    Placeable::Describe(fields);
    fields.Optional("Layer", Layer);
    fields.Optional("Type", Type);
}

std::string_view DecorativeItemBlock::GetLayerName(DecorativeLayer layer) {
    switch (layer) {
        case DecorativeLayer::FOREGROUND: return "Foreground Background";
        case DecorativeLayer::BACKGROUND: return "Background 1";
        case DecorativeLayer::FAR_BACKGROUND: return "Background 5";
        // Midground shares the fallback below with any value outside the enum, so the name is
        // never empty.
        case DecorativeLayer::MIDGROUND: break;
    }
    return "Default";
}

void DecorativeItemBlock::OnCreate() {
    Placeable::OnCreate();
    inDestructible = true;
    dontChangeArtLayers = true;
    isSetPiece = true;
    Category = PieceCategory::PLATFORM;
    // Has to be set before the call below, which copies it to the art.
    DefaultSortingLayer = SortingLayer::Named(GetLayerName(Layer));
    ApplySortingLayer();
    AddAttachableTag();
}

void DecorativeItemBlock::OnStart() {
    Placeable::OnStart();
    ApplySortingLayer();
}

void DecorativeItemBlock::ApplySortingLayer() {
    for (const Ref<Sprite>& sprite : ArtSprites) {
        if (sprite) sprite->sortingLayer = DefaultSortingLayer;
    }
}

void DecorativeItemBlock::AddAttachableTag() {
    const Ref<CollisionTag> tag = FindInChildren<CollisionTag>(Inactive::Include);
    if (!tag) return;
    // It may not have read its tag text yet.
    if (tag->bitMask == Tag::None) tag->bitMask = TagComparer::GetMaskFromTagString(tag->GetObject().Tag());
    // The bit goes in last. CollisionTag works out its mask only while that is empty, so a mask
    // holding just this bit would never gain those of the tag text.
    tag->bitMask = tag->bitMask | Tag::AttachedPiece;
}

void DecorativeItemBlock::EnablePlaced() {
    Placeable::EnablePlaced();
    ApplySortingLayer();
    OnPlaced.Emit();
}

void DecorativeItemBlock::BringToFrontTemporarily() {
    savedSortOrder = spriteSortOrder.currentBaseOrder;
    // An order of 12 becomes 10012 while lifted, and the saved 12 is what comes back.
    temporaryHoverSortOrder = savedSortOrder + FrontOrder;
    spriteSortOrder.setSortOrder(temporaryHoverSortOrder);
}

void DecorativeItemBlock::RestoreOriginalOrder() {
    // Zero means that no lift is in force, so a restore without one leaves the order alone.
    if (temporaryHoverSortOrder == 0) return;
    spriteSortOrder.setSortOrder(savedSortOrder);
    temporaryHoverSortOrder = 0;
}

void DecorativeItemBlock::Tint() {
    const GameSettings& settings = GameSettings::GetInstance();
    if (bombTints > 0) {
        for (const Ref<Sprite>& sprite : ArtSprites) {
            if (sprite) sprite->color = bombTintColor;
        }
    } else if (pickedUp || (ParentPiece && ParentPiece->PickedUp())) {
        // Carried, by itself or along with its parent piece, it keeps its own colours where it can
        // be placed and turns to the negative colour where it cannot.
        if (CanPlace()) {
            PaintEachArtSprite(Color::Clear);
        } else {
            for (const Ref<Sprite>& sprite : ArtSprites) {
                if (sprite) sprite->color = settings.negativeColor;
            }
        }
    } else {
        PaintEachArtSprite(HoveredCursors().empty() ? Color::Clear : Color{HoverLift, HoverLift, HoverLift, 0});
    }
}

/// Each sprite in its own colour, lightened by `lift`.
void DecorativeItemBlock::PaintEachArtSprite(Color lift) {
    for (int index = 0; index < Count(ArtSprites); ++index) {
        if (!ArtSprites[index]) continue;
        // A sprite past the end of the stored colours starts from white. A hover takes a channel
        // of 0.5 to 0.7 and leaves the alpha as it was, since the last part of that lift is 0.
        const Color own = index < Count(initialColors) ? initialColors[index] : Color::White;
        ArtSprites[index]->color = Color::FromVec4(own.ToVec4() + lift.ToVec4());
    }
}

}  // namespace brambleton
