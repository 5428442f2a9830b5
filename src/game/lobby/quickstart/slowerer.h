#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

/// A developer's brake: it holds the main thread back in every frame or physics step, so that a slow machine's
/// problems can be seen on a fast one. Only one lives at a time, and it stays across scene changes.
/// A developer drops it into a scene by hand; the game's own scenes never carry it.
class Slowerer : public Component {
public:
    void Describe(Fields& fields) override;

    static inline Ref<Slowerer> instance;

    bool delayUpdate = false;
    bool delayFixedUpdate = false;
    int minimumDelayMilliseconds = 20;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnStep() override;

    void Delay() const;
};

}  // namespace brambleton
