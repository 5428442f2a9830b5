#pragma once

#include <cstdint>
#include <string>

#include "game/saves/profile/stat_id.h"

namespace brambleton {

/// What ended a run. The level's own ways to die are kinds of their own; every piece is `Piece`, and its template gives
/// the name, the statistic and the rules that follow from it.
enum class DeathKind : uint8_t {
    None,  ///< No death yet.
    Won,   ///< The run reached the goal first.
    World,
    Falling,
    Drowning,
    Lava,
    RunTimer,
    GaveUp,
    Idle,
    Retry,
    Piece,
};

struct DeathCause {
    /// The level's own cause of that kind, with its rules.
    static DeathCause Of(DeathKind kind);

    /// Falling and drowning, which leave no body to fling about or to raise.
    bool IsPit() const { return kind == DeathKind::Falling || kind == DeathKind::Drowning || kind == DeathKind::Lava; }

    /// Everything but a pit and the level's own hazards counts as a trap, even giving up.
    bool ByTrap() const { return !IsPit() && kind != DeathKind::World; }

    DeathKind kind = DeathKind::None;
    std::string name;             ///< What peers and listeners are told: "Falling", or a piece's kill type.
    StatId stat = StatId::None;   ///< Counted besides the totals, as a piece's own kills are.
    bool freezesOnImpact = true;  ///< Whether a touch holds the body still for a moment.
    std::string sound = "_Hurt";  ///< The suffix of the animal's sound; empty for none.
};

}  // namespace brambleton
