/*
 * Casts a box along the stream on every update and turns the distance to the first solid hit into
 * a particle lifetime. `OnStart` finds the particles and measures the stream, which the later
 * steps depend on. Phase events change only the colour, apart from the cast.
 */
#include "game/stage/effects/upblower_particle_control.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/effects/particles.h"
#include "game/core/events/match_events.h"
#include "game/core/tags/tag.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/placeable.h"

namespace brambleton {

REGISTER_COMPONENT(UpblowerParticleControl);

void UpblowerParticleControl::Describe(Fields& fields) {
    fields.Required("start", start);
    fields.Required("end", end);
    fields.Optional("DetectorWidth", DetectorWidth);
    fields.Optional("layerMask", layerMask);
    fields.Optional("ReduceLengthMod", ReduceLengthMod);
    fields.Optional("runmodeParticlaGradient", runmodeParticlaGradient);
    fields.Optional("buildModeParticleGradient", buildModeParticleGradient);
}

void UpblowerParticleControl::OnStart() {
    GameEventManager::ChangeListener<StartPhaseEvent>(this, true);
    particles = Find<Particles>();
    particles->color = buildModeParticleGradient;
    parentPiece = FindInParents<Placeable>();

    // Measured before the two ends are moved by `DetectorWidth`, so the shares worked out later
    // are of the full length.
    distance = glm::distance(start->Position(), end->Position());
    start->SetPosition(start->Position() + start->Up() * DetectorWidth);
    end->SetPosition(end->Position() - end->Up() * DetectorWidth);
}

void UpblowerParticleControl::OnUpdate() {
    if (!start || !end || (parentPiece && parentPiece->MarkedForDestruction())) {
        // With an end gone or the piece about to be destroyed, there is no stream to measure, so
        // new particles get no lifetime.
        particles->lifetime = 0;
        return;
    }
    const Vec3 right = GetObject().Right();
    // The direction of the right axis in degrees: (0, 1) gives 90. The probe and the particles
    // share it, so they turn together.
    const float angle = std::atan2(right.y, right.x) * RadiansToDegrees;
    particles->lifetime = FreeShareOfStream(angle);
    particles->angle = angle;
}

float UpblowerParticleControl::FreeShareOfStream(float angle) {
    const OrientedBox probe{start->Position2D(), Vec2(DetectorWidth), angle};
    Physics::CastBox(probe, end->Position2D() - probe.center, distance, {layerMask, Triggers::Hit}, hits);
    for (const CastHit& hit : hits) {
        // The blower's own colliders must not block its stream.
        if (parentPiece && hit.collider->FindInParents<Placeable>() == parentPiece) continue;
        const Ref<CollisionTag> tags = hit.collider->Find<CollisionTag>();
        // The first solid hit decides, so `hits` has to come nearest first. With a length of 10, a
        // hit at 4 gives 0.4, unless `ReduceLengthMod` is smaller.
        if (tags && tags->ContainsAnyTag(Tag::Solid)) return std::min(ReduceLengthMod, hit.distance / distance);
    }
    return ReduceLengthMod;
}

void UpblowerParticleControl::handleEvent(const GameEvent& event) {
    const GamePhase phase = event.As<StartPhaseEvent>()->Phase;
    // Phases other than these three leave the colour as it was.
    if (phase == GamePhase::PLAY || phase == GamePhase::SUDDENDEATH) particles->color = runmodeParticlaGradient;
    if (phase == GamePhase::PLACE) particles->color = buildModeParticleGradient;
}

}  // namespace brambleton
