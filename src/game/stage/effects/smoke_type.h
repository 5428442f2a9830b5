/*
 * Names the kinds of puff that the pool tells apart.
 */
#pragma once

namespace brambleton {

enum class SmokeType { POOF, JUMP, WALL_L, WALL_R, LAND, UIPOOF, MULTIJUMP, ANIMALCANNON_SMOKE, ANIMLACANNON_BLUR };

}  // namespace brambleton
