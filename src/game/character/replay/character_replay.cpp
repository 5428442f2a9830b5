// A character that moves through a recorded run instead of being played.

#include "engine/physics/collider.h"
#include "engine/render/effects/particles.h"
#include "engine/system/log.h"
#include "game/character/art/character_look_state.h"
#include "game/character/art/name_tag.h"
#include "game/character/character.h"
#include "game/character/movement/character_movement_state.h"
#include "game/character/replay/character_replay_state.h"
#include "game/character/replay/ghost_data.h"

namespace brambleton {

void Character::SetupReplay(std::shared_ptr<const GhostData> data) {
    if (!data) return Log::Error("No ghost data set for replay character");

    replay->replayData = std::move(data);
    replay->isReplay = true;
    // The recorded positions alone move the character from here on, so its own colliders are
    // switched off before it is placed at the first sample.
    for (const Ref<Collider>& collider : FindAllInChildren<Collider>()) collider->SetEnabled(false);
    GetObject().Teleport(replay->replayData->GetDataForTime(0, false).position);
    SetOutfitsFromArray(replay->replayData->outfits);
    nameTag->setNameBoxText(replay->replayData->playerName, this);
}

void Character::StartReplay() {
    replay->isReplaying = true;
    UpperBodyEnable(false);
    LowerBodyEnable(false);
    DeadCollider->SetEnabled(false);
    // The recorder stamps its samples from this same real clock, so the time since this moment can
    // be looked up in the recording directly.
    replay->replayStartTime = Time::ExactReal();
}

void Character::PauseReplay() {
    replay->replayPaused = true;
    replay->replayPauseTime = Time::ExactReal();
}

void Character::ResumeReplay() {
    // Moves the start on by the length of the pause. Started at 100, paused at 104 and resumed at
    // 110, the replay has its start at 106 and goes on from second 4. Without a pause before it, a
    // resume changes nothing.
    if (std::exchange(replay->replayPaused, false))
        replay->replayStartTime += Time::ExactReal() - replay->replayPauseTime;
}

void Character::replayUpdate() {
    if (replay->replayData && replay->isReplaying && !replay->replayPaused)
        ShowReplayAt(static_cast<float>(Time::ExactReal() - replay->replayStartTime));
    clientUpdate(false);
}

void Character::ShowReplayAt(float time) {
    const GhostData::GhostDataPoint frame = replay->replayData->GetDataForTime(time, true);
    const float sinceSample = time - frame.frameTimestamp;
    // The mean velocity since the stored sample. From x = 4 at 2.0 s to x = 6 at 2.5 s, time 2.25
    // gives position 5 and (5 - 4) / 0.25 = 4. Exactly on a sample there is no time to divide by.
    // After the last sample the position no longer changes, so this becomes zero.
    movement->lastVelocity = sinceSample == 0 ? Vec2() : Vec2(frame.position - frame.framePosition) / sinceSample;
    GetObject().SetPosition(frame.position);

    using enum GhostData::GhostEvent;
    // A sample's events come back at every update until the next sample is due, so one recorded
    // change is applied many times. Each `std::get` throws unless the value has the type that
    // GetEventDataType names for the event.
    for (const auto& [event, value] : frame.eventVals) {
        switch (event) {
            case AnimState: look->currentAnim = std::get<brambleton::AnimState>(value); break;
            case SecondaryAnim: look->secondaryAnim = std::get<SecondaryAnimState>(value); break;
            case Flipped: movement->flipSpriteX = std::get<int>(value); break;
            case Zombie: isZombie = std::get<bool>(value); break;
            case Jetpack:
                std::get<bool>(value) ? look->JetpackParticles->Play() : look->JetpackParticles->Stop();
                break;
            case Coin: ShowCoinCount(std::get<int>(value)); break;
            case Stopwatch: SlowedIcon->SetActive(std::get<bool>(value)); break;
            case Invalid: Log::Error("Playing back an invalid keyframe!"); break;
            case Position: break;
        }
    }
}

}  // namespace brambleton
