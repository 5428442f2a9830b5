#pragma once

#include "engine/net/net_component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// The treehouse's countdown to the level.
class countDownStart : public NetComponent {
public:
    enum class TimerMessage { STARTING, VOTING, HOSTFORCE };

    void StartCountDown(int /*countFrom*/, TimerMessage, float /*timePerCount*/) { Pending(); }
    void Hide(bool /*forceQuickHide*/) { Pending(); }
    bool Visible() const {
        Pending();
        return false;
    }
    void RpcStopTimer() { Pending(); }
    int CurrentNumber() const {
        Pending();
        return 0;
    }
};

}  // namespace brambleton
