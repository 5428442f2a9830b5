#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/net/net_component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class BeamParticles;

/// Gives every player's character a beam to one point of the level, once, as the level's first phase begins. The
/// host names the characters to every peer; each peer then hangs the beam on them and draws it by itself. The beams
/// go with the level.
class BeamParticleAssigner : public NetComponent, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// On the host. Hangs a beam on that character, everywhere; a call that names no character is ignored.
    void RpcSpawnBeams(Object* characterObject);

    bool Setup() const { return setup; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void HandOut();

    Template<BeamParticles> BeamParticlePrefab;
    Ref<Object> ParticleTarget;
    bool setup = false;
    /// The characters outlive the level, and so would their beams.
    std::vector<Ref<BeamParticles>> handedOut;
};

}  // namespace brambleton
