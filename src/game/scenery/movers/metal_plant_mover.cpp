/*
 * Runs a row of blocks, each with its own animator, spread evenly over one cycle. Creation and
 * place mode set the offsets, activation sets the blocks moving after a short delay, and a reset
 * or the end of play stops them. Moving and pausing use separate controls: the "Speed" parameter
 * for the first, the playback speed for the second.
 */
#include "game/scenery/movers/metal_plant_mover.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"

namespace brambleton {
namespace {

/// The plant starts a moment after the run, so that the first block does not catch a rider on the line.
constexpr float StartDelay = 0.5f;

}  // namespace

REGISTER_COMPONENT(MetalPlantMover);

void MetalPlantMover::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("movingBlockAnimators", movingBlockAnimators);
    fields.Optional("movingSpeed", movingSpeed);
}

void MetalPlantMover::OnCreate() {
    ActiveBlock::OnCreate();
    SetOffsets();
}

void MetalPlantMover::ToPlaceMode(bool enableSelection) {
    ActiveBlock::ToPlaceMode(enableSelection);
    SetOffsets();
}

void MetalPlantMover::EndPlay() {
    ActiveBlock::EndPlay();
    Reset();
}

void MetalPlantMover::SetOffsets() {
    const int count = static_cast<int>(movingBlockAnimators.size());
    for (int i = 0; i < count; ++i) {
        const Ref<Animator>& animator = movingBlockAnimators[i];
        if (!animator) continue;
        // Four blocks get offsets of 0, 0.25, 0.5 and 0.75. A missing animator still counts, so
        // its place stays empty and the others keep theirs.
        animator->SetFloat("Offset", static_cast<float>(i) / static_cast<float>(count));
        animator->SetTrigger("Reset");
    }
}

void MetalPlantMover::Activate() {
    ActiveBlock::Activate();
    StartRoutine(StartAfterDelay());
}

// It runs to its end even if the plant is reset or paused meanwhile.
Routine MetalPlantMover::StartAfterDelay() {
    co_await Seconds(StartDelay);
    for (const Ref<Animator>& animator : movingBlockAnimators) {
        if (!animator) continue;
        // The trigger goes to blocks that may have been reset before, so that they set off
        // together from their starting points.
        animator->SetTrigger("Reset");
        animator->SetFloat("Speed", movingSpeed);
    }
    Audio::Post("SFX_Level_Metal_Plant_Start", GetObject());
}

void MetalPlantMover::Reset() {
    ActiveBlock::Reset();
    Log::Info("Resetting metal plant");
    for (const Ref<Animator>& animator : movingBlockAnimators) {
        if (!animator) continue;
        animator->SetTrigger("Reset");
        // The parameter stays at 0 through a pause, so unpausing a stopped plant does not set it
        // moving.
        animator->SetFloat("Speed", 0);
    }
    Audio::Post("SFX_Level_Metal_Plant_Stop", GetObject());
}

void MetalPlantMover::Pause() {
    ActiveBlock::Pause();
    for (const Ref<Animator>& animator : movingBlockAnimators) {
        // The "Speed" parameter is left alone, so that a running block goes on at movingSpeed
        // afterwards.
        if (animator) animator->SetSpeed(0);
    }
}

void MetalPlantMover::Unpause() {
    ActiveBlock::Unpause();
    for (const Ref<Animator>& animator : movingBlockAnimators) {
        if (animator) animator->SetSpeed(1);
    }
}

}  // namespace brambleton
