#pragma once

#include "engine/scene/signal.h"
#include "engine/system/containers.h"
#include "game/core/events/game_event.h"
#include "game/core/tags/tag_comparer.h"
#include "game/pieces/collision/collider_mode_control.h"

namespace brambleton {

class Character;
class Placeable;

/// A piece's probe: it tells, step by step, whether its collider overlaps something that counts, and what.
/// Its object needs a `CollisionTag`.
class CheckColliding : public ColliderModeControl, public IGameEventListener {
public:
    /// It forgets the last step only when every reader's step hook has run.
    static constexpr int HookPriority = 1000;

    void Describe(Fields& fields) override;

    Ref<Placeable> AttachedTo() const { return attachedTo; }
    void Validate() const override;
    void handleEvent(const GameEvent& event) override;

    void SwitchToMode(ColliderModeEnum newPhase, bool forceUpdate = false) override;
    void Enable() override;
    void Disable() override;

    /// Records a touch of `other`, if that counts.
    void handleCollision(Object& other);

    /// Whether an object that was found by a query would count. Unlike a touch, it may belong to a related piece.
    bool CheckCollidingObject(Object& other);

    void SetIgnoreCollision(const CheckColliding& other, bool ignore);
    static bool checkIsParent(const Placeable& parent, const Placeable& child);

    /// `other` is a mask or a tag text.
    static bool ShouldIgnoreCollision(const CheckColliding& checker, TagComparer::Other other) {
        return checker.tagComparer.ShouldIgnoreCollision(other);
    }
    static bool ShouldIgnoreCollision(const CheckColliding& checker, const CheckColliding& other) {
        return ShouldIgnoreCollision(checker, other.tagComparer);
    }

    /// To be called after a change to its object's `CollisionTag` or to the two masks.
    void reInitializeTags();

    /// Whether it is what its piece stands on.
    bool NeedsSupport() const { return Required && !ReverseAttach; }

    // What it looks for

    bool Required = false;         ///< It must touch something for the piece to be placed.
    bool AntiRequired = false;     ///< It must not touch what a required probe does.
    bool ReverseAttach = false;    ///< It finds the pieces that get glued to this one.
    Tag checkTagMask = Tag::None;  ///< Empty for anything that is not ignored.
    Tag ignoreTagMask = Tag::None;
    bool ignorePickedUp = true;
    bool IgnoreCollisionPieces = false;  ///< Characters' head probes do not count.
    bool TrackAllCollidingCharacters = false;
    bool dontTurnOffOnPlay = false;
    Ref<Collider> CheckBounds;  ///< The area in which pieces may be placed.

    // What it found

    bool Colliding = false;
    bool CollidingLastFrame = false;
    Ref<Object> CollidingObject;  ///< For a collider of a piece, the piece's own object. The step's last touch wins.
    OrderedSet<Ref<Character>> CollidingCharacters;
    Signal<> onCollidingCharactersUpdated;  ///< For each character that is new in this step.
    Signal<> onColliding;                   ///< At the first touch that counts in each step.
    bool InBounds = false;

    bool On = true;        ///< It records. Switched by the probe itself, as its step hook rests while it is off.
    bool Enabled = false;  ///< Its colliders are on.

private:
    void OnCreate() override;
    void OnStart() override;
    void OnStep() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override { Touch(other); }
    void OnTriggerStay(Collider& other) override { Touch(other); }
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

    void Record(bool on);
    void Touch(Collider& other);
    void Forget();
    void FlipLayer(std::string_view layer);
    bool IsOwn(const Object& other) const;
    bool IgnoresTagsOf(const Object& other, bool& tagMatch) const;
    bool IgnoresPiece(const Placeable& piece) const;
    Ref<Placeable> FindPieceOf(Object& other);
    void NoteCharacter();

    Ref<Placeable> attachedTo;
    TagComparer tagComparer;
    bool FlippingPlacementLayer = false;  ///< It lies on "Placement" while carried, and on "Placed" after.

    // The latest answer of `FindPieceOf`, and its question.
    Ref<Placeable> lastCollidingPiece;
    Ref<Object> lastCollidingObject;
};

}  // namespace brambleton
