/*
 * Turns trigger contacts into sounds or, in one case, a reverb setting. Each handler looks for the
 * character among the collider's parents, and a contact without one has no effect. The two
 * components that make a character call out keep a `CharacterVisits` list, so they have to pass on
 * exits as well as enters.
 */
#include "game/stage/sounds/sound_triggers.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "game/character/character.h"

namespace brambleton {

REGISTER_COMPONENT(CharacterAudioTrigger);
REGISTER_COMPONENT(TriggerCharacterAudio);
REGISTER_COMPONENT(HarzardKillSound);
REGISTER_COMPONENT(ReverbAudioTrigger);

// For a character with two parts, the first gives true and the second false. Both must leave
// before a new enter gives true again.
bool CharacterVisits::Enter(const Ref<Character>& character) {
    // `Leave` ignores null, so entries of characters destroyed inside are cleared here.
    std::erase_if(inside, [](const Ref<Character>& gone) { return !gone; });
    const bool arriving = std::ranges::find(inside, character) == inside.end();
    inside.push_back(character);
    return arriving;
}

void CharacterVisits::Leave(const Ref<Character>& character) {
    // Takes out one entry only, as other parts of the character may still be inside.
    if (const auto part = std::ranges::find(inside, character); character && part != inside.end()) inside.erase(part);
}

void CharacterAudioTrigger::Describe(Fields& fields) {
    fields.Required("SFXEnterEventName", SFXEnterEventName);
}

void CharacterAudioTrigger::OnTriggerEnter(Collider& other) {
    const Ref<Character> character = other.FindInParents<Character>();
    // `Enter` comes before the authority test, so the visit is counted on other peers too, as the
    // exit does not test authority.
    if (character && visits.Enter(character) && character->HasAuthority())
        character->audioEvent(SFXEnterEventName, true);
}

void CharacterAudioTrigger::OnTriggerExit(Collider& other) {
    visits.Leave(other.FindInParents<Character>());
}

void TriggerCharacterAudio::Describe(Fields& fields) {
    fields.Required("AudioEventName", AudioEventName);
}

void TriggerCharacterAudio::OnTriggerEnter(Collider& other) {
    if (other.GetObject().Tag() != "Player_Body") return;
    const Ref<Character> character = other.FindInParents<Character>();
    if (!character) return;
    // A dead or dying character is still counted, so its exit finds an entry.
    if (visits.Enter(character) && !character->Dead() && !character->Dying())
        character->audioEvent(AudioEventName, false);
}

void TriggerCharacterAudio::OnTriggerExit(Collider& other) {
    // The same tag test as on entering, or parts that were never counted would take out entries.
    if (other.GetObject().Tag() != "Player_Body") return;
    visits.Leave(other.FindInParents<Character>());
}

void HarzardKillSound::Describe(Fields& fields) {
    fields.Optional("EventName", EventName);
    fields.Optional("UseCharacterObject", UseCharacterObject);
}

void HarzardKillSound::playSound(const Character& character) const {
    if (EventName.empty()) return;
    Audio::Post(EventName, UseCharacterObject ? character.GetObject() : GetObject());
}

void HarzardKillSound::OnTriggerEnter(Collider& other) {
    if (const Ref<Character> character = other.FindInParents<Character>()) playSound(*character);
}

void ReverbAudioTrigger::OnTriggerEnter(Collider& other) {
    if (const Ref<Character> character = other.FindInParents<Character>()) character->SetReverb(true);
}

void ReverbAudioTrigger::OnTriggerExit(Collider& other) {
    if (const Ref<Character> character = other.FindInParents<Character>()) character->SetReverb(false);
}

}  // namespace brambleton
