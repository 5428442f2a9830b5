#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/template.h"
#include "engine/net/net_component.h"
#include "game/core/events/game_event_manager.h"

namespace brambleton {

class FallingIce;

/// Drops blocks of ice from a line above the iceberg every few seconds, in every phase. The host draws each block and
/// tells every peer, itself too, to make the same one.
class FallingIceSpawner : public NetComponent, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// Asks the host for a block; on the host it is drawn at once.
    void CmdSpawnIceBlock();
    /// Makes on every peer the block that the host drew. An `iceType` that names no variant is ignored.
    void RpcSpawnIceBlock(uint32_t iceType, Vec3 position, float rotation, float rotateSpeed, float Scale);

    float TimeLeft() const { return shooterTimer; }

private:
    void OnStart() override;
    void OnStep() override;
    void OnDestroy() override;

    std::vector<Template<FallingIce>> fallingIcePrefabs;
    Ref<Object> startPoint;
    Ref<Object> EndPoint;
    float averagePeriod = 3;    ///< Seconds between blocks, on average.
    float randomRange = 1;      ///< Seconds either way.
    float shooterTimer = 0;     ///< Seconds to the next block.
    float maxRotateSpeed = 90;  ///< Degrees a second.
    float minScale = 1;
    float maxScale = 1;
    bool Paused = false;
    bool scoreboard = false;
    bool listening = false;
};

}  // namespace brambleton
