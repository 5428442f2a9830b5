#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Switches its object off if it is created before a certain date. For content that waits for a day, such as a
/// holiday's decorations; none of the game's scenes waits for one yet.
class TimegateObject : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    double enableAfterEpochTimeInSeconds = 0;  ///< Since 1970 by the local clock, so that a holiday starts at midnight.
};

}  // namespace brambleton
