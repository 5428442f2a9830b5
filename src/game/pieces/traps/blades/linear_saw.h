#pragma once

#include "game/pieces/traps/blades/animated_blade.h"

namespace brambleton {

/// A saw blade that runs to and fro along its rail while the run lasts.
class LinearSaw : public AnimatedBlade {
public:
    void Describe(Fields& fields) override;

    void Disable() override;
    void Enable() override;
    void Reset() override;

    Ref<Object> Spinner;  ///< Holds the sprites of the blade, which go with the piece's looks.

protected:
    void OnCreate() override;

private:
    void ShowBlade(bool show);
};

}  // namespace brambleton
