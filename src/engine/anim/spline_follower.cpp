/*
 * Places an object at a distance along a spline that another object may hold. Starting, a change
 * of fields and a direct call all go through SetDistance.
 */
#include "engine/anim/spline_follower.h"

namespace brambleton {

REGISTER_COMPONENT(SplinePath);
REGISTER_COMPONENT(SplineFollower);

void SplinePath::Describe(Fields& fields) {
    fields.Optional("points", points);
}

void SplineFollower::Describe(Fields& fields) {
    fields.Required("track", track);
    fields.Optional("distance", distance);
    fields.Optional("turns", turns);
}

void SplineFollower::SetDistance(float newDistance) {
    distance = newDistance;
    const Spline::Pose local = track->points.At(distance);
    const Mat4& toWorld = track->GetObject().WorldMatrix();
    // w is 1 for the point and 0 for the direction, so the path object's translation moves only
    // the point.
    const Spline::Pose world{toWorld * Vec4(local.position, 0, 1), toWorld * Vec4(local.direction, 0, 0)};
    GetObject().SetPosition(world.position);
    if (turns) GetObject().SetAngle(world.Angle());
}

}  // namespace brambleton
