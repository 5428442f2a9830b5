#pragma once

#include "engine/net/net_component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// The treehouse's countdown to the level.
class countDownStart : public NetComponent {
public:
    void RpcStopTimer() { Pending(); }
    int CurrentNumber() const {
        Pending();
        return 0;
    }
};

}  // namespace brambleton
