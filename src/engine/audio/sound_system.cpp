/*
 * Turns posted events into loops, voices and music. `Post` looks an event up in the table, ends
 * the loops that it stops and carries out its cues. Sounds and loops start voices in the mixer at
 * once, while music is only noted down, and `Update` brings the device round to it over the
 * following frames. `Update` also steers the gain and pitch of running loops. Loops and the wanted
 * music are tracked even when nobody listens, so that a device opened later can take them up.
 */
#include "engine/audio/sound_system.h"

#include "engine/audio/audio.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

using Kind = SoundRule::Kind;

/// Beyond this many voices, one-shots are dropped: nobody could pick them out.
constexpr size_t MaxVoices = 48;
constexpr float MusicFadeSeconds = 0.5f;

/// Puts the music under the effects when both volumes are equal.
constexpr float MusicLevel = 0.3f;

/// Halfway along a slider sounds about half as loud.
float GainOfVolume(float percent) {
    // 100 gives 1, 50 gives about 0.33, and 0 or less gives silence.
    return percent > 0 ? std::pow(Clamp01(percent / 100), 1.6f) : 0;
}

void UpdateSound() {
    SoundSystem::Get().Update();
}

}  // namespace

FRAME_TASK(Sound, UpdateSound);

SoundSystem& SoundSystem::Get() {
    // Never destroyed, since objects still post their stop events at exit.
    static SoundSystem& system = *new SoundSystem();
    return system;
}

SoundSystem::SoundSystem() {
    // A parameter that was never set reads as 0, which would mute the game.
    parameters.Set(Audio::MusicVolume, 100, nullptr);
    parameters.Set(Audio::EffectsVolume, 100, nullptr);
}

SoundTable& SoundSystem::Table() {
    // Loaded once and then left alone: loops, the music and the list of started sounds hold
    // pointers to its rules.
    if (!table) table = SoundTable::Load();
    return *table;
}

template <class Predicate>
void SoundSystem::EndLoops(Predicate shouldEnd) {
    // The entry goes at once, while its voice fades out in the mixer, so an ended loop is no
    // longer listed though it may still be heard.
    std::erase_if(loops, [&](const Loop& loop) {
        if (!shouldEnd(loop)) return false;
        mixer.Release(loop.voice, loop.rule->fade);
        return true;
    });
}

void SoundSystem::Post(std::string_view event, const Object* on) {
    if (event.empty()) return;
    // Before the lookup, so that listeners hear of unknown events too.
    Posted.Emit(event, on);

    const SoundTable::Meaning& meaning = Table().Look(event);
    if (!meaning.IsKnown()) return Log::Error("The sound event \"{}\" is in no sound table", event);

    // A destroyed object reads as null, just like the game as a whole, so its loops must be gone
    // before objects are compared below.
    EndOrphanedLoops();
    EndLoops([&](const Loop& loop) {
        return Contains(meaning.ends, loop.rule) && (loop.rule->shared || loop.object.Get() == on);
    });
    // Starting comes after ending, so an event that does both to a loop starts it afresh.
    for (const SoundTable::Cue& cue : meaning.cues) Carry(cue, event, on);
}

void SoundSystem::Carry(const SoundTable::Cue& cue, std::string_view event, const Object* on) {
    const SoundRule& rule = *cue.rule;
    switch (rule.kind) {
        case Kind::Sound: return PlayOnce(cue, on);
        case Kind::Loop:
        case Kind::Ambience: return StartLoop(cue, event, on);
        // `UpdateMusic` notices the change and fades the old tune out first.
        case Kind::Music: music = &rule; return;
        case Kind::Stop: return Stop(rule.what, on);
        case Kind::Set:
            // Sets the game's value whichever object posted the event; an object's own value still
            // beats it.
            if (rule.parameter.empty()) return switches.Set(rule.switchName, rule.value, nullptr);
            return parameters.Set(rule.parameter, ParseNumber<float>(rule.value), nullptr);
        case Kind::Silent: return;
    }
}

