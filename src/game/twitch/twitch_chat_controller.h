#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// The chat client of the host's stream channel. While none is running, the menus say nothing of the channel.
class TwitchChatController : public Component {
public:
    /// The client of the run, or null.
    static TwitchChatController* Instance() { return instance.Get(); }

    bool currentChannelConnected = false;  ///< It has joined the stored channel.
    bool tryingToConnect = false;
    bool invalidChannelFlag = false;  ///< The last channel name was refused; editing the name clears it.

private:
    void OnCreate() override;
    void OnDestroy() override;

    static inline Ref<TwitchChatController> instance;
};

}  // namespace brambleton
