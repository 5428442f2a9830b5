#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Label;

/// For test scenes: colours the first label on or under its object to show whether a challenge is beaten.
/// A developer drops it into a scene by hand; the game's own scenes never carry it.
class WinState : public Component {
public:
    void Describe(Fields& fields) override;

    void Beat() { Show(true); }
    void Reset() { Show(false); }

protected:
    void OnStart() override;

private:
    void Show(bool beaten);

    Ref<Label> text;
    bool beat = false;
};

}  // namespace brambleton
