#pragma once

#include "engine/system/text/enum_names.h"

namespace brambleton {

/// What collision and placement rules need to know of an object. Several joined with `|` make a mask, also in content.
enum class Tag {
    None = 0,
    Untagged = 1 << 0,
    Respawn = 1 << 1,
    Finish = 1 << 2,
    EditorOnly = 1 << 3,
    MainCamera = 1 << 4,
    Player = 1 << 5,
    GameController = 1 << 6,
    Solid = 1 << 7,
    Hazard = 1 << 8,
    Goal = 1 << 9,
    NoPlace = 1 << 10,
    NotWall = 1 << 11,
    CameraBoundary = 1 << 12,
    SolidNotWall = 1 << 13,
    PlacementIndicator = 1 << 14,
    Attachment = 1 << 15,
    Body = 1 << 16,
    AttachedPiece = 1 << 17,
    NoAttach = 1 << 18,
    Deathpit = 1 << 19,
    OneWay = 1 << 20,
    Attachable = 1 << 21,
    Start = 1 << 22,
    NoPhysicModifier = 1 << 23,
    StartProtection = 1 << 24,

    // No tag text gives these three: they are set on components.
    BlockProjectiles = 1 << 25,
    SpecialButton = 1 << 26,
    Impulse = 1 << 27,
};
FLAG_OPERATORS(Tag);

}  // namespace brambleton
