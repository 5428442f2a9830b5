#pragma once

#include <string>
#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Character;

/// The characters with some part inside a trigger, so that a visit counts once however many parts come in.
class CharacterVisits {
public:
    /// True when no other part of the character was inside.
    bool Enter(const Ref<Character>& character);
    void Leave(const Ref<Character>& character);

private:
    std::vector<Ref<Character>> inside;  ///< Once for each part in the trigger.
};

/// Has a character of this device call out in its plain voice when it enters the trigger: once a visit, whichever
/// parts of it come in.
class CharacterAudioTrigger : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    std::string SFXEnterEventName;
    CharacterVisits visits;
};

/// Has any character that is still on its feet call out when its body enters the trigger: once a visit, however many
/// parts of its body come in.
class TriggerCharacterAudio : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    std::string AudioEventName;
    CharacterVisits visits;
};

/// The sound of a hazard that catches a character.
class HarzardKillSound : public Component {
public:
    void Describe(Fields& fields) override;
    void playSound(const Character& character) const;

private:
    void OnTriggerEnter(Collider& other) override;

    std::string EventName;
    bool UseCharacterObject = false;
};

/// An enclosed place, where characters echo.
class ReverbAudioTrigger : public Component {
private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace brambleton
