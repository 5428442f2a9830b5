/*
 * Names modifier modes whose values double as stored selection numbers, so their order matters.
 */
#pragma once

namespace brambleton {

enum class GravityType { NORMAL, LOW, HIGH };
enum class InvisibilityModes { Off, WhenMoving, WhenStationary, Always };
enum class PostDeathBehaviors { None, Agony, Ghost, Zombie };
enum class CameraFlipModes { None, FlipX, FlipY, FlipXY };

}  // namespace brambleton
