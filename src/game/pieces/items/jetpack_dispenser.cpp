/*
 * Keeps one jetpack at a time at the spawn point and replaces it after it has been taken. On the
 * peer with authority, Act checks the stock and the cooldown, makes the jetpack and publishes its
 * ID through the surrogate; elsewhere Act builds a copy when that ID changes. Both paths go
 * through MakeJetpack and then HandOut, which leaves the jetpack disabled until
 * RevealDispenseJetPack lets it out. Activate has to refill the counters before a run.
 */
#include "game/pieces/items/jetpack_dispenser.h"

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/system/log.h"
#include "game/core/stages/round_control.h"
#include "game/net/network_surrogate.h"
#include "game/pieces/items/jetpack.h"

namespace brambleton {
namespace {

constexpr AnimatorId DispenseTrigger("Dispense");
constexpr AnimatorId ResetTrigger("Reset");

}  // namespace

REGISTER_COMPONENT(JetpackDispenser);

void JetpackDispenser::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Optional("JetpacksPerRound", JetpacksPerRound);
    fields.Optional("InfiniteJetpacks", InfiniteJetpacks);
    fields.Optional("JetpackCooldown", JetpackCooldown);
    fields.Required("JetpackTemplate", JetpackTemplate);
    fields.Required("JetpackSpawnPoint", JetpackSpawnPoint);
    fields.Optional("animator", animator);
    fields.Optional("FakeJetpack", FakeJetpack);
    fields.Operation<&JetpackDispenser::RevealDispenseJetPack>("RevealDispenseJetPack");
}

// Phases

void JetpackDispenser::Activate() {
    ActiveBlock::Activate();
    jetpacksLeft = JetpacksPerRound;
    // Starts with the cooldown already served, so the first Act can hand one out: with the default
    // of 3, any step gives at least 3.
    timeSinceLastJetpack = JetpackCooldown;
    if (FakeJetpack) FakeJetpack->SetEnabled(true);
    firstJetPack = true;
}

void JetpackDispenser::Reset() {
    ActiveBlock::Reset();
    if (animator) {
        animator->SetTrigger(ResetTrigger);
        // A dispense still pending from the last run must not play after the reset.
        animator->ClearTrigger(DispenseTrigger);
    }
    if (currentJetpack) currentJetpack->DestroySelf(false, false, true);
}

void JetpackDispenser::ToPlaceMode(bool enableSelection) {
    ActiveBlock::ToPlaceMode(enableSelection);
    if (currentJetpack) currentJetpack->GetObject().Destroy();
    currentJetpack = nullptr;
    if (FakeJetpack) FakeJetpack->SetEnabled(true);
}

void JetpackDispenser::DestroySelf(bool destroyChildren, bool useSmoke, bool sendNetworkSignal) {
    if (currentJetpack) {
        currentJetpack->DestroySelf(destroyChildren, useSmoke, sendNetworkSignal);
    } else if (useSmoke && FakeJetpack && FakeJetpack->IsEnabled() && JetpackTemplate->SmokeDebris()) {
        const Object& object = GetObject();
        const Ref<Object> smoke = JetpackTemplate->SmokeDebris().Instantiate(
            {.position = JetpackSpawnPoint->Position(), .rotation = object.Rotation()});
        smoke->SetLocalScale(object.LocalScale());
    }
    ActiveBlock::DestroySelf(destroyChildren, useSmoke, sendNetworkSignal);
}

// Handing out

void JetpackDispenser::Act(float deltaTime) {
    if (!NetSurrogate) return Log::Error("Net surrogate for jetpack dispenser is null!");

    if (!NetSurrogate->HasAuthority()) {
        const int id = NetSurrogate->IntVal();
        // The remembered ID starts at 0, so a surrogate value still at 0 makes no jetpack.
        if (id == lastNetIDofJetpack) return;
        lastNetIDofJetpack = id;
        MakeJetpack();
        HandOut();
        currentJetpack->ID = id;
        currentJetpack->UpdateChildIDs();
        return;
    }

    // Returning here also holds the cooldown, which therefore counts only from when the last
    // jetpack was marked as taken, not from when it was handed out.
    if (currentJetpack && !currentJetpack->MarkedForDestruction()) return;
    if (!InfiniteJetpacks && jetpacksLeft < 1) return;
    timeSinceLastJetpack += deltaTime;
    if (timeSinceLastJetpack < JetpackCooldown) return;

    MakeJetpack();
    // The ID has to exist before it is published below, since the other peers give that same
    // number to their copies.
    currentJetpack->GenerateIDOnPick(currentJetpack->ID, -1);
    HandOut();
    NetSurrogate->SetIntVal(currentJetpack->ID);
    if (const Ref<IRoundControl> control = IRoundControl::Current()) control->SpawnNetSurrogate(currentJetpack->ID);
}

/// A jetpack waits, disabled and placed for nobody, at the spawn point.
void JetpackDispenser::MakeJetpack() {
    const Object& object = GetObject();
    currentJetpack = JetpackTemplate.Instantiate(
        {.parent = &GetObject(), .position = JetpackSpawnPoint->Position(), .rotation = object.Rotation()});
    // Makes Jetpack::Pickup mark it for destruction in every game mode, which Act waits for.
    currentJetpack->IsSaveable = false;
}

void JetpackDispenser::HandOut() {
    currentJetpack->Place(0);
    currentJetpack->GetObject().SetLocalRotation(NoRotation);
    // Comes after Place, so the jetpack is placed but cannot be taken until it is revealed.
    currentJetpack->Disable();

    // The exchange also clears the flag, so later jetpacks of the run wait for the clip to reveal
    // them.
    if (std::exchange(firstJetPack, false)) {
        RevealDispenseJetPack();
    } else if (animator) {
        animator->SetTrigger(DispenseTrigger);
    }
    timeSinceLastJetpack = 0;
    // With two per round, the count goes 2, 1, 0, and Act then stops at its check for less than 1.
    if (!InfiniteJetpacks) --jetpacksLeft;
}

void JetpackDispenser::RevealDispenseJetPack() {
    if (!currentJetpack) return;
    currentJetpack->Enable();
    currentJetpack->ToPlayMode();
    currentJetpack->SetActive(true);
    if (FakeJetpack) FakeJetpack->SetEnabled(false);
}

}  // namespace brambleton
