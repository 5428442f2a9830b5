#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// For developers: the R key asks the game service for the region list, whose answer only the log shows.
class ServiceTests : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;
};

}  // namespace brambleton