/// Ten crossbows that fire together make one twang, not one ten times as loud.
void SoundSystem::PlayOnce(const SoundTable::Cue& cue, const Object* on) {
    // The pitch is that of the name, before any random variation, so two names that share a
    // pattern but differ in pitch can both sound in one frame.
    const std::pair key{cue.rule, cue.tone.pitch};
    if (suspended || Contains(startedThisFrame, key) || mixer.VoiceCount() >= MaxVoices) return;
    if (StartVoice(cue, on) != 0) startedThisFrame.push_back(key);
}

void SoundSystem::StartLoop(const SoundTable::Cue& cue, std::string_view event, const Object* on) {
    const bool isAmbience = cue.rule->kind == Kind::Ambience;
    // Ambience from the same event stays, so one event can start several layers: its second cue
    // does not end what its first began.
    if (isAmbience)
        EndLoops([&](const Loop& loop) { return loop.rule->kind == Kind::Ambience && loop.event != event; });

    // The ambience belongs to the place, not to what started it, such as the door that leads there.
    const Object* owner = isAmbience ? nullptr : on;
    auto running = std::ranges::find_if(loops, [&](const Loop& loop) {
        return loop.rule == cue.rule && (isAmbience || loop.rule->shared || loop.object.Get() == on);
    });
    if (running == loops.end()) {
        // The flag remembers that there was an owner, since the reference alone cannot tell a
        // destroyed object from none.
        loops.push_back({std::string(event), cue.rule, owner, owner != nullptr, cue.tone, StartVoice(cue, on)});
    } else {
        // A running loop is not restarted but passes to the latest poster, so a shared loop then
        // ends with that object.
        running->object = owner;
        running->onObject = owner != nullptr;
    }
}

/// 0 if nobody listens.
Mixer::VoiceId SoundSystem::StartVoice(const SoundTable::Cue& cue, const Object* on) {
    if (!device && !recording) return 0;
    const SoundRule& rule = *cue.rule;
    Tone tone = cue.tone;
    // Twelve semitones double the pitch, so a `vary` of 0.5 gives a factor between about 0.97 and
    // 1.03.
    tone.pitch *= std::exp2(random.Range(-rule.vary, rule.vary) / 12);
    // The table is loaded by now, as cues and loops come from it.
    if (const Tone* variant = table->FindVariant(switches.Get(rule.switchName, on))) tone = tone * *variant;

    SynthVoice voice(rule.recipe, tone, random.Next());
    // Steered before it starts, so that its first samples already have the right gain and pitch.
    voice.Steer(Follow(rule.gainBy, on), Follow(rule.pitchBy, on));
    return mixer.Start(std::move(voice));
}

float SoundSystem::Follow(const ParameterCurve& curve, const Object* on) const {
    // A curve that dips below 0 counts as 0.
    return curve.parameter.empty() ? 1 : std::max(0.0f, curve.curve.Evaluate(parameters.Get(curve.parameter, on)));
}

void SoundSystem::Stop(SoundRule::Stoppable what, const Object* on) {
    using Stoppable = SoundRule::Stoppable;
    if (what == Stoppable::Music || what == Stoppable::All) music = nullptr;
    EndLoops([&](const Loop& loop) {
        if (what == Stoppable::All) return true;
        // Ambience has no owner, so the object does not matter here, and stopping the loops leaves
        // it running.
        if (loop.rule->kind == Kind::Ambience) return what == Stoppable::Ambience;
        return what == Stoppable::Loops && loop.object.Get() == on;
    });
}

void SoundSystem::EndOrphanedLoops() {
    EndLoops([](const Loop& loop) { return loop.onObject && !loop.object; });
}

std::vector<std::string> SoundSystem::RunningLoops() {
    EndOrphanedLoops();
    std::vector<std::string> events;
    std::ranges::transform(loops, std::back_inserter(events), &Loop::event);
    return events;
}

