/*
 * Swaps between two audio events as players enter and leave a trigger area. Trigger contacts raise
 * characterInside, and OnStep passes it on and clears it.
 */
#include "game/scenery/lights/area_audio_switch.h"

#include "engine/audio/audio.h"
#include "game/pieces/collision/collision_tag.h"

namespace brambleton {

REGISTER_COMPONENT(AreaAudioSwitch);

void AreaAudioSwitch::Describe(Fields& fields) {
    fields.Required("intialAudioEvent", intialAudioEvent);
    fields.Required("areaAudioEvent", areaAudioEvent);
}

void AreaAudioSwitch::OnStart() {
    Audio::Post(intialAudioEvent, GetObject());
    audioInArea = false;
}

void AreaAudioSwitch::OnStep() {
    SetAudioUnderground(characterInside);
    // The flag must be raised anew by a contact before the next step, so no exit event is needed
    // and several characters need no counting.
    characterInside = false;
}

void AreaAudioSwitch::SetAudioUnderground(bool underground) {
    // Posts on a change alone, so staying inside does not restart the sound.
    if (underground && !audioInArea) {
        Audio::Post(areaAudioEvent, GetObject());
        audioInArea = true;
    } else if (!underground && audioInArea) {
        Audio::Post(intialAudioEvent, GetObject());
        audioInArea = false;
    }
}

void AreaAudioSwitch::OnTriggerStay(Collider& other) {
    const CollisionTag* tag = CollisionTag::Of(other);
    if (tag && tag->ContainsAnyTag(Tag::Player)) characterInside = true;
}

}  // namespace brambleton
