#pragma once

#include "engine/physics/collider.h"

namespace brambleton {

/// A box whose two shorter sides, after scaling, are half circles.
class CapsuleCollider : public Collider {
public:
    void Describe(Fields& fields) override;

    Vec2 Size() const { return size; }
    void SetSize(Vec2 newSize);

private:
    void AddShapes(const ShapeSpace& space, ShapeList& shapes) const override;

    Vec2 size{0.5f, 1};
};

}  // namespace brambleton
