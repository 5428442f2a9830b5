/*
 * Passes each call on to the one `SoundSystem`, which holds all the state, so that callers need
 * neither its header nor those of the mixer and the device.
 */
#include "engine/audio/audio.h"

#include "engine/audio/sound_system.h"

namespace brambleton::Audio {

void Post(std::string_view event, const Object* on) {
    SoundSystem::Get().Post(event, on);
}

void SetSwitch(std::string_view name, std::string_view value, const Object* on) {
    // The setting outlives this call, so it takes a string of its own rather than the caller's
    // view.
    SoundSystem::Get().switches.Set(name, std::string(value), on);
}

void SetParameter(std::string_view name, float value, const Object* on) {
    SoundSystem::Get().parameters.Set(name, value, on);
}

float Parameter(std::string_view name, const Object* on) {
    return SoundSystem::Get().parameters.Get(name, on);
}

void StopLoops(const Object& on) {
    SoundSystem::Get().Stop(SoundRule::Stoppable::Loops, &on);
}
void StopAll() {
    SoundSystem::Get().Stop(SoundRule::Stoppable::All, nullptr);
}

void SetSuspended(bool suspended) {
    SoundSystem::Get().SetSuspended(suspended);
}
bool IsSuspended() {
    return SoundSystem::Get().IsSuspended();
}

void LoadTables() {
    // `Table` reads on its first call and keeps the result; the reference it returns is not needed
    // here.
    SoundSystem::Get().Table();
}
bool IsKnown(std::string_view event) {
    return SoundSystem::Get().Table().Look(event).IsKnown();
}

std::vector<std::string> RunningLoops() {
    return SoundSystem::Get().RunningLoops();
}
std::string CurrentTune() {
    return SoundSystem::Get().CurrentTune();
}

bool OpenDevice() {
    return SoundSystem::Get().OpenDevice();
}
void CloseDevice() {
    SoundSystem::Get().CloseDevice();
}

}  // namespace brambleton::Audio
