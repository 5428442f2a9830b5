/*
 * Turns the events of a round into two routines, one that waits and then drops rocks, one that
 * waits and then sets the lava going. OnStep resumes both once a step and leaves them alone while
 * paused, so their delays are counted in unpaused steps. Starting either one first stops it, which
 * clears its objects and its routine. The rocks depend on meteorRNG being drawn from in a fixed
 * order, so a draw added, dropped or moved on one peer would change every later rock there.
 */
#include "game/scenery/doomsday/doomsday_event_controller.h"

#include <cmath>

#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/levels/level_table.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_state.h"
#include "game/scenery/doomsday/doomsday_lava.h"
#include "game/scenery/doomsday/doomsday_meteor.h"
#include "game/stage/level.h"

namespace brambleton {
namespace {

// Rounded, not cut, because 1 / 0.02 may come out a hair under 50 in floating point.
const int StepsPerSecond = static_cast<int>(std::lround(1.0 / Time::StepLength));

/// The gaps between rocks are drawn in fiftieths of a second, so that the shower thickens alike at any step rate,
/// and then waited out in whole steps.
constexpr int GapTicksPerSecond = 50;

constexpr float MinMeteorAngle = 115;  ///< Degrees from straight up.
constexpr float MaxMeteorAngle = 155;
/// Rocks come in a little above the level, and go once well below it.
constexpr float SpawnHeightAbove = 2;
constexpr float GoneBelow = 10;

constexpr float MinMeteorSpeed = 10;  ///< The largest rock is the slowest.
constexpr float MeteorSpeedRange = 7;
constexpr float MeteorScaleRange = 9;

Bounds MeteorBounds(const Level& level) {
    return level.thisLevelis == LevelName::BLANKLEVEL ? level.GetBlankLevelBounds() : level.GetCameraBounds();
}

}  // namespace

REGISTER_COMPONENT(DoomsdayEventController);

void DoomsdayEventController::Describe(Fields& fields) {
    fields.Required("meteorPrefabs", meteorPrefabs);
    fields.Required("lavaPrefab", lavaPrefab);
}

void DoomsdayEventController::OnStart() {
    ChangeListener(true);
}

void DoomsdayEventController::OnDestroy() {
    ChangeListener(false);
}

void DoomsdayEventController::ChangeListener(bool adding) {
    // OnStart and OnDestroy share this one list, so whatever is registered is also removed.
    GameEventManager::ChangeListener<StartPhaseEvent, EndPhaseEvent, LevelResetEvent, PauseEvent, RoundCompleteEvent>(
        this, adding);
}

void DoomsdayEventController::handleEvent(const GameEvent& event) {
    const GameMode mode = GameSettings::GetInstance().GameMode();
    const bool hotSeat = GameState::GetInstance().UsingHotSeat;
    if (const auto* start = event.As<StartPhaseEvent>()) {
        // A challenge run is left to the reset event. With hot seat on, this only clears, and in
        // CREATIVE the reset below does the starting.
        if (start->Phase != GamePhase::PLAY || mode == GameMode::CHALLENGE) return;
        StopMeteors();
        StopLava();
        if (!hotSeat) StartDoomsdayStuff();
    } else if (event.Is<LevelResetEvent>()) {
        // A hot-seat turn and a challenge run begin with a reset.
        const bool newRun =
            mode == GameMode::FREEPLAY || mode == GameMode::CHALLENGE || (mode == GameMode::CREATIVE && hotSeat);
        if (!newRun) return;
        // What the last run left falls or climbs no more, even where its modifier has been switched off since.
        ResetDoomsdayStuff();
        // The modifiers are read afresh here, so a run starts only what is switched on now.
        StartDoomsdayStuff();
    } else if (const auto* end = event.As<EndPhaseEvent>()) {
        if (end->Phase != GamePhase::PLAY) return;
        StopMeteors();
        StopLava();
    } else if (event.Is<RoundCompleteEvent>()) {
        StopMeteors();
        StopLava();
    } else if (const auto* pause = event.As<PauseEvent>()) {
        paused = pause->Paused;
    }
}

void DoomsdayEventController::StartDoomsdayStuff() {
    const Modifiers& modifiers = Modifiers::GetInstance();
    if (modifiers.DoomsdayMeteorsEnabled()) StartMeteors();
    if (modifiers.DoomsdayLavaEnabled()) StartLava();
}

void DoomsdayEventController::ResetDoomsdayStuff() {
    StopMeteors();
    StopLava();
}

// The meteors

void DoomsdayEventController::StartMeteors() {
    // A start replaces whatever is still falling, so that no rock outlives the generator that tracks it.
    StopMeteors();
    // Raised before the generator is made, because its loop runs only while this is set.
    meteorsOn = true;
    meteorFrameCounter = 0;

    // The round number shifts the seed, so round 3 starts from 123456792: another shower each
    // round, but the same on every peer. Without a match the plain seed is kept.
    int seed = MeteorSeed;
    const GameMode mode = GameSettings::GetInstance().GameMode();
    if (mode == GameMode::CREATIVE || mode == GameMode::PARTY) {
        if (const Ref<IRoundControl> match = IRoundControl::Current()) {
            seed += match->RoundNumber();
        } else {
            Log::Error("Could not find game controller.");
        }
    }
    meteorRNG = RandomSource(static_cast<uint64_t>(seed));
    meteorAnim = MeteorGenerator();
}

void DoomsdayEventController::StopMeteors() {
    for (const Ref<DoomsdayMeteor>& meteor : meteors) {
        if (meteor) meteor->GetObject().Destroy();
    }
    meteors.clear();
    // Without the routine OnStep has nothing to resume, whichever wait the generator had reached.
    meteorAnim = {};
    meteorsOn = false;
}

std::vector<Ref<DoomsdayMeteor>> DoomsdayEventController::LiveMeteors() const {
    // A copy is filtered, so that asking does not change the tracked list.
    std::vector<Ref<DoomsdayMeteor>> live = meteors;
    std::erase_if(live, [](const Ref<DoomsdayMeteor>& meteor) { return !meteor || meteor->IsBeingDestroyed(); });
    return live;
}

int DoomsdayEventController::GetRandomMeteorInt(int rangeStart, int rangeEnd) {
    return meteorRNG.Range(rangeStart, rangeEnd);
}

float DoomsdayEventController::GetRandomMeteorFloat() {
    return meteorRNG.Value();
}

const Template<DoomsdayMeteor>& DoomsdayEventController::GetRandomMeteorPrefab() {
    // The upper end is left out, so the size itself is never drawn as an index. The list must not
    // be empty, as `at` would throw.
    return meteorPrefabs.at(GetRandomMeteorInt(0, static_cast<int>(meteorPrefabs.size())));
}

Routine DoomsdayEventController::MeteorGenerator() {
    const Ref<IRoundControl> match = IRoundControl::Current();
    const Ref<Level> level = match ? match->Layout() : nullptr;
    if (!level) {
        Log::Error("Could not find game controller.");
        co_return;
    }
    // Read once, before the delay; the whole shower keeps these edges.
    const Bounds bounds = MeteorBounds(*level);
    const float top = bounds.Max().y;
    const float bottom = bounds.Min().y;
    const Vec3 lineStart(bounds.Min().x, top + SpawnHeightAbove, 0);
    const Vec3 lineEnd(bounds.Max().x, top + SpawnHeightAbove, 0);

    const int delay = Modifiers::GetInstance().DoomsdayMeteorsDelay();
    Log::Info("Meteors will start falling in {} seconds", delay);
    // A delay of 10 at 50 steps a second waits 500 steps.
    for (int step = 0; step < delay * StepsPerSecond; ++step) co_await NextStep();
    Log::Info("A strange smell of sulfur fills the air...");

    int nextMeteor = 0;
    while (meteorsOn) {
        std::erase_if(meteors, [](const Ref<DoomsdayMeteor>& meteor) { return !meteor || meteor->IsBeingDestroyed(); });
        // At the limit nothing is drawn and nextMeteor is kept, so once a rock has gone the
        // pending gap is still waited out in full before the next one falls.
        if (static_cast<int>(meteors.size()) >= MaxMeteors) {
            co_await NextStep();
            continue;
        }
        // Zero the first time round, so the first rock falls as soon as the delay is over.
        for (int step = 0; step < nextMeteor; ++step) co_await NextStep();
        SpawnMeteor(lineStart, lineEnd, top, bottom);
        nextMeteor = DrawNextMeteorGap();
        co_await NextStep();
    }
}

// Makes one rock from four draws, in this order: angle, prefab, heft, place along the line. The
// gap drawn by DrawNextMeteorGap is the fifth.
void DoomsdayEventController::SpawnMeteor(Vec3 lineStart, Vec3 lineEnd, float top, float bottom) {
    const float angle = MinMeteorAngle + (MaxMeteorAngle - MinMeteorAngle) * Clamp01(GetRandomMeteorFloat());
    const Vec3 dir = FromAngle(angle) * Vec3(0, 1, 0);

    // Made inactive, so that speed, size, floor and place are all set before it is switched on and
    // begins to move.
    const Ref<DoomsdayMeteor> meteor = GetRandomMeteorPrefab().Instantiate({.active = false});
    const float heft = Clamp01(GetRandomMeteorFloat());
    // One draw sets speed, scale and size together: heft 0 gives speed 17 at scale 1, heft 1 gives
    // speed 10 at scale 10.
    meteor->speed = MinMeteorSpeed + MeteorSpeedRange - MeteorSpeedRange * heft;
    Object& object = meteor->GetObject();
    const float scale = 1 + MeteorScaleRange * heft;
    object.SetLocalScale(Vec3(scale));
    // The 0.1 keeps the result from being 0: heft 0 gives 1, heft 0.5 gives ceil(2.55) = 3, heft 1
    // gives 5.
    meteor->size = static_cast<DoomsdayMeteor::MeteorSizes>(static_cast<int>(std::ceil(4.9f * heft + 0.1f)));
    meteor->yMin = bottom - GoneBelow;

    const float along = Clamp01(GetRandomMeteorFloat());
    // Each rock starts as far to the side as it drifts on its way down, so that the shower covers the level.
    const float slant = std::abs(top - bottom) / std::cos(glm::radians(angle));
    // The cosine is negative at these angles, so slant is too, and the shift runs against the
    // drift. In a level 20 high, a rock at 135 degrees drifts 20 sideways on its way down and
    // starts 16 to the other side.
    const float x = lineStart.x + (lineEnd.x - lineStart.x) * along + 0.8f * slant * dir.x;
    object.Teleport(Vec3(x, top + SpawnHeightAbove, 0));
    object.SetRotation(FromAngle(angle));
    object.SetActive(true);
    meteor->StartMeteorSound();
    meteors.push_back(meteor);
}

int DoomsdayEventController::DrawNextMeteorGap() {
    // The ramp is measured from StartMeteors, the delay included, since OnStep counts every
    // unpaused step. A ramp of zero seconds means full density at once.
    const int rampSteps = StepsPerSecond * Modifiers::GetInstance().DoomsdayMeteorsFullRampUpSeconds;
    const float ramp =
        rampSteps > 0 ? Clamp01(static_cast<float>(meteorFrameCounter) / static_cast<float>(rampSteps)) : 1;
    constexpr int F = GapTicksPerSecond;
    // The range slides from 50 up to 149 ticks at the start, through 25 to 99 halfway, to 1 to 49
    // at the full ramp.
    const int lo = static_cast<int>(static_cast<float>(F) + static_cast<float>(1 - F) * ramp);
    const int hi = static_cast<int>(static_cast<float>(3 * F) + static_cast<float>(F - 3 * F) * ramp);
    const int ticks = GetRandomMeteorInt(lo, hi);
    // The next rock falls ticks + 1 fiftieths after this one; the step after this one's counts among them.
    const int gapSteps = ((ticks + 1) * StepsPerSecond + GapTicksPerSecond - 1) / GapTicksPerSecond;
    // At 60 steps a second, 1 tick gives (2 * 60 + 49) / 50 = 3 steps, rounded up; 2 are returned,
    // because MeteorGenerator waits one more by itself.
    return gapSteps - 1;
}

// The lava

void DoomsdayEventController::StartLava() {
    // A hot-seat turn starts again without an end to the last: one lava only, and its hold on respawns goes with it.
    StopLava();
    lavaOn = true;
    lavaAnim = LavaAnimator();
}

void DoomsdayEventController::StopLava() {
    if (lavaInstance) {
        // Asked before the lava is destroyed, since the answer lives in it. Without this release
        // the hold it sent would outlast it.
        if (lavaInstance->OverStartZone()) {
            GameEventManager::SendEvent(HoldRespawnEvent{.Hold = false});
            Log::Info("Respawns are allowed again.");
        }
        lavaInstance->GetObject().Destroy();
        lavaInstance = nullptr;
    }
    lavaAnim = {};
    lavaOn = false;
}

Routine DoomsdayEventController::LavaAnimator() {
    const int delay = Modifiers::GetInstance().DoomsdayLavaDelay();
    Log::Info("Lava will start bubbling in {} seconds", delay);
    for (int step = 0; step < delay * StepsPerSecond; ++step) co_await NextStep();

    lavaInstance = lavaPrefab.Instantiate();
    const GameState& state = GameState::GetInstance();
    // A level without settings of its own keeps the prefab's values. They must be in place before
    // Initialize, which fits the lava by them.
    if (const auto* settings = Modifiers::GetInstance().FindLavaSettingsForLevel(state.SelectedLevel)) {
        lavaInstance->lavaDirection = settings->lavaDirection;
        lavaInstance->extraPadding = settings->extraPadding;
        lavaInstance->lavaSpeedMultiplier = settings->speedMultiplier;
    }
    lavaInstance->Initialize();
}

void DoomsdayEventController::OnStep() {
    if (paused) return;
    // Step returns false once a routine has finished, and it is then dropped.
    if (meteorAnim && !meteorAnim.Step()) meteorAnim = {};
    ++meteorFrameCounter;
    if (lavaAnim && !lavaAnim.Step()) lavaAnim = {};
}

}  // namespace brambleton
