#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/objects/layers.h"
#include "engine/system/containers.h"
#include "game/character/life/death_cause.h"
#include "game/core/display/sort_order.h"
#include "game/core/events/game_event.h"
#include "game/core/types/physics_modifier.h"
#include "game/core/types/piece_category.h"
#include "game/core/types/rarity.h"
#include "game/core/types/rotation_directions.h"
#include "game/pieces/collision/collider_mode.h"
#include "game/pieces/orient_mode.h"
#include "game/pieces/placeable_tag.h"

namespace brambleton {

class AttachmentGroup;
class CheckColliding;
class ColliderModeControl;
class Cursor;
class NetworkSurrogate;
class PickableBlock;
class Sprite;
struct MsgBookPiecePicked;

/// The base of everything that players put into a level: it is carried, placed, run over, lifted again and destroyed.
/// Every peer has its own copy of each piece, and they know it by its `ID`.
class Placeable : public Component, public IGameEventListener {
public:
    using OrientMode = brambleton::OrientMode;
    using PieceCategory = brambleton::PieceCategory;
    using Rarity = brambleton::Rarity;
    using RotationDirections = brambleton::RotationDirections;

    /// The ids of a piece and of the pieces inside it differ only in the last digit.
    static constexpr int MaxSubPieces = 9;

    void Describe(Fields& fields) override;
    void Validate() const override;
    void handleEvent(const GameEvent& event) override;

    // Identity

    /// Every live piece, in order of creation. Walk a copy if pieces may come or go meanwhile.
    static const std::vector<Ref<Placeable>>& AllPlaceables() { return allPlaceables; }
    static Ref<Placeable> FindByID(int id);
    static void SetInitialSequenceID(int id);

    /// Gives it, and the pieces inside it, ids that no other player's pick can have.
    void GenerateIDOnPick(int sequenceID, int playerNetworkNumber);

    /// Renumbers the pieces inside it, once `ID` has come from another peer.
    void UpdateChildIDs();
    int GetOriginalSequenceID() const;

    /// For log lines.
    std::string UsefulName() const;

    /// The template of the item that stands for this piece in the party box and the book; empty until the items have
    /// installed `PieceItems`.
    Ref<PickableBlock> GetPickableBlock() const;

    // Life

    /// The looks and colliders for being carried, for standing in the level, for the run, and for being out of play.
    virtual void EnablePlacement(bool showGuides);
    virtual void EnablePlaced();
    virtual void Enable();
    virtual void Disable();

    /// Puts it down where it is, without asking `CanPlace`, and glues it to what its required probes touch. `force` is
    /// for pieces that have a choice to make, and tells them that another peer or a file has made it.
    virtual void Place(int playerNumber, bool sendEvent = true, bool force = false);
    virtual void PickUp();

    /// Cuts a placed piece loose, together with whatever rides on it.
    void DetachChildrenForPickup(bool detachFromParent);

    /// A placed piece is only hidden and marked, for the round controller to clear away; any other goes at once.
    virtual void DestroySelf(bool destroyChildren, bool useSmoke, bool sendNetworkSignal);
    void DestroySelfIn(bool destroyChildren, bool useSmoke, float time);
    void CreateSmokePoof();
    const Template<>& SmokeDebris() const { return explosionSmokeDebris; }

    void SwitchColliderTo(ColliderModeEnum mode);

    /// Stays true while a placed piece is carried again.
    bool Placed() const { return placed; }
    bool Disabled() const { return disabled; }
    bool Enabled() const { return !disabled; }
    bool PickedUp() const { return pickedUp; }
    virtual void SetPickedUp(bool value) { pickedUp = value; }
    bool MarkedForDestruction() const { return markedForDestruction; }

    // Placement rules

    /// Goes by what the probes met in the last physics step, and is worked out once a step.
    virtual bool CanPlace();
    virtual bool CanPlaceCheck();

    /// Whether a placed attachment still has what it needs to hold on to.
    virtual bool RequiredColliderConditionsSatisfied() { return true; }
    bool InteractableInCurrentMode() const;

    /// Whether no cursor may lift it in this match: cursors pass it by, or the rules hold it where it is.
    bool LockedInPlace() const;

    // Attachment

    /// Makes `piece` a child, unless it is this piece or carries it.
    void AttachPiece(Placeable& piece);
    void DetachPiece(Placeable& piece, bool removeFromGroup);

    /// With `keepAttachments`, the children that ride on it stay.
    virtual void DetachAllChildren(bool keepAttachments);
    void IgnoreCollisionsUpward(Placeable& piece, bool ignore);

    /// What its attach probes touch; a piece may be listed more than once.
    std::vector<Ref<Placeable>> GetPiecesAtAttachPoints();
    bool HasReverseAttachments() const { return !reverseAttachments.empty(); }

    Placeable& GetTopPiece();
    bool IsCarriedBy(const Placeable& ancestor) const;
    virtual std::vector<Ref<Placeable>> GetChildrenAndParts() const { return LiveChildren(); }

    /// The layers on which there is something to attach to.
    static LayerMask AttachmentColliderMask();

