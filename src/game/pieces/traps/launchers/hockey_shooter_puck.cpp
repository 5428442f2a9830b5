/*
 * Draws the flight and the aftermath of a shot whose outcome is already settled. The streak lays
 * its line from start to end at once and then draws its tail in toward the end. The puck appears
 * at the impact, hangs still for a moment, then bounces off and falls until no camera sees it.
 * While both exist, the streak adds the puck's positions to its line and so trails after it.
 */
#include "game/pieces/traps/launchers/hockey_shooter_puck.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/effects/line.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/time.h"
#include "engine/system/math/random.h"

namespace brambleton {

REGISTER_COMPONENT(PuckSprite);
REGISTER_COMPONENT(PuckStreak);

void PuckSprite::Describe(Fields& fields) {
    fields.Optional("initialVelocityUp", initialVelocityUp);
    fields.Optional("gravity", gravity);
    fields.Optional("hitFreezeTime", hitFreezeTime);
    fields.Optional("destroyAfterTime", destroyAfterTime);
    fields.Optional("rotationSpeed", rotationSpeed);
    fields.Optional("bounciness", bounciness);
    fields.Required("spriteRenderer", spriteRenderer);
}

void PuckSprite::SetSortingLayer(SortingLayer sortingLayerID, int sortingOrder) {
    spriteRenderer->sortingLayer = sortingLayerID;
    spriteRenderer->order = sortingOrder;
}

void PuckSprite::OnStart() {
    // The kick along the normal is random and can be slightly negative, which pushes the puck a
    // little into what it hit.
    velocity = Vec3(0, initialVelocityUp, 0) + normalOfCollision * Random().Range(-1.f, 10.f) * bounciness;
    rotationSpeed *= Random().Range(-100.f, 100.f);
}

void PuckSprite::OnUpdate() {
    const float dt = Time::Delta();
    hitFreezeTimer += dt;
    if (hitFreezeTimer > hitFreezeTime) {
        // Gravity acts along +y, so a falling puck needs a negative value.
        velocity += Vec3(0, 1, 0) * gravity * dt;
        Object& object = GetObject();
        object.SetPosition(object.Position() + velocity * dt);
        object.SetAngle(object.Angle() + rotationSpeed * dt);
    }
    // The same timer covers freeze and lifetime, so the freeze counts toward destroyAfterTime.
    if (hitFreezeTimer > destroyAfterTime && !OnScreen()) GetObject().Destroy();
}

bool PuckSprite::OnScreen() const {
    const Bounds bounds = spriteRenderer->WorldBounds();
    return std::ranges::any_of(Camera::AllEnabled(), [&](const Camera* camera) {
        return camera->ViewAt(bounds.center.z).Overlaps(bounds.Flat());
    });
}

void PuckStreak::Describe(Fields& fields) {
    fields.Optional("minStreakTime", minStreakTime);
    fields.Optional("maxStreakTime", maxStreakTime);
    fields.Optional("maxStreakLength", maxStreakLength);
    fields.Optional("lineSegments", lineSegments);
    fields.Required("lineRenderer", lineRenderer);
}

Vec3 PuckStreak::AlongStreak(int index) const {
    // Spreads the points evenly over what is left of the way. With streakTime 1, 0.5 elapsed and
    // 10 segments, point 5 lies at 0.75.
    const float share = (timeSinceSpawn + (streakTime - timeSinceSpawn) / lineSegments * index) / streakTime;
    return startpointA + (endpointA - startpointA) * std::clamp(share, 0.f, 1.f);
}

void PuckStreak::startPuck(Vec3 startpoint, Vec3 endPoint, SortingLayer sortingLayerID, int sortingOrder) {
    const float length = glm::distance(startpoint, endPoint);
    streakTime = minStreakTime + (maxStreakTime - minStreakTime) * std::clamp(length / maxStreakLength, 0.f, 1.f);
    startpointA = startpoint;
    endpointA = endPoint;
    timeSinceSpawn = 0;
    linePoints.clear();
    for (int index = 0; index < lineSegments; ++index) linePoints.push_back(AlongStreak(index));
    // This point and the next lie beyond the ones OnUpdate recomputes, so the line keeps its end
    // at the impact.
    linePoints.push_back(startpoint + (endPoint - startpoint) * 0.999f);
    linePoints.push_back(endPoint);
    lineRenderer->sortingLayer = sortingLayerID;
    lineRenderer->order = sortingOrder;
    DrawLine();
    updatedStarted = true;
}

void PuckStreak::OnUpdate() {
    // Until startPuck has filled the list, back() below would have nothing to return.
    if (!updatedStarted) return;
    timeSinceSpawn += Time::Delta();
    if (puckSprite && linePoints.back() != puckSprite->GetObject().Position()) {
        linePoints.push_back(puckSprite->GetObject().Position());
    }
    if (timeSinceSpawn < streakTime) {
        const int head = std::min(lineSegments, static_cast<int>(linePoints.size()));
        for (int index = 0; index < head; ++index) linePoints[index] = AlongStreak(index);
    } else {
        // Two points go per frame while a moving puck adds at most one, so the line still runs
        // out. With 20 segments and a still puck, 22 points fall to 4 in 9 frames.
        linePoints.erase(linePoints.begin(), linePoints.begin() + std::min<size_t>(2, linePoints.size()));
        if (linePoints.size() <= 4) {
            GetObject().Destroy();
            return;
        }
    }
    DrawLine();
}

void PuckStreak::DrawLine() {
    lineRenderer->points = linePoints;
}

}  // namespace brambleton
