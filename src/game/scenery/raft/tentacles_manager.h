#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/core/util/synced_random.h"
#include "game/pieces/active_block.h"

namespace brambleton {

class CameraShaker;
class KrakenTentacle;

/// The kraken under the raft: when the bell is struck it rocks the view and raises its tentacles one by one along
/// the spawn zone. Every choice comes from one seeded source, drawn in a fixed order, so peers given the same seed
/// see the same attack.
class TentaclesManager : public ActiveBlock {
public:
    void Describe(Fields& fields) override;
    void Reset() override;
    void Pause() override;
    void Unpause() override;

    /// Ends when the last tentacle has come up and the gap after it has passed.
    Routine TriggerTentacles(int randomSeed);
    void PreSelectAttack(KrakenTentacle& tentacle);

    SyncedRandom* Random() const { return _random.get(); }

    static constexpr float ShakeAmount = 0.2f;
    static constexpr float ShakeSeconds = 4;
    static constexpr int FirstTentacleMs = 1500;
    static constexpr int ShortestGapMs = 500;
    static constexpr int LongestGapMs = 1200;  ///< Left out.

private:
    void OnCreate() override;
    CameraShaker* Shaker();

    Ref<Object> startXSpawnRange;
    Ref<Object> endXSpawnRange;
    float spawnZonePercentage = 0.6f;
    std::shared_ptr<SyncedRandom> _random;
    std::vector<Ref<KrakenTentacle>> _tentacles;
    Ref<CameraShaker> _cameraShaker;
    std::map<int, int> _usedAttacksCount;
    std::vector<Ref<KrakenTentacle>> _shuffledTentacles;
};

}  // namespace brambleton
