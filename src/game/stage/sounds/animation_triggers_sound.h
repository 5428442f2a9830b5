#pragma once

#include <array>
#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Lets clips post up to six sounds that the template chooses, by the operations playSound and playSoundB to F.
class AnimationTriggersSound : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void playSound() { PlaySlot<0>(); }

    /// `on` may be null, for this object.
    void PlayEvent(const std::string& eventName, const Object* on);

protected:
    struct Slot {
        std::string eventName;
        Ref<Object> on;
    };

    std::array<Slot, 6> slots;

private:
    void OnStart() override;
    Routine AllowSoundsLater();

    template <int Index>
    void PlaySlot() {
        PlayEvent(slots[Index].eventName, slots[Index].on);
    }

    bool playSoundAsParent = false;
    float SuppressSoundsAfterLoadForSeconds = 0;
    bool SoundToggle = false;  ///< Only the first sound ever plays.
    bool canPlaySounds = false;
    bool FirstSoundPlayed = false;
};

/// Keeps a crowd of like things from all playing their first sound at once.
class AnimationTriggersSoundLimited : public AnimationTriggersSound {
public:
    void Describe(Fields& fields) override;
    void playSound() override;

private:
    Routine HoldOthersBack();

    static inline bool DonotPlay = false;

    bool limitRecurrence = false;
    float doNotPlayTime = 0;  ///< Seconds.
};

}  // namespace brambleton
