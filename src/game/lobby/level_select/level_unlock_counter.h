#pragma once

#include "engine/net/net_component.h"
#include "game/core/events/game_event.h"

namespace brambleton {

class Label;

/// The treehouse's sign of how many levels the host's main user has unlocked, out of `MaxLevels`. The blank level,
/// which everyone has, is not counted. The peer with authority counts; the others show what it sent.
class LevelUnlockCounter : public NetComponent, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void DescribeSynced(SyncedState& state) override;
    void handleEvent(const GameEvent& event) override;

    /// Counts again on the peer with authority, and redraws the sign on every peer.
    void CountLevels();

private:
    void OnStart() override;
    void OnDestroy() override;

    Ref<Label> LevelUnlockSign;
    int MaxLevels = 23;
    int levelCount = 0;
};

}  // namespace brambleton
