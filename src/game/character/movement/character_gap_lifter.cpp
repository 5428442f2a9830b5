/*
 * Casts short rays down from a set of points and a longer one from the object's own position, and
 * reports a gap when the short ones all hit and the long one misses.
 */
#include "game/character/movement/character_gap_lifter.h"

#include "engine/physics/physics.h"

namespace brambleton {
namespace {

constexpr Vec2 Down{0, -1};
constexpr float NoGround = 9999;

}  // namespace

REGISTER_COMPONENT(CharacterGapLifter);

void CharacterGapLifter::Describe(Fields& fields) {
    fields.Required("rayOrigins", rayOrigins);
    fields.Optional("layerMask", layerMask);
    fields.Optional("raycastLength", raycastLength);
    fields.Optional("margin", margin);
    fields.Optional("speedCheck", speedCheck);
    fields.Optional("insideWallCheck", insideWallCheck);
}

bool CharacterGapLifter::CanFloat() {
    // Stays at this large value when no ray hits, or when there are no origins.
    lastCollisionDistance = NoGround;
    bool bothCollidersHitting = true;
    origins.clear();
    for (const Ref<Object>& origin : rayOrigins) origins.push_back(origin->Position2D());
    hits.resize(origins.size());
    Physics::CastRays(origins, Down, raycastLength, {layerMask}, hits);
    for (const std::optional<CastHit>& hit : hits) {
        if (hit) {
            lastCollisionDistance = std::min(lastCollisionDistance, hit->distance);
        } else {
            bothCollidersHitting = false;
        }
    }
    // Reaches twice as far, 0.4 for a length of 0.2, so somewhat lower ground still rules out a
    // gap.
    obstacleStraightDown = Physics::CastRay(GetObject().Position2D(), Down, 2 * raycastLength, {layerMask}).has_value();
    return bothCollidersHitting && !obstacleStraightDown;
}

}  // namespace brambleton
