#pragma once

#include <memory>
#include <vector>

#include "engine/physics/query.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/geometry.h"

namespace brambleton {

class Body;
struct ColliderState;
struct ConvexShape;
struct ShapeSpace;
template <class T, size_t N>
class InlineVector;
using ShapeList = InlineVector<ConvexShape, 1>;

/// A shape that follows its object's world position, rotation and scale. It belongs to the nearest body on or above its
/// object, and is static without one. All that is measured here can also be read while it is disabled.
class Collider : public Component {
public:
    static constexpr int HookPriority = -1000;

    Collider();
    ~Collider() override;
    void Describe(Fields& fields) override;

    /// A trigger stops nothing, and reports whatever overlaps it, other triggers and static colliders included.
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool on);

    /// The shape's centre in the object's own space.
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 newOffset);

    /// A contact has the geometric mean of the two frictions, so 0 on either side slides, and the greater bounciness.
    float Friction() const { return friction; }
    float Bounciness() const { return bounciness; }

    /// Null for a static collider.
    Body* AttachedBody() const;

    /// Flat, at the object's z.
    Bounds WorldBounds() const;
    bool Contains(Vec2 point) const;

    /// A point inside is its own answer.
    Vec2 ClosestPoint(Vec2 point) const;
    Separation SeparationFrom(const Collider& other) const;

    /// Whether the last step reported a collision or a trigger overlap with `other` that has not ended since.
    bool IsTouching(const Collider& other) const;

    /// The edge as a closed loop of world points.
    virtual std::vector<Vec2> Outline() const;

protected:
    /// To be called after any write that alters the shape.
    void ShapeChanged();

private:
    friend struct ColliderState;

    /// Appends the shape as convex pieces in the world. `space` includes the offset.
    virtual void AddShapes(const ShapeSpace& space, ShapeList& shapes) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnPoseChanged() override;
    void OnParentChanged() override;
    void OnLayerChanged() override;
    void OnFieldsChanged() override;

    Vec2 offset;
    bool trigger = false;
    float friction = 0.4f;
    float bounciness = 0;
    std::unique_ptr<ColliderState> state;
};

}  // namespace brambleton
