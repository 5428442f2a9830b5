#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Character;
class Line;
class Sprite;

/// For tuning movement: plots one value of a character or object over a background, one sample per physics step.
/// A developer drops it into a scene by hand; the game's own scenes never carry it.
class TrackGraph : public Component {
public:
    enum class trackValue { off, xAxis, yAxis, xSpeed, ySpeed, xAccel, yAccel, LeftRight, UpDown };

    void Describe(Fields& fields) override;
    void Validate() const override;

private:
    void OnStart() override;
    void OnStep() override;

    void FollowAnimal();
    float TakeSample(Vec2 position);
    float Acceleration(Vec2 position, int axis);
    void AddSample(float sample);
    void Plot();

    trackValue trackedValueType = trackValue::off;
    Animals whoIs = Animals::VUZUREZ;
    std::vector<Ref<Object>> trackedObjects;  ///< The scene's characters are added to these.

    int graphPoints = 100;
    bool averageMode = false;  ///< Plots how far each sample is from the average.
    float scaleY = 1;
    float offsetY = 0;
    float lineWidth = 0.5f;
    Color lineColor = Color::White;

    Ref<Sprite> background;
    bool ControlGraph = false;  ///< Whether the next two place the background.
    Vec2 GraphMove;
    Vec2 GraphScale{1};

    Ref<Line> lineRenderer;
    Ref<Character> character;
    Animals lastWhoIs = Animals::NONE;
    int selector = 0;

    std::vector<float> data;  ///< Oldest first.
    float average = 0;
    float lastValue = 0;
    Vec2 lastSpeed;
    Vec2 lastPosition;
};

}  // namespace brambleton
