#pragma once

#include "engine/assets/template.h"
#include "game/pieces/multipiece_part.h"

namespace brambleton {

class BoxCollider;
class CheckColliding;
class HoneySticker;

/// A patch of honey, which holds characters back and glues pieces together. Whatever is placed over it after it joins
/// the group of what it rests on; a character on it jumps less high.
class HoneyPiece : public MultipiecePart {
public:
    void Describe(Fields& fields) override;

    PhysicsModifiers GetPhysicsModifier() override;
    PhysicsModifiers GetPhysicsModifiers() override;
    void Place(int playerNumber, bool sendEvent = true, bool force = false) override;
    void Enable() override;
    bool CanPlace() override;
    bool RequiredColliderConditionsSatisfied() override;
    void PickUp() override;

    /// Draws a few strands of honey from its surface to a character that has just left it.
    void triggerStickness(Object& character);

    /// Not while it only holds a piece of its own contraption, whose riders would stick to it for ever.
    bool CanStickItToPlayers() const;
    bool HasReverseAttachment() const;

    /// Set by the glue pass: the last piece that it glued.
    Ref<Placeable> lastReverseAttachment;

    float Stickiness = 0;
    float JumpStickiness = 0;
    bool NotSticky = false;

protected:
    void OnCreate() override;

private:
    void RefreshModifiers();
    void DisableStickiness();
    bool KeepsStickinessOver(Placeable& held) const;
    static bool IsMobile(Placeable& piece);

    Ref<Object> dummySource;
    Template<HoneySticker> HoneyStickerTemplate;
    Ref<Object> stickyStart;
    Ref<Object> stickyEnd;
    Ref<CheckColliding> honeyAttachmentDontIgnorePickedUp;
};

}  // namespace brambleton
