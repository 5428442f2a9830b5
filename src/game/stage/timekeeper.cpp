/*
 * Keeps a map of slow-motion sources and one routine that sets the time scale from it. The first
 * source starts `RunSlowMotion`, which eases down, holds, and eases back once the map is empty;
 * sources added meanwhile only change the map, which the routine reads again as it goes. `slowing`
 * lasts until the hold ends, and `ramping` marks the easing. `slowRampTime` carries the progress
 * from one phase to the next. A change of scene clears the map and restores the game's speed at
 * once.
 */
#include "game/stage/timekeeper.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/system/scope_exit.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_state.h"

namespace brambleton::Timekeeper {
namespace {

struct TimeSource {
    float scale = 1;
    float slowDuration = 0;
    float startTime = 0;
    bool paused = false;

    bool IsTimed() const { return slowDuration >= 0; }
};

struct Ramp {
    float time;
    Curve shape;

    /// The time scale that lies this far along the way from the game's speed to `slowScale`.
    float ScaleAt(float progress, float slowScale) const {
        // With a game speed of 1, a slow scale of 0.2 and a curve value of 0.5, this gives 0.6.
        return Lerp(Modifiers::GetInstance().GameSpeed(), slowScale, shape.Evaluate(progress));
    }
};

OrderedMap<Ref<Object>, TimeSource> timeSources;
bool slowing = false;
bool ramping = false;
bool listeningForScene = false;
float slowRampTime = 0;

// Starts from the game's speed, so a source that asks for a faster scale has no effect.
float minScale() {
    float scale = Modifiers::GetInstance().GameSpeed();
    for (const auto& [object, source] : timeSources) {
        if (!source.paused) scale = std::min(scale, source.scale);
    }
    return scale;
}

void timeoutSources() {
    timeSources.erase_if([](const auto& entry) {
        const auto& [object, source] = entry;
        // A destroyed object's entry goes even if it is paused or has no time limit.
        return !object ||
               (!source.paused && source.IsTimed() && Time::Unscaled() >= source.startTime + source.slowDuration);
    });
}

bool IsHeld() {
    return slowing && !timeSources.empty();
}

void StopSlowing() {
    slowing = false;
    Audio::Post("SFX_Pieces_Stop_Watch_Stop", GameState::GetInstance().GetObject());
}

void onSceneChanged() {
    if (!slowing && timeSources.empty()) return;
    timeSources.clear();
    Time::SetScale(Modifiers::GetInstance().GameSpeed());
    StopSlowing();
}

Routine RampIn(Ramp ramp) {
    // A ramp time of 0 skips the loop and so the division by it; `Hold` then sets the slow scale
    // directly.
    for (slowRampTime = 0; IsHeld() && slowRampTime < ramp.time;) {
        if (!AnySourcePaused()) {
            ramping = true;
            // Scaled time would stretch the ramp as the game slows.
            slowRampTime += Time::UnscaledDelta();
            Time::SetScale(ramp.ScaleAt(slowRampTime / ramp.time, minScale()));
        }
        timeoutSources();
        co_await NextFrame();
    }
    ramping = false;
}

/// A slower source takes over at once, and time does not speed up again until the last one is gone.
Routine Hold(Ramp ramp) {
    while (IsHeld()) {
        if (!AnySourcePaused()) {
            // `RampOut` counts down from this value, so after a hold it takes the full ramp time.
            slowRampTime = ramp.time;
            Time::SetScale(std::min(Time::Scale(), minScale()));
        }
        timeoutSources();
        co_await NextFrame();
    }
}

Routine RampOut(Ramp ramp) {
    // The sources are gone by now and `minScale` would give the game's speed, so the scale reached
    // is kept as the slow end.
    const float slowScale = Time::Scale();
    ramping = true;
    // A new source sets `slowing` and runs its own routine, so this one must stop setting the
    // scale.
    while (slowRampTime > 0 && !slowing) {
        slowRampTime -= Time::UnscaledDelta();
        Time::SetScale(ramp.ScaleAt(slowRampTime / ramp.time, slowScale));
        co_await NextFrame();
    }
    if (!slowing) Time::SetScale(Modifiers::GetInstance().GameSpeed());
}

Routine RunSlowMotion(Ramp ramp) {
    const ScopeExit whenOver([] { ramping = false; });
    slowing = true;
    Audio::Post("SFX_Pieces_Stop_Watch_Start", GameState::GetInstance().GetObject());
    co_await RampIn(ramp);
    co_await Hold(ramp);
    // Here `slowing` is false only after a change of scene, which has already reset the scale and
    // posted the stop sound.
    if (!slowing) co_return;
    StopSlowing();
    co_await RampOut(ramp);
}

/// Slow motion ends with the match.
Component& RoutineOwner() {
    if (auto* match = dynamic_cast<Component*>(IRoundControl::Current().Get())) return *match;
    return GameState::GetInstance();
}

}  // namespace

void AddSlowMoSource(Object& source, float scale, float duration, float rampTime, const Curve& slowRamp) {
    if (!std::exchange(listeningForScene, true)) Scene::Changed.ConnectForever([](auto&, auto&) { onSceneChanged(); });
    // This replaces the whole entry, so adding a paused source again also unpauses it.
    timeSources[&source] = {scale, duration, Time::Unscaled()};
    // Only the source that starts the routine decides the ramp; `rampTime` and `slowRamp` of one
    // added while slowing are not used.
    if (!slowing) RoutineOwner().StartRoutine(RunSlowMotion({rampTime, slowRamp}));
}

void RemoveSlowMoSource(Object& source) {
    timeSources.erase(&source);
}

void PauseSlowMoSource(Object& source) {
    TimeSource* entry = timeSources.find(&source);
    if (!entry || std::exchange(entry->paused, true) || !entry->IsTimed()) return;
    // Stores what is left: a source of 5 seconds paused after 2 keeps 3, counted from when it is
    // unpaused.
    entry->slowDuration = std::max(0.0f, entry->slowDuration - (Time::Unscaled() - entry->startTime));
}

void UnpauseSlowMoSource(Object& source) {
    TimeSource* entry = timeSources.find(&source);
    if (entry && std::exchange(entry->paused, false)) entry->startTime = Time::Unscaled();
}

bool HasSource(Object& source) {
    return timeSources.contains(&source);
}

bool AnySourcePaused() {
    return std::ranges::any_of(timeSources, [](const auto& entry) { return entry.second.paused; });
}

bool Slowing() {
    return slowing || ramping;
}

}  // namespace brambleton::Timekeeper
