/*
 * Supplies the arithmetic behind movement, angles and rotations. The vector overloads share two
 * templates, one for stepping towards a target and one for unit vectors. Rotations are built from
 * degrees and read back through the rotation matrix, where `ToEuler` and `AngleAboutZ` must use
 * the same test for gimbal lock and the same rounding to agree exactly.
 */
#include "engine/system/math/math.h"

#include <glm/gtc/noise.hpp>

#include <limits>

namespace brambleton {
namespace {

constexpr float ShortestDirection = 1e-5f;

template <class Vector>
Vector StepTowards(Vector from, Vector to, float maxDistance) {
    float distance = glm::distance(from, to);
    // The test for zero keeps a negative `maxDistance` between equal points from dividing by zero.
    return distance <= maxDistance || distance == 0 ? to : from + (to - from) / distance * maxDistance;
}

template <class Vector>
Vector UnitOrZero(Vector v) {
    float length = glm::length(v);
    return length > ShortestDirection ? v / length : Vector(0);
}

float PositiveDegrees(float radians) {
    // An angle of -90 becomes 270, while -0.00005 becomes 0 instead of nearly 360.
    float degrees = radians * RadiansToDegrees;
    // Rounding noise just below zero must not read as a full turn.
    return degrees < -1e-4f ? degrees + 360 : std::max(0.0f, degrees);
}

/// Turned so nearly a quarter about x that the angles about y and z cannot be told apart.
bool IsGimbalLocked(float sineX) {
    return std::abs(sineX) > 0.99999f;
}

}  // namespace

bool Approximately(float a, float b) {
    // The tolerance grows with the larger number: around 1000 it is about 0.001. Near zero the
    // smallest normal float takes over.
    return std::abs(b - a) <= std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::min());
}

float InverseLerp(float from, float to, float value) {
    // The ends may run downwards: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t) {
    return Lerp(from, to, glm::smoothstep(0.0f, 1.0f, t));
}

float Repeat(float value, float length) {
    // `floor` rounds downwards, so -30 over a length of 360 gives -30 + 360 = 330. The clamp takes
    // up rounding error, so the result can be `length` itself.
    return length > 0 ? std::clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

float DeltaAngle(float from, float to) {
    // From 10 to 350 the turn is 340, which becomes -20; from 350 to 10, -340 wraps to 20.
    float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float from, float to, float maxDistance) {
    return std::abs(to - from) <= maxDistance ? to : from + Sign(to - from) * maxDistance;
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance) {
    return StepTowards(from, to, maxDistance);
}
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
    return StepTowards(from, to, maxDistance);
}
Vec4 MoveTowards(Vec4 from, Vec4 to, float maxDistance) {
    return StepTowards(from, to, maxDistance);
}

Vec2 Normalized(Vec2 v) {
    return UnitOrZero(v);
}
Vec3 Normalized(Vec3 v) {
    return UnitOrZero(v);
}

Vec2 ClampLength(Vec2 v, float maxLength) {
    return glm::length(v) > maxLength ? Normalized(v) * maxLength : v;
}

Vec2 Rotated(Vec2 v, float degrees) {
    float sine = std::sin(degrees * DegreesToRadians);
    float cosine = std::cos(degrees * DegreesToRadians);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

Quat FromEuler(Vec3 degrees) {
    Vec3 radians = degrees * DegreesToRadians;
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) * FromAngle(degrees.z);
}

Quat FromAngle(float degreesAboutZ) {
    return glm::angleAxis(degreesAboutZ * DegreesToRadians, Vec3(0, 0, 1));
}

Vec3 ToEuler(Quat rotation) {
    glm::mat3 m = glm::mat3_cast(rotation);
    // `asin` needs the clamp, since rounding can push the entry just past 1. It yields -90 to 90
    // degrees, so an x of 100 comes back as another triple for the same rotation.
    float sineX = std::clamp(-m[2][1], -1.0f, 1.0f);
    bool gimbalLocked = IsGimbalLocked(sineX);
    // When locked, y takes the whole remaining turn and z is 0: x 90, y 30, z 10 reads back as y
    // 20.
    float y = gimbalLocked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
    float z = gimbalLocked ? 0 : std::atan2(m[0][1], m[1][1]);
    return {PositiveDegrees(std::asin(sineX)), PositiveDegrees(y), PositiveDegrees(z)};
}

float AngleAboutZ(Quat q) {
    // The three entries of the rotation matrix that the angle reads, each by the very operations of `mat3_cast`.
    const float m01 = 2 * (q.x * q.y + q.w * q.z);
    const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    const float m21 = 2 * (q.y * q.z - q.w * q.x);
    if (IsGimbalLocked(std::clamp(-m21, -1.0f, 1.0f))) return PositiveDegrees(0);
    return PositiveDegrees(std::atan2(m01, m11));
}

float PerlinNoise(float x, float y) {
    // The noise lies around zero, so it is halved and shifted; at whole coordinates it is 0 and
    // gives 0.5.
    return Clamp01(0.5f + 0.5f * glm::perlin(Vec2(x, y)));
}

}  // namespace brambleton
