/*
 * Declares a piece's fields under string keys, grouped by purpose, and checks that the pieces
 * inside it fit the numbering. It also turns the kill fields into the cause of death that the
 * piece deals. Values given here are in place for `OnCreate` to work from: an `ID` of 0 is
 * replaced from the counter, and the empty lists of sprites and collider controls are filled from
 * the children.
 */
#include "engine/render/sprite.h"
#include "game/pieces/collision/collider_mode_control.h"
#include "game/pieces/placeable.h"

namespace brambleton {

REGISTER_COMPONENT(Placeable);

// An override has to call its base's version, as `MultipiecePart` does, or the fields declared
// here are lost to it. The keys are separate strings, so renaming a member does not rename its
// key.
void Placeable::Describe(Fields& fields) {
    DescribeCatalogueEntry(fields);
    DescribeHandling(fields);
    DescribeAttachment(fields);
    DescribeLook(fields);
    DescribeSaving(fields);
}

void Placeable::DescribeCatalogueEntry(Fields& fields) {
    fields.Optional("ID", ID);
    fields.Optional("Name", Name);
    fields.Optional("KillType", KillType);
    fields.Optional("KillStat", KillStat);
    fields.Optional("FreezesOnImpact", FreezesOnImpact);
    fields.Optional("DeathSound", DeathSound);
    fields.Optional("SFXEventName", SFXEventName);
    fields.Optional("SFXDestruction", SFXDestruction);
    fields.Optional("TwitchShortName", TwitchShortName);
    fields.Optional("Category", Category);
    fields.Optional("placeableTag", placeableTag);
    fields.Optional("isSetPiece", isSetPiece);
    fields.Optional("IsNetworked", IsNetworked);
    fields.Optional("BaseRarity", BaseRarity);
    fields.Optional("FilterOverride", FilterOverride);
    fields.Optional("UseGluedVariantModifier", UseGluedVariantModifier);
    fields.Optional("Area", Area);
    fields.Optional("Challenge", Challenge);
    fields.Optional("placementCost", placementCost);
}

// `KillType` decides alone: while it is empty, `KillStat`, `FreezesOnImpact` and `DeathSound` have
// no effect on the result, even if they were set.
DeathCause Placeable::KillCause() const {
    // What kills without being a trap of its own kind is the level's doing.
    if (KillType.empty()) return DeathCause::Of(DeathKind::World);
    return {.kind = DeathKind::Piece,
            .name = KillType,
            .stat = KillStat,
            .freezesOnImpact = FreezesOnImpact,
            .sound = DeathSound};
}

void Placeable::DescribeHandling(Fields& fields) {
    fields.Optional("PlacementOffset", PlacementOffset);
    fields.Optional("IgnoreOffsetInRotation", IgnoreOffsetInRotation);
    fields.Optional("InvertFlipOffsetHorizonal", InvertFlipOffsetHorizonal);
    fields.Optional("Orientation", Orientation);
    fields.Optional("OrientationAlt", OrientationAlt);
    fields.Optional("ConstrainX", ConstrainX);
    fields.Optional("ConstrainY", ConstrainY);
    fields.Optional("IgnorePlacementRules", IgnorePlacementRules);
    fields.Optional("IgnoreBounds", IgnoreBounds);
    fields.Optional("Permanent", Permanent);
    fields.Optional("Protected", Protected);
    fields.Optional("PlacementLock", PlacementLock);
    fields.Optional("inDestructible", inDestructible);
    fields.Optional("duplicable", duplicable);
    fields.Optional("interactableInFreePlayOnly", interactableInFreePlayOnly);
    // A list given here replaces the gathering entirely. A control left out of it is not reached
    // by `SwitchColliderTo`, and its probe enters none of the lists that `SortProbes` fills.
    fields.Optional("AllColliderControls", AllColliderControls);
}

// `relativeAttachPosition` is not among these: creation takes it from the object's local position.
// `Group` and `AttachedBy` are not declared either, being built up as pieces are glued.
void Placeable::DescribeAttachment(Fields& fields) {
    fields.Optional("ParentPiece", ParentPiece);
    fields.Optional("ChildPieces", ChildPieces);
    fields.Optional("KeepRelativeAttachPosition", KeepRelativeAttachPosition);
    fields.Optional("AttachesToParent", AttachesToParent);
    fields.Optional("attachableWithGlue", attachableWithGlue);
    fields.Optional("DontBlockGlueSticky", DontBlockGlueSticky);
    fields.Optional("Mass", Mass);
    fields.Optional("massInfluenceRatio", massInfluenceRatio);
    fields.Optional("MaximumMassSpeedRatio", MaximumMassSpeedRatio);
    fields.Optional("RadiusCalculatedMass", RadiusCalculatedMass);
    fields.Optional("centerOfMass", centerOfMass);
}

void Placeable::DescribeLook(Fields& fields) {
    // One sprite in this list is enough to stop the search under "Art", so a given list has to be
    // complete. With `noneDefaultColors`, creation records one initial colour for each sprite in
    // it, in the same order.
    fields.Optional("ArtSprites", ArtSprites);
    fields.Optional("PlacementGuides", PlacementGuides);
    fields.Optional("DefaultSortingLayer", DefaultSortingLayer);
    fields.Optional("dontChangeArtLayers", dontChangeArtLayers);
    fields.Optional("dontFollowParentLayer", dontFollowParentLayer);
    fields.Optional("alwaysMovingSpriteLayer", alwaysMovingSpriteLayer);
    fields.Optional("useDefaultSortingLayerEvenWhenMoving", useDefaultSortingLayerEvenWhenMoving);
    fields.Optional("AttachedPieceMovingLayer", AttachedPieceMovingLayer);
    fields.Optional("LimitToArtSprites", LimitToArtSprites);
    fields.Optional("noneDefaultColors", noneDefaultColors);
    fields.Optional("customSubtractHighlight", customSubtractHighlight);
    fields.Optional("explosionSmokeDebris", explosionSmokeDebris);
    fields.Optional("scaleSmokeDebris", scaleSmokeDebris);
}

void Placeable::DescribeSaving(Fields& fields) {
    fields.Optional("IsSaveable", IsSaveable);
    fields.Optional("IsSubElement", IsSubElement);
    fields.Optional("originalSubElementName", originalSubElementName);
    fields.Optional("canSetCustomColor", canSetCustomColor);
    fields.Optional("CustomColor", CustomColor);
    fields.Optional("damageable", damageable);
    fields.Optional("alwaysSaveDamage", alwaysSaveDamage);
    // A starting value: by default `SetInitialDamageLevel` replaces it and `AddBombDamage` adds to
    // it, so 1 and a bomb's 2 make 3.
    fields.Optional("damageLevel", damageLevel);
    fields.Optional("initialDamage", initialDamage);
    fields.Optional("DestroyedDamageLevel", DestroyedDamageLevel);
}

void Placeable::Validate() const {
    // The search also finds this piece, hence the 1 taken off, and inactive pieces count as well.
    // Nine inside it pass and ten throw: the tenth inside pick 2,001,230 would be numbered
    // 2,001,240, which is the id of the same player's next pick.
    if (Count(FindAllInChildren<Placeable>(Inactive::Include)) - 1 > MaxSubPieces) {
        throw std::runtime_error("there are more pieces inside it than it has ids for");
    }
}

}  // namespace brambleton
