#pragma once

#include <string>

#include "engine/assets/call.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

/// Sounds, and makes its calls, each time the picture on its object comes into view.
class BecomeVisibleSound : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnBecameVisible() override;

    std::string onVisibleString;
    Ref<Object> targetObject;  ///< This one if empty.
    std::vector<Call> OnVisible;
};

}  // namespace brambleton
