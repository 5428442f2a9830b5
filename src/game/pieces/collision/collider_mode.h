#pragma once

namespace brambleton {

/// Which of a piece's colliders are on: those for being carried, for standing in the level, for the run, or none.
enum class ColliderModeEnum { PlacementPhase, PlacedPhase, RunPhase, NoColliders };

}  // namespace brambleton
