#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/math.h"
#include "game/core/events/game_event.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Label;
class Object;

/// One line of the handicap station's board: the animal of the player with its network number, the handicap as a
/// percentage and a bar as long as the share of points that it keeps. It hides while nobody of that number plays.
class HandicapLine : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void SetName(Animals animal, bool altSkin);
    void Show(bool show);

    bool Shown() const { return currentlyShown; }
    float BarShare() const { return currentHandicapFloat; }
    const Label& NumberText() const { return *HandicapNumber; }
    const Label& NameText() const { return *AnimalName; }

    int PlayerNetworkNumber = 0;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<Label> AnimalName;
    Ref<Label> HandicapNumber;
    Ref<Object> ScorelineStretcher;
    float animateSpeed = 0.4f;  ///< Of the bar's full length, per second.

    Vec3 initialScale{1};
    Animals currentAnimal = Animals::NONE;
    bool isWearingSkin = false;
    int targetHandicap = -999;  ///< So that the first value always shows.
    float currentHandicapFloat = 1;
    bool currentlyShown = true;
};

}  // namespace brambleton