    // Pose

    virtual RotationDirections RotationDirection() const { return RotationDirections::None; }
    virtual void SetRotationDirection(RotationDirections) {}

    /// Called after each press of a turn button, whatever `Orientation` made of it.
    virtual void Flip(bool /*sprintDown*/) {}

    /// Returns it to where it was last placed.
    virtual void ResetTransform(int playerNumber);
    void ApplyTransformFromMessage(const MsgBookPiecePicked& pieceMsg);
    Vec3 GetTransformedPlacementOffset() const;

    // Look

    /// Colours the art to show a bomb's reach, a refusal or the hovering cursors.
    virtual void Tint();
    virtual void SetColor(Color newColor);
    virtual void SpriteAssignmentRule(Sprite* sprite);
    void UpdateSortOrder();

    /// These two leave it to the caller to `Tint`.
    void AddBombTint(Color color);
    void RemoveBombTint();

    std::vector<Ref<Cursor>>& HoveredCursors() { return *hoveredCursors; }
    void ShareHoveredCursorsOf(const Placeable& other) { hoveredCursors = other.hoveredCursors; }

    /// What `ArtSprites` is once the piece is created. This also works on a template.
    std::vector<Ref<Sprite>> FindArtSprites() const;

    // Mass, motion and damage

    virtual float GetTotalMass() const;

    /// The factor, 1 or more, by which its load slows a moving piece.
    float calculateMassRatio() const;

    /// What a touching character receives: by default, the motion of the piece that carries this one.
    virtual PhysicsModifiers GetPhysicsModifiers();

    /// Only what the piece itself produces.
    virtual PhysicsModifiers GetPhysicsModifier() { return {}; }
    bool IsMobileBlock();

    virtual void SetInitialDamageLevel(int damage, bool /*allowDamageReset*/) { damageLevel = damage; }
    virtual void AddBombDamage(int damageAmount) { damageLevel += damageAmount; }

    // What it is

    int ID = 0;  ///< Left at 0, it is taken from a counter.
    std::string Name;

    /// The cause of the deaths that it deals: the level's own for a piece without a kill type.
    DeathCause KillCause() const;

    std::string KillType;  ///< Its name as a cause of death.
    StatId KillStat = StatId::None;
    bool FreezesOnImpact = true;
    std::string DeathSound = "_Hurt";
    std::string SFXEventName;  ///< Ends the names of the sounds of hovering, picking and dropping it.
    std::string SFXDestruction = "SFX_Pieces_Destroy";
    std::string TwitchShortName;
    PieceCategory Category = PieceCategory::PLATFORM;
    PlaceableTag placeableTag = PlaceableTag::None;
    bool isSetPiece = false;   ///< Part of a level's construction: never dealt, and glued only to its like.
    bool IsNetworked = false;  ///< It gets a `NetSurrogate` once it is placed.

    // How it is dealt

    Rarity BaseRarity = Rarity::Normal;
    std::vector<Template<Placeable>> FilterOverride;  ///< The pieces whose frequency this one is dealt by.
    float UseGluedVariantModifier = 0;                ///< Added to the chance that a variant is dealt instead.
    float Area = 1;
    float Challenge = 0;
    int placementCost = 1;  ///< Its share of a level's fullness.

    // How cursors handle it

    Vec2 PlacementOffset;  ///< From the grid point to the piece.
    bool IgnoreOffsetInRotation = false;
    bool InvertFlipOffsetHorizonal = false;
    OrientMode Orientation = OrientMode::ROTATE;
    OrientMode OrientationAlt = OrientMode::NONE;  ///< With sprint held.
    bool ConstrainX = false;
    bool ConstrainY = false;
    bool IgnorePlacementRules = false;
    bool IgnoreBounds = false;
    bool Permanent = false;      ///< Cursors pass it by.
    bool Protected = false;      ///< Cursors, bombs and paint pass it by.
    bool PlacementLock = false;  ///< It can be hovered but not lifted.
    bool inDestructible = false;
    bool duplicable = true;
    bool interactableInFreePlayOnly = false;

    // Where it was put, and what holds it

    int placedByPlayerNumber = 0;
    Vec2 OriginalPosition;
    Quat OriginalRotation = NoRotation;
    Vec3 OriginalScale{1};
    Ref<Placeable> ParentPiece;
    std::vector<Ref<Placeable>> ChildPieces;
    std::shared_ptr<AttachmentGroup> Group;
    OrderedSet<Ref<Placeable>> AttachedBy;  ///< The glue and the riders that hold on to it.
    Vec3 relativeAttachPosition;
    bool KeepRelativeAttachPosition = true;
    bool AttachesToParent = false;  ///< It rides on its parent: is placed, lifted and destroyed with it.
    bool attachableWithGlue = true;
    bool DontBlockGlueSticky = false;
    float Mass = 1;
    Ref<NetworkSurrogate> NetSurrogate;
    /// Gives it its surrogate, and a step in which to take note of it.
    void LinkSurrogate(NetworkSurrogate& surrogate);

