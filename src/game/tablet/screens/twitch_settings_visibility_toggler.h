#pragma once

#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Shows the stream settings to the host and, on another machine, the notice that the host keeps them; the settings
/// that only the vote uses go while it is off.
class TwitchSettingsVisibilityToggler : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;

    Ref<Object> settingsPane;
    Ref<Object> hostOnlyPane;
    std::vector<Ref<Object>> settingsToHideIfVotingOff;
};

}  // namespace brambleton
