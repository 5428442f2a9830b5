#pragma once

#include "engine/scene/component.h"

namespace brambleton {

/// Makes several objects one to a piece that compares what its probes touch.
class CountsAsObject : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Object> CountAs;
};

}  // namespace brambleton
