#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// Makes several objects one to a piece that compares what its probes touch.
/// Every solid in our levels is a single object, so no scene has anything to join.
class CountsAsObject : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Object> CountAs;
};

}  // namespace brambleton
