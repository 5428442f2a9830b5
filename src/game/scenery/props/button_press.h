#pragma once

#include "game/scenery/props/floor_button.h"

namespace brambleton {

class DumbWaiter;

/// The floor button that sends a kitchen's dumb waiter on its way.
class ButtonPress : public FloorButton {
public:
    void Describe(Fields& fields) override;

private:
    void OnPress() override;

    Ref<DumbWaiter> dumWaiter;
};

}  // namespace brambleton
