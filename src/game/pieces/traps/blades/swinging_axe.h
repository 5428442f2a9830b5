#pragma once

#include "game/pieces/traps/blades/animated_blade.h"

namespace brambleton {

/// An axe that swings to and fro from its mount while the run lasts.
class SwingingAxe : public AnimatedBlade {
public:
    void Describe(Fields& fields) override;

    Ref<Object> RotateLocked;  ///< Stays upright however the piece is turned.

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace brambleton
