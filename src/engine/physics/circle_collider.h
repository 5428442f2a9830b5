#pragma once

#include "engine/physics/collider.h"

namespace brambleton {

/// Stays round under an uneven scale, and takes the greater of the two.
class CircleCollider : public Collider {
public:
    void Describe(Fields& fields) override;

    float Radius() const { return radius; }
    void SetRadius(float newRadius);

private:
    void AddShapes(const ShapeSpace& space, ShapeList& shapes) const override;

    float radius = 0.5f;
};

}  // namespace brambleton
