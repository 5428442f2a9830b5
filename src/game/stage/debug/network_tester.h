#pragma once

#include "engine/net/net_component.h"
#include "game/input/input_receiver.h"

namespace brambleton {

/// For checking replication by eye: its owner's buttons and stick colour its sprite on every peer. A developer puts
/// one in a scene by hand to look at two peers; the finished scenes keep none.
class NetworkTester : public NetComponent, public InputReceiver {
public:
    void ReceiveEvent(InputEvent& event) override;

private:
    void DescribeSynced(SyncedState& state) override;
    void OnStart() override;
    void OnUpdate() override;

    bool A = false, B = false, X = false, Y = false;
    float SyncFloat = 0;
};

}  // namespace brambleton
