#pragma once

#include "engine/physics/query.h"
#include "engine/render/effects/gradient.h"
#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Particles;
class Placeable;

/// Ends a blower's stream of air at the first solid thing in its way, and colours it by the phase. It sets the
/// lifetime of the particles beside it, which should take one second to cross the whole stream.
class UpblowerParticleControl : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    float ReduceLengthMod = 1;  ///< The share of its length that the stream has at most.

private:
    void OnStart() override;
    void OnUpdate() override;
    float FreeShareOfStream(float angle);

    Ref<Object> start;
    Ref<Object> end;
    float DetectorWidth = 0;
    LayerMask layerMask = LayerMask::All;
    Gradient runmodeParticlaGradient;
    Gradient buildModeParticleGradient;

    Ref<Particles> particles;
    Ref<Placeable> parentPiece;
    float distance = 0;
    std::vector<CastHit> hits;
};

}  // namespace brambleton
