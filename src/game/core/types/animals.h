#pragma once

namespace brambleton {

/// The numbers travel in messages and index the statistics in saves.
enum class Animals {
    NONE,
    VUZUREZ,
    HORSE,
    SHEEP,
    RACCOON,
    CHAMELEON,
    SQUIRREL,
    ROBOT,
    ELEPHANT,
    MONKEY,
    SNAKE,
    HIPPO,
    TURTLE,
    PANDA,
    FOX,
    PLATYPUS,
};

/// The length of an array indexed by animal: `NONE` has a place too.
inline constexpr int AnimalSlotCount = static_cast<int>(Animals::PLATYPUS) + 1;

}  // namespace brambleton
