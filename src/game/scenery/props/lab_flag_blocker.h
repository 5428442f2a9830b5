#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Collider;
class Drawable;

/// A barrier that blinks in and out of the level, solid and shown for a while, then gone for as long, whatever
/// happens.
class LabFlagBlocker : public Component {
public:
    void Describe(Fields& fields) override;

    bool Solid() const { return on; }

private:
    void OnStart() override;
    Routine Blink();

    Ref<Drawable> rend;
    Ref<Collider> coll;
    float intervalTime = 1;  ///< Seconds.
    bool on = false;
};

}  // namespace brambleton
