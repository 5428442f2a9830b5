#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class Animator;
class Character;
class LevelPortal;
class Sprite;

/// One arrow over a door. It lights up in the colour of the animal that votes with it, flashes during the countdown
/// and goes dark when the vote takes it away.
class VoteArrow : public Component {
public:
    enum class LightState { OFF, SOLID, FLASHING };

    void Describe(Fields& fields) override;

    void characterPresent();
    void characterLeft();
    void setColor(Color arrowColor, Color darkLights);

    bool ChrPresent() const { return chrPresent; }

    bool VoteLocked = false;  ///< Lit whatever its animal does.
    bool ButtonPressed = false;
    bool TempDisabled = false;  ///< The vote took it away.
    LightState lightState = LightState::OFF;
    Ref<Character> lastCharacterSelected;
    Ref<LevelPortal> levelPortal;

private:
    void OnStart() override;
    void OnUpdate() override;
    void SwitchAnimators(bool on);

    Ref<Animator> animator;
    Ref<Animator> lightAnimator;
    Ref<Sprite> ArrowSR;
    Ref<Sprite> DarkLightsSR;
    std::vector<Ref<Sprite>> srs;
    bool chrPresent = false;
};

}  // namespace brambleton
