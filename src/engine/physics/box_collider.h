#pragma once

#include "engine/physics/collider.h"

namespace brambleton {

class BoxCollider : public Collider {
public:
    void Describe(Fields& fields) override;

    Vec2 Size() const { return size; }
    void SetSize(Vec2 newSize);

private:
    void AddShapes(const ShapeSpace& space, ShapeList& shapes) const override;

    Vec2 size{1, 1};
    float inset = 0;  ///< Taken off every side, so that a trigger of whole cells does not touch its neighbours.
};

}  // namespace brambleton
