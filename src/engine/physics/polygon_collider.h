#pragma once

#include "engine/physics/collider.h"

namespace brambleton {

/// One loop of three or more points, in either winding. It may be concave, but must not cross itself.
class PolygonCollider : public Collider {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;

    const std::vector<Vec2>& Points() const { return points; }

    /// Throws for a loop that is no such polygon.
    void SetPoints(std::vector<Vec2> newPoints);

    std::vector<Vec2> Outline() const override;

private:
    void AddShapes(const ShapeSpace& space, ShapeList& shapes) const override;

    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
    mutable std::vector<std::vector<Vec2>> pieces;  ///< Convex; cut on first use.
};

}  // namespace brambleton