    // Its parts. The three lists that content may give are otherwise gathered at creation.

    std::vector<Ref<Sprite>> ArtSprites;                        ///< By default, all under the child "Art".
    std::vector<Ref<Sprite>> PlacementGuides;                   ///< By default, all under the child "Guides".
    std::vector<Ref<ColliderModeControl>> AllColliderControls;  ///< By default, all but those of pieces inside it.
    std::vector<Ref<CheckColliding>> PlacementCollidersNew;
    std::vector<Ref<CheckColliding>> ActiveCollidersNew;
    SortOrder spriteSortOrder;

    // What snapshots keep

    bool IsSaveable = true;
    bool IsSubElement = false;
    std::string originalSubElementName;
    bool canSetCustomColor = false;
    Color CustomColor = Color::White;
    bool damageable = false;
    bool alwaysSaveDamage = false;
    int damageLevel = 0;
    int initialDamage = 0;
    int DestroyedDamageLevel = 3;

protected:
    // A subclass that overrides either of these calls it.
    void OnCreate() override;
    void OnDestroy() override;

    /// A piece's own part of the physics step, after the placeable's. An override never calls this one: reaching it
    /// tells the placeable that the class has nothing to do in the step, so a piece that stands alone rests there
    /// until it is attached to another or asked whether it can be placed.
    virtual void OnPieceStep();
    virtual void ChangeListener(bool adding);

    /// Called from `OnPieceStep`: the piece has nothing to do in the step until `WakeInStep`, which whoever changes
    /// what it waits for must call. A piece that hangs on another is stepped all the same.
    void RestInStep() { restsInStep = true; }
    void WakeInStep() { SetIdle(Hook::Step, false); }

    // The phases of a round, which reach only a placed piece.
    virtual void ToPlayMode();
    virtual void ToPlaceMode(bool enableSelection);
    virtual void ToSuddenDeath() {}
    virtual void EndPlay() {}

    /// A copy of `ChildPieces`, without those that are gone.
    std::vector<Ref<Placeable>> LiveChildren() const;

    /// All of `pms`, for a subclass to answer with.
    PhysicsModifiers StoredModifiers();

    std::vector<PhysicsModifier> pms;
    bool placed = false;
    bool disabled = false;
    bool pickedUp = false;
    bool markedForDestruction = false;

    SortingLayer DefaultSortingLayer;
    bool dontChangeArtLayers = false;
    bool dontFollowParentLayer = false;
    bool alwaysMovingSpriteLayer = false;
    bool useDefaultSortingLayerEvenWhenMoving = false;
    bool AttachedPieceMovingLayer = false;
    bool noneDefaultColors = false;  ///< The art's own colours stand in for the neutral tint.
    std::vector<Color> initialColors;
    Color customSubtractHighlight = Color::Clear;
    Color bombTintColor{0.5f, 0.5f, 0.5f, 1};
    int bombTints = 0;

private:
    void OnStep() final;

    void DescribeCatalogueEntry(Fields& fields);
    void DescribeHandling(Fields& fields);
    void DescribeAttachment(Fields& fields);
    void DescribeLook(Fields& fields);
    void DescribeSaving(Fields& fields);

    void TakeID();
    void NumberSubPieces(int baseID);
    void GatherParts();
    void SortProbes();

    void SnapAndRecordPose();
    void PlaceChildren(int playerNumber);
    void AnnounceDestruction() const;
    Routine DestroyLater(bool destroyChildren, bool useSmoke, float time);
    Routine EnableNextFrame();

    bool ProbeAllowsPlacement(const CheckColliding& probe) const;
    bool SupportsAreAcceptable() const;
    bool IsInBounds() const;

    void GlueToSupports();
    void LinkTo(Placeable& support);
    void LeaveGroup();
    void FindPiecesUnder(CheckColliding& probe, std::vector<Ref<Placeable>>& found) const;
    void HoldAttachPosition();

    void ShowArtInLevel();
    void ShowGuides(bool show);
    void NormalizeScale();
    void ApplySpriteRuleToArt();
    void StackChildren();
    void RestoreColors();
    void PaintArt(Color color);

    Vec3 MassPoint() const;
    float CarriedMass() const;

    static inline std::vector<Ref<Placeable>> allPlaceables;
    static inline int idCount = 0;

    std::vector<Ref<CheckColliding>> reverseAttachments;
    std::shared_ptr<std::vector<Ref<Cursor>>> hoveredCursors = std::make_shared<std::vector<Ref<Cursor>>>();
    std::optional<bool> CanPlaceCache;  ///< This step's answer.
    bool stepsNothing = false;
    bool restsInStep = false;  ///< Until woken.
    bool LimitToArtSprites = false;

    float massInfluenceRatio = 1;
    float MaximumMassSpeedRatio = 10;
    bool RadiusCalculatedMass = false;  ///< Its load weighs more the further out it sits.
    Ref<Object> centerOfMass;

    Template<> explosionSmokeDebris{"pieces/parts/debris"};
    bool scaleSmokeDebris = true;
    bool smokePoofused = false;
};

}  // namespace brambleton
