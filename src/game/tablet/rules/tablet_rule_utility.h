#pragma once

#include "game/core/types/tablet_rule.h"

namespace brambleton {

struct TabletRuleUtility {
    /// Whether a change of the rule changes the rules of a match, rather than an option or a treehouse setting.
    static bool IsRuleModifierChange(TabletRule rule);
};

}  // namespace brambleton
