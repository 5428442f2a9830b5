/*
 * Keeps a swarm's chase target and remembers whom it has caught, so each catch sounds once per
 * release.
 */
#include "game/pieces/traps/honey/bee_swarm.h"

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "game/character/character.h"

namespace brambleton {

REGISTER_COMPONENT(BeeSwarm);

void BeeSwarm::Release(Character& chased) {
    disappearing = false;
    // Entries stay, but everyone can be caught anew.
    for (auto& [character, isCaught] : caught) isCaught = false;
    target = &chased;
    Audio::Post("SFX_Pieces_Beehive_FollowPlayer_Start", GetObject());
}

void BeeSwarm::Disappear() {
    // The stop sound is for a chase that ended without catching its target, and plays once.
    if (target && !caught[target] && !disappearing) Audio::Post("SFX_Pieces_Beehive_FollowPlayer_Stop", GetObject());
    disappearing = true;
}

void BeeSwarm::OnTriggerEnter(Collider& other) {
    const Ref<Character> character = other.FindInParents<Character>();
    if (!character) return;
    // A newcomer gets an entry that starts as false.
    bool& isCaught = caught[character];
    if (character->Dead() || character->Dying() || isCaught) return;
    isCaught = true;
    Audio::Post(
        character == target ? "SFX_Pieces_Beehive_FollowPlayer_Catch" : "SFX_Pieces_Beehive_FollowPlayer_Collateral",
        GetObject());
}

}  // namespace brambleton
