#pragma once

#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class Label;

/// The line of the waiting screen: the host's says that the network is being gathered and then shows the host's
/// public address once the matchmaker knows it; a client's asks the player to confirm.
class LobbyWaitingText : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

    bool isHost = false;
    bool firstUpdate = true;
    std::string externalIP;
    bool textReplaced = false;
    Ref<Label> ipLabel;
};

}  // namespace brambleton
