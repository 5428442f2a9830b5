#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/net/players/social_platform.h"

namespace brambleton {

class Label;

/// Names the author of a shared level.
class UGCNameTag : public Component {
public:
    void Describe(Fields& fields) override;

    void InitializeAsync(const std::string& username, const std::string& platformID, const std::string& GSID,
                         SocialPlatform platform);

    Ref<Label> usernameText;
};

}  // namespace brambleton
