#pragma once

#include <vector>

#include "engine/anim/curve.h"
#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class BoxCollider;
class LightGrid;
class Sprite;

/// One unit square of a light grid. A runner lights it; the end of the run makes it solid for the next run only.
class LightCell : public Component {
public:
    enum class State { OFF = 0, LIT = 1, SOLID = 2 };

    /// The sides whose neighbour is not off.
    enum Neighbour { TOP = 1, RIGHT = 2, BOTTOM = 4, LEFT = 8, AllNeighbours = 15 };

    void Describe(Fields& fields) override;

    void TurnOn(Color colour);
    void Solidify();
    void TurnOff();
    void setSprite();

    State CellState = State::OFF;
    Color DefaultColour = Color(0, 1, 1, 1);
    float CycleOffset = 0;  ///< Seconds after the level's load before the cell pulses.
    int xPos = 0;
    int yPos = 0;
    Ref<LightGrid> grid;
    int neighbours = 0;

    bool ColliderOn() const;
    float Opacity() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    Routine AnimateStateTransition(bool reverse);

    std::vector<Image> FilledSprites;
    std::vector<Image> EmptySprites;
    float FadeTime = 0.3f;  ///< Seconds.
    Curve FadeCurve = Curve::Straight(0, 0, 1, 1);
    float PulsePeriod = 2;  ///< Seconds.
    Curve LitPulseCurve = Curve::Constant(1);
    Curve UnlitPulseCurve = Curve::Constant(1);
    bool fading = false;
    bool pulsing = false;
    float colourLerp = 0;
    float lerpTarget = 1;
    float animTime = 0;
    Ref<Sprite> sprite;
    Ref<BoxCollider> box;
};

}  // namespace brambleton
