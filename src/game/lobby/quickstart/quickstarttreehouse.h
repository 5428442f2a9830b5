#pragma once

#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"

namespace brambleton {

/// A developer's shortcut past the title: the keyboard joins and local play starts, as if its player had chosen it on
/// the tablet. Setting `startNow` starts it.
class quickstarttreehouse : public Component {
public:
    void Describe(Fields& fields) override;

    /// With `--level` on the command line: once after the launch, the keyboard goes from the title through the
    /// treehouse, switched to the mode that the command line comes to, into that level with the animals asked for.
    static void StartFromCommandLine();

    bool startNow = false;

private:
    void OnUpdate() override;

    Routine Perform();

    Routine perform;
};

}  // namespace brambleton
