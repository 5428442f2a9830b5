/*
 * Runs the kraken's attack as one routine: it seeds a random source, shakes the camera, spreads
 * the tentacles over equal slots, picks their attacks and then starts them one after another.
 * Placing, attack picks and the gaps between starts all draw from that source, so changing the
 * order of the draws changes the attack. Pause, Unpause and Reset are passed on to the camera
 * shaker and to the tentacles gathered at creation.
 */
#include "game/scenery/raft/tentacles_manager.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "game/scenery/raft/kraken_tentacle.h"
#include "game/stage/camera/camera_shaker.h"

namespace brambleton {

namespace {

constexpr int AttackPickTries = 10;
constexpr int MostUsesOfAnAttack = 2;

}  // namespace

REGISTER_COMPONENT(TentaclesManager);

void TentaclesManager::Describe(Fields& fields) {
    ActiveBlock::Describe(fields);
    fields.Required("startXSpawnRange", startXSpawnRange);
    fields.Required("endXSpawnRange", endXSpawnRange);
    fields.Optional("spawnZonePercentage", spawnZonePercentage);
}

void TentaclesManager::OnCreate() {
    ActiveBlock::OnCreate();
    for (const Ref<KrakenTentacle>& tentacle : GetObject().FindAllInChildren<KrakenTentacle>()) {
        _tentacles.push_back(tentacle);
    }
}

CameraShaker* TentaclesManager::Shaker() {
    if (!_cameraShaker) _cameraShaker = Scene::Find<CameraShaker>();
    return _cameraShaker.Get();
}

Routine TentaclesManager::TriggerTentacles(int randomSeed) {
    _random = std::make_shared<SyncedRandom>(randomSeed);
    // Kept by the routine, so that a reset in the middle of an attack cannot pull the source from under it.
    const std::shared_ptr<SyncedRandom> random = _random;
    if (CameraShaker* shaker = Shaker()) {
        shaker->shakeAmount = ShakeAmount;
        shaker->StartShake(ShakeSeconds);
    }
    Audio::Post("SFX_Level_Islands_Kraken_Spawn", GetObject());

    // Shuffled as a copy, because the placing below relies on _tentacles keeping its scene order.
    _shuffledTentacles = _tentacles;
    random->ShuffleList(_shuffledTentacles);
    _usedAttacksCount.clear();

    const size_t count = _tentacles.size();
    if (count > 0 && startXSpawnRange && endXSpawnRange) {
        // With the range from x -12 to 12 and four tentacles, a slot is 6 wide. At a
        // spawnZonePercentage of 0.6 the offset is at most 3.6, so neighbours stay at least 2.4
        // apart.
        const float slot = (endXSpawnRange->Position().x - startXSpawnRange->Position().x) / static_cast<float>(count);
        for (size_t i = 0; i < count; ++i) {
            KrakenTentacle& shuffled = *_shuffledTentacles[i];
            shuffled.SetRandom(random);
            const float offset = random->Range(0.0f, slot * spawnZonePercentage);
            // Placed in the order of the scene, though picked in shuffled order.
            Object& placed = _tentacles[i]->GetObject();
            Vec3 local = placed.LocalPosition();
            local.x = startXSpawnRange->LocalPosition().x + slot * static_cast<float>(i) + offset + 1 -
                      0.5f * spawnZonePercentage;
            placed.SetLocalPosition(local);
            PreSelectAttack(shuffled);
            shuffled.PlayFeedback();
        }
    }

    co_await Seconds(FirstTentacleMs / 1000.0f);
    // Copied because the loop waits between tentacles, and another trigger in that time would
    // replace the member list.
    const std::vector<Ref<KrakenTentacle>> order = _shuffledTentacles;
    for (const Ref<KrakenTentacle>& tentacle : order) {
        if (tentacle) tentacle->StartTentacle();
        // Drawn even when the tentacle is gone, so the number of draws does not depend on which
        // ones still exist.
        const int gap = random->Range(ShortestGapMs, LongestGapMs);
        co_await Seconds(static_cast<float>(gap) / 1000.0f);
    }
}

void TentaclesManager::PreSelectAttack(KrakenTentacle& tentacle) {
    const std::vector<int>& attacks = tentacle.PossibleAttackIndexes();
    if (attacks.empty() || !_random) return;
    // Each try draws from the full list, and an attack already given out twice just costs a try.
    // If three tentacles share a single possible attack, the third uses up all ten tries and is
    // given none.
    for (int attempt = 0; attempt < AttackPickTries; ++attempt) {
        const int attack = attacks[static_cast<size_t>(_random->Range(0, static_cast<int>(attacks.size())))];
        int& used = _usedAttacksCount[attack];
        if (used >= MostUsesOfAnAttack) continue;
        ++used;
        tentacle.PreSelectAttack(attack);
        return;
    }
}

void TentaclesManager::Reset() {
    if (CameraShaker* shaker = Shaker()) shaker->ForceStop();
    for (const Ref<KrakenTentacle>& tentacle : _tentacles) {
        if (tentacle) tentacle->DoReset();
    }
    ActiveBlock::Reset();
}

void TentaclesManager::Pause() {
    ActiveBlock::Pause();
    if (CameraShaker* shaker = Shaker()) shaker->PauseShake();
    for (const Ref<KrakenTentacle>& tentacle : _tentacles) {
        if (tentacle) tentacle->DoPause();
    }
}

void TentaclesManager::Unpause() {
    ActiveBlock::Unpause();
    if (CameraShaker* shaker = Shaker()) shaker->UnPauseShake();
    for (const Ref<KrakenTentacle>& tentacle : _tentacles) {
        if (tentacle) tentacle->DoUnpause();
    }
}

}  // namespace brambleton