std::string SoundSystem::CurrentTune() const {
    if (!music) return "";
    // Only the game's value of the switch counts. With the case Night=lullaby, "Night" plays
    // lullaby, and a value without a case plays the usual tune.
    const auto chosen =
        std::ranges::find(music->cases, switches.Get(music->switchName, nullptr), &SoundRule::TuneCase::value);
    return chosen == music->cases.end() ? music->tune : chosen->tune;
}

void SoundSystem::Update() {
    // Comes before the early return, so the list is emptied even when nobody listens.
    startedThisFrame.clear();
    EndOrphanedLoops();
    if (!device && !recording) return;

    for (const Loop& loop : loops) {
        const bool audible = !loop.object || loop.object->IsActive();
        const float gain = audible ? Follow(loop.rule->gainBy, loop.object) : 0;
        mixer.Steer(loop.voice, gain, Follow(loop.rule->pitchBy, loop.object));
    }
    // `PlayTune` waits for a loader that is still running, which would hold up the frame, so
    // changes of music wait until it is done.
    if (!device || !device->IsLoading()) UpdateMusic();
    UpdateGains();
}

void SoundSystem::UpdateMusic() {
    const std::string tune = CurrentTune();
    // If the old tune is wanted again before it has faded out, the level climbs back and the tune
    // does not restart.
    const float wantedFade = tune == soundingTune ? 1 : 0;
    // A full fade takes 0.5 seconds: a frame of 0.1 seconds moves it by 0.2.
    musicFade = MoveTowards(musicFade, wantedFade, Time::UnscaledDelta() / MusicFadeSeconds);
    if (tune != soundingTune && (musicFade == 0 || soundingTune.empty())) {
        if (device) device->PlayTune(tune, music && music->once);
        soundingTune = tune;
        musicFade = 1;
    }
    // Until the tunes match, the old rule keeps setting the gain of what is still heard. Two rules
    // with the same tune change over here without a restart.
    if (tune == soundingTune) soundingMusic = music;
}

void SoundSystem::UpdateGains() {
    if (suspended) return mixer.SetGains(0, 0);
    const float tuneGain = soundingMusic ? soundingMusic->gain * Follow(soundingMusic->gainBy, nullptr) : 0;
    mixer.SetGains(GainOfVolume(parameters.Get(Audio::EffectsVolume, nullptr)),
                   GainOfVolume(parameters.Get(Audio::MusicVolume, nullptr)) * MusicLevel * musicFade * tuneGain);
}

void SoundSystem::SetSuspended(bool on) {
    suspended = on;
    // Applied now, so that silence does not wait for the next `Update`.
    UpdateGains();
    if (device) device->SetMusicPaused(on);
}

bool SoundSystem::OpenDevice() {
    if (!device) device = SoundDevice::Open(mixer);
    // Loops and ambience started before there was a device to hear them sound from now on.
    for (Loop& loop : loops) {
        if (!loop.voice) loop.voice = StartVoice({loop.rule, loop.tone}, loop.object.Get());
    }
    // Changes nothing in the flag, but passes it on to a device that has just opened.
    SetSuspended(suspended);
    return device != nullptr;
}

void SoundSystem::CloseDevice() {
    // Goes first, because its destructor detaches the mixer from the audio thread.
    device.reset();
    mixer.Clear();
    // With no tune counted as sounding, the next `Update` that has a listener starts the wanted
    // one again.
    soundingTune.clear();
}

void SoundSystem::SetRecording(bool on) {
    recording = on;
    if (!device) mixer.Clear();
}

void SoundSystem::Record(std::span<float> stereo) {
    // The device's own thread draws from the same mixer, so each would take samples that the other
    // lacks.
    if (device) throw std::logic_error("the mix cannot be recorded while a device plays it");
    // Brings loops and gains up to date even if no frame has run since the last event.
    Update();
    mixer.MixInto(stereo);
}

}  // namespace brambleton
