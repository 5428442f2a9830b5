/*
 * Passes each earned point to the one installed function, and drops it silently while none is
 * installed.
 */
#include "game/character/life/point_awards.h"

namespace brambleton {

namespace {

void (*awarder)(PointBlockType, int) = nullptr;

}  // namespace

void PointAwards::Award(PointBlockType type, int playerNumber) {
    if (awarder) awarder(type, playerNumber);
}

void PointAwards::AwardWith(void (*award)(PointBlockType type, int playerNumber)) {
    awarder = award;
}

}  // namespace brambleton
