/*
 * Gives the characters of a match's players a beam effect each, all aimed at one target. The first
 * start phase event leads to HandOut(), where the side with authority goes through the player
 * queue and makes one remote call per character. RpcSpawnBeams() creates the beam under that
 * character and notes it in handedOut, from which OnDestroy() removes the beams again.
 */
#include "game/scenery/beams/beam_particle_assigner.h"

#include "engine/net/net_call.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/stages/round_control.h"
#include "game/net/players/game_player.h"
#include "game/scenery/beams/beam_particles.h"

namespace brambleton {

REGISTER_COMPONENT(BeamParticleAssigner);

void BeamParticleAssigner::Describe(Fields& fields) {
    fields.Required("BeamParticlePrefab", BeamParticlePrefab);
    fields.Required("ParticleTarget", ParticleTarget);
}

void BeamParticleAssigner::OnStart() {
    GameEventManager::ChangeListener<StartPhaseEvent>(this, true);
}

void BeamParticleAssigner::OnDestroy() {
    GameEventManager::ChangeListener<StartPhaseEvent>(this, false);
    for (const Ref<BeamParticles>& beam : handedOut) {
        // A beam is a child of its character and can be gone before this object is, hence the
        // test.
        if (beam) beam->GetObject().Destroy();
    }
}

void BeamParticleAssigner::handleEvent(const GameEvent& event) {
    // Start phase events after the first hand-out are ignored.
    if (event.Is<StartPhaseEvent>() && !setup) HandOut();
}

void BeamParticleAssigner::HandOut() {
    // Whoever joins later goes without.
    if (HasAuthority()) {
        if (const Ref<IRoundControl> match = IRoundControl::Current()) {
            for (const Ref<GamePlayer>& player : match->CurrentPlayerQueue()) {
                if (player && player->CharacterInstance) RpcSpawnBeams(&player->CharacterInstance->GetObject());
            }
        }
    }
    // Set without authority too, so each side goes through this once.
    setup = true;
}

void BeamParticleAssigner::RpcSpawnBeams(Object* characterObject) {
    REMOTE_CALL(RpcSpawnBeams, characterObject);
    // A null object, or one without a Character, ends the call below with no beam made or noted.
    const Ref<Character> character = characterObject ? characterObject->Find<Character>() : nullptr;
    if (!character) {
        Log::Debug("No beam: the call names no character here");
        return;
    }
    const Ref<BeamParticles> beam = BeamParticlePrefab.Instantiate({.parent = characterObject});
    // Relative to the character, so the beam sits one unit along y from its origin and moves with
    // it.
    beam->GetObject().SetLocalPosition(Vec3(0, 1, 0));
    beam->SetTarget(ParticleTarget);
    beam->SetCharacter(*character);
    handedOut.push_back(beam);
}

}  // namespace brambleton
