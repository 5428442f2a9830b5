#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Drawable;

/// Fades the picture on its object in and out for ever, on top of that picture's own colour.
class FadePulse : public Component {
public:
    void Describe(Fields& fields) override;
    void Validate() const override;

private:
    void OnStart() override;
    void OnUpdate() override;

    float Period = 1;  ///< Seconds.
    float Min = 0;
    float Max = 1;
    float time = 0;
    Ref<Drawable> drawable;
};

}  // namespace brambleton
