/*
 * Posts audio events from six slots, each with its own operation. Slot 0 goes through the virtual
 * `playSound`, which the limited variant replaces; the other five keep the base behaviour. Those
 * posts pass through `PlayEvent`, which stays silent until the routine begun at start has waited
 * out its delay. The limited variant posts its first sound directly, held back by a flag that its
 * instances share.
 */
#include "game/stage/sounds/animation_triggers_sound.h"

#include "engine/audio/audio.h"
#include "engine/system/scope_exit.h"

namespace brambleton {

REGISTER_COMPONENT(AnimationTriggersSound);
REGISTER_COMPONENT(AnimationTriggersSoundLimited);

void AnimationTriggersSound::Describe(Fields& fields) {
    static constexpr std::array eventFields{"EventName",  "EventNameB", "EventNameC",
                                            "EventNameD", "EventNameE", "EventNameF"};
    static constexpr std::array objectFields{"Go", "GoB", "GoC", "GoD", "GoE", "GoF"};
    // Both name lists run parallel to `slots`, so another slot needs an entry in each.
    for (size_t i = 0; i < slots.size(); ++i) {
        fields.Optional(eventFields[i], slots[i].eventName);
        fields.Optional(objectFields[i], slots[i].on);
    }
    fields.Optional("playSoundAsParent", playSoundAsParent);
    fields.Optional("SuppressSoundsAfterLoadForSeconds", SuppressSoundsAfterLoadForSeconds);
    fields.Optional("SoundToggle", SoundToggle);
    fields.Operation<&AnimationTriggersSound::playSound>("playSound");
    fields.Operation<&AnimationTriggersSound::PlaySlot<1>>("playSoundB");
    fields.Operation<&AnimationTriggersSound::PlaySlot<2>>("playSoundC");
    fields.Operation<&AnimationTriggersSound::PlaySlot<3>>("playSoundD");
    fields.Operation<&AnimationTriggersSound::PlaySlot<4>>("playSoundE");
    fields.Operation<&AnimationTriggersSound::PlaySlot<5>>("playSoundF");
}

void AnimationTriggersSound::OnStart() {
    StartRoutine(AllowSoundsLater());
}

Routine AnimationTriggersSound::AllowSoundsLater() {
    if (SuppressSoundsAfterLoadForSeconds > 0) co_await Seconds(SuppressSoundsAfterLoadForSeconds);
    canPlaySounds = true;
}

void AnimationTriggersSound::PlayEvent(const std::string& eventName, const Object* on) {
    if (!canPlaySounds) return;
    // `exchange` returns the old value, so the first call to get here passes and later ones stop.
    // Calls dropped during the delay above do not use up that one sound.
    if (SoundToggle && std::exchange(FirstSoundPlayed, true)) return;
    // This replaces the slot's object. If it gives null, the sound comes from this object.
    if (playSoundAsParent) on = GetObject().Parent();
    Audio::Post(eventName, on ? *on : GetObject());
}

void AnimationTriggersSoundLimited::Describe(Fields& fields) {
    AnimationTriggersSound::Describe(fields);
    fields.Optional("limitRecurrence", limitRecurrence);
    fields.Optional("doNotPlayTime", doNotPlayTime);
}

void AnimationTriggersSoundLimited::playSound() {
    if (limitRecurrence) {
        if (DonotPlay) return;
        StartRoutine(HoldOthersBack());
    }
    Audio::Post(slots[0].eventName, GetObject());
}

Routine AnimationTriggersSoundLimited::HoldOthersBack() {
    DonotPlay = true;
    // The flag is static, so if a routine destroyed in mid-wait left it set, it would silence the
    // other instances too.
    const ScopeExit release([] { DonotPlay = false; });
    co_await Seconds(doNotPlayTime);
}

}  // namespace brambleton
