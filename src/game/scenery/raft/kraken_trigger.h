#pragma once

#include <functional>

#include "engine/net/net_component.h"
#include "engine/scene/objects/layers.h"
#include "game/core/events/game_event_manager.h"

namespace brambleton {

class TentaclesManager;

/// The bell over the raft's sea. At high tide it hangs within reach; a runner who touches it during a run wakes the
/// kraken. The host draws the attack's seed and every peer plays the same attack from it.
class KrakenTrigger : public NetComponent, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// High tide brings the bell down to where it hangs in the scene; low tide lifts it out of sight.
    void SetActive(bool active, bool skipAnim);
    void RpcTriggerTentacles(int randomSeed);

    bool Active() const { return _active; }
    bool Simulated() const { return _simulated; }
    Vec3 VisiblePosition() const { return _visiblePosition; }
    Vec3 HiddenPosition() const { return _visiblePosition + Vec3(0, HiddenRise, 0); }

    static constexpr float HiddenRise = 25;  ///< Units above its place that the bell waits at low tide.

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStep() override;
    Routine TriggerTentacles(int randomSeed);
    void StartTween(Vec3 end, float time, std::function<void()> onComplete = {});
    Routine Tween(Vec3 end, float time, std::function<void()> onComplete);

    Ref<TentaclesManager> tentaclesManager;
    int secondsBetweenActivations = 30;
    LayerMask _playerMask;
    bool _simulated = false;
    Vec3 _visiblePosition;
    bool _active = false;
    RoutineHandle _tweenCoroutine;
    bool _isPlaying = false;
    bool listening = false;
};

}  // namespace brambleton
