// A character that moves through a recorded run instead of being played.

#include "engine/physics/collider.h"
#include "engine/render/effects/particles.h"
#include "engine/system/log.h"
#include "game/character/art/name_tag.h"
#include "game/character/character.h"
#include "game/character/replay/ghost_data.h"

namespace brambleton {

void Character::SetupReplay(std::shared_ptr<const GhostData> data) {
    if (!data) return Log::Error("No ghost data set for replay character");

    replayData = std::move(data);
    isReplay = true;
    for (const Ref<Collider>& collider : FindAllInChildren<Collider>()) collider->SetEnabled(false);
    GetObject().Teleport(replayData->GetDataForTime(0, false).position);
    SetOutfitsFromArray(replayData->outfits);
    nameTag->setNameBoxText(replayData->playerName, this);
}

void Character::StartReplay() {
    isReplaying = true;
    UpperBodyEnable(false);
    LowerBodyEnable(false);
    DeadCollider->SetEnabled(false);
    replayStartTime = Time::ExactReal();
}

void Character::PauseReplay() {
    replayPaused = true;
    replayPauseTime = Time::ExactReal();
}

void Character::ResumeReplay() {
    if (std::exchange(replayPaused, false)) replayStartTime += Time::ExactReal() - replayPauseTime;
}

void Character::StopReplay() {
    isReplaying = false;
    replayPauseTime = replayStartTime = Time::ExactReal();
}

void Character::replayUpdate() {
    if (replayData && isReplaying && !replayPaused)
        ShowReplayAt(static_cast<float>(Time::ExactReal() - replayStartTime));
    clientUpdate(false);
}

void Character::ShowReplayAt(float time) {
    const GhostData::GhostDataPoint frame = replayData->GetDataForTime(time, true);
    const float sinceSample = time - frame.frameTimestamp;
    lastVelocity = sinceSample == 0 ? Vec2() : Vec2(frame.position - frame.framePosition) / sinceSample;
    GetObject().SetPosition(frame.position);

    using enum GhostData::GhostEvent;
    for (const auto& [event, value] : frame.eventVals) {
        switch (event) {
            case AnimState: currentAnim = std::get<brambleton::AnimState>(value); break;
            case SecondaryAnim: secondaryAnim = std::get<SecondaryAnimState>(value); break;
            case Flipped: flipSpriteX = std::get<int>(value); break;
            case Zombie: isZombie = std::get<bool>(value); break;
            case Jetpack: std::get<bool>(value) ? JetpackParticles->Play() : JetpackParticles->Stop(); break;
            case Coin: ShowCoinCount(std::get<int>(value)); break;
            case Stopwatch: SlowedIcon->SetActive(std::get<bool>(value)); break;
            case Invalid: Log::Error("Playing back an invalid keyframe!"); break;
            case Position: break;
        }
    }
}

}  // namespace brambleton
