/*
 * Keeps a loop of points and hands it on as convex pieces, which are cut again whenever the points
 * are set or validated.
 */
#include "engine/physics/polygon_collider.h"

#include "engine/physics/internal/collider_state.h"
#include "engine/physics/internal/convex_pieces.h"

namespace brambleton {

REGISTER_COMPONENT(PolygonCollider);

void PolygonCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("points", points);
}

void PolygonCollider::Validate() const {
    pieces = ConvexPieces(points);
}

void PolygonCollider::SetPoints(std::vector<Vec2> newPoints) {
    // Cut before the points are replaced, so a loop that throws leaves both as they were.
    pieces = ConvexPieces(newPoints);
    points = std::move(newPoints);
    ShapeChanged();
}

std::vector<Vec2> PolygonCollider::Outline() const {
    std::vector<Vec2> outline(points.size());
    std::ranges::transform(points, outline.begin(), ColliderState::Of(*this).Space());
    return outline;
}

void PolygonCollider::AddShapes(const ShapeSpace& space, ShapeList& shapes) const {
    // Still empty if neither Validate nor SetPoints has run, as with the default triangle.
    if (pieces.empty()) pieces = ConvexPieces(points);
    for (const std::vector<Vec2>& piece : pieces) shapes.emplace_back().SetPolygon(space, piece);
}

}  // namespace brambleton
