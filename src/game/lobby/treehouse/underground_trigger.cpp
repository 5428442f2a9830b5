/*
 * Turns repeated contact reports into one underground state for sound and animation. OnTriggerStay
 * raises a flag, and the next OnStep passes it on and lowers it, so no count of animals entering
 * and leaving is needed.
 */
#include "game/lobby/treehouse/underground_trigger.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {

REGISTER_COMPONENT(UndergroundTrigger);

namespace {

constexpr const char* UnMuffle = "SFX_Lobby_Challenge_UnMuffle";
constexpr const char* Muffle = "SFX_Lobby_Challenge_Muffle";

}  // namespace

void UndergroundTrigger::Describe(Fields& fields) {
    fields.Optional("alpha", alpha);
    fields.Optional("animator", animator);
}

void UndergroundTrigger::OnTriggerStay(Collider& other) {
    const CollisionTag* tag = CollisionTag::Of(other);
    if (tag && tag->ContainsAnyTag(Tag::Player)) characterInside = true;
}

// Steps run before the contact reports, so each step takes what the last one found.
void UndergroundTrigger::OnStep() {
    SetAudioUnderground(characterInside);
    // Cleared so that contacts must raise it anew. If the last report comes in step 10, step 11
    // still counts as underground and step 12 muffles.
    characterInside = false;
}

void UndergroundTrigger::SetAudioUnderground(bool underground) {
    // OnStep calls this every step; without this check the sound would be posted each time.
    if (underground == audioUnderGround) return;
    audioUnderGround = underground;
    if (animator) animator->SetBool("Underground", underground);
    Audio::Post(underground ? UnMuffle : Muffle, GetObject());
}

void UndergroundTrigger::OnDestroy() {
    Audio::Post(UnMuffle, GetObject());
    Audio::Post(Muffle, GetObject());
}

}  // namespace brambleton
