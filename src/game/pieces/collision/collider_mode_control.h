#pragma once

#include "engine/scene/objects/component.h"
#include "game/pieces/collision/collider_mode.h"

namespace brambleton {

/// Switches the colliders on its own object as its piece goes from phase to phase. It begins as carried.
class ColliderModeControl : public Component {
public:
    static constexpr int HookPriority = -10;

    void Describe(Fields& fields) override;

    /// Unless forced, a switch to the present phase does nothing, even after `Enable` or `Disable`.
    virtual void SwitchToMode(ColliderModeEnum newPhase, bool forceUpdate = false);
    virtual void Enable();
    virtual void Disable();
    void Switch(bool on) { on ? Enable() : Disable(); }

    ColliderModeEnum CurrentPhase() const { return currentPhase; }

    // The phases in which the colliders are on.
    bool PlacementPhase = false;
    bool PlacedPhase = false;
    bool RunPhase = false;
    bool AlwaysOnInVersus = false;  ///< The three above count only in free play.

protected:
    void OnCreate() override;

    ColliderModeEnum currentPhase = ColliderModeEnum::PlacedPhase;

private:
    bool IsOnIn(ColliderModeEnum phase) const;
};

}  // namespace brambleton
