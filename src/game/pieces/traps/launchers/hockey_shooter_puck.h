#pragma once

#include <vector>

#include "engine/render/sorting_layer.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/math.h"

namespace brambleton {

class Line;
class Sprite;

/// The puck as it is seen where a shot stopped: it holds still a moment, then bounces away off what it hit, spinning,
/// and goes once it has fallen out of sight. It hits nothing; the shot was settled when it was fired.
class PuckSprite : public Component {
public:
    void Describe(Fields& fields) override;

    void SetSortingLayer(SortingLayer sortingLayerID, int sortingOrder);

    float initialVelocityUp = 4;
    float gravity = -20;  ///< Along the world's up.
    float hitFreezeTime = 0.1f;
    float destroyAfterTime = 1;
    Vec3 normalOfCollision{0};
    float rotationSpeed = 5;  ///< Degrees a second, scaled by a random factor as it starts.
    float bounciness = 0.5f;
    Vec3 velocity{0};
    float hitFreezeTimer = 0;
    Ref<Sprite> spriteRenderer;

private:
    void OnStart() override;
    void OnUpdate() override;
    bool OnScreen() const;
};

/// The streak that a shot leaves along one stretch of its way: its tail runs after its head to the end, then it wears
/// away from behind. One that leads to a puck follows the puck as it bounces.
class PuckStreak : public Component {
public:
    void Describe(Fields& fields) override;

    void startPuck(Vec3 startpoint, Vec3 endPoint, SortingLayer sortingLayerID, int sortingOrder);
    void DrawLine();

    float minStreakTime = 0.05f;
    float maxStreakTime = 0.2f;
    float maxStreakLength = 10;
    float timeSinceSpawn = 0;
    float streakTime = 0;
    Ref<PuckSprite> puckSprite;
    std::vector<Vec3> linePoints;
    int lineSegments = 5;
    Ref<Line> lineRenderer;
    Vec3 startpointA{0};
    Vec3 endpointA{0};
    bool updatedStarted = false;

private:
    void OnUpdate() override;
    Vec3 AlongStreak(int index) const;
};

}  // namespace brambleton
