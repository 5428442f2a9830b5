#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

/// x points right, y up and z away from the camera. Angles are in degrees, counter-clockwise on screen.
namespace brambleton {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float DegreesToRadians = Pi / 180;
inline constexpr float RadiansToDegrees = 180 / Pi;
inline constexpr Quat NoRotation{1, 0, 0, 0};

inline Vec3 ToVec3(Vec2 v, float z = 0) {
    return {v.x, v.y, z};
}

inline bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// -1 below zero, else 1.
inline float Sign(float value) {
    return value < 0 ? -1.0f : 1.0f;
}

/// Halves go to the even neighbour.
inline float Round(float value) {
    return std::nearbyint(value);
}
inline int RoundToInt(float value) {
    return static_cast<int>(std::lrint(value));
}
inline int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
inline int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

/// Equal but for rounding error.
bool Approximately(float a, float b);

/// `t` is clamped to 0..1.
inline float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}
inline Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * Clamp01(t);
}
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * Clamp01(t);
}
inline float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// Where `value` lies between the two ends, clamped to 0..1; 0 if the ends coincide.
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float t);

/// Wraps into 0..length, also from below zero.
float Repeat(float value, float length);

/// The shortest turn between two angles, in -180..180.
float DeltaAngle(float from, float to);

/// Goes at most `maxDistance`, and arrives exactly.
float MoveTowards(float from, float to, float maxDistance);
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance);
Vec4 MoveTowards(Vec4 from, Vec4 to, float maxDistance);

/// The unit vector, or zero for a vector too short to have a direction.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec2 ClampLength(Vec2 v, float maxLength);

Vec2 Rotated(Vec2 v, float degrees);

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
Quat FromAngle(float degreesAboutZ);

/// The inverse of `FromEuler`, each angle in 0..360.
Vec3 ToEuler(Quat rotation);

/// `ToEuler(rotation).z` to the bit, without working out the other two.
float AngleAboutZ(Quat rotation);

/// Smooth noise in 0..1 with features about one unit apart.
float PerlinNoise(float x, float y);

}  // namespace brambleton
