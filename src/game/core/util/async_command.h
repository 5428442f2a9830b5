#pragma once

#include <functional>

#include "engine/scene/routines/routine.h"

namespace brambleton::AsyncCommand {

using ConditionCheckDelegate = std::function<bool()>;

/// Asks at once and then every frame, for as long as it takes.
Routine WaitForCondition(ConditionCheckDelegate condition, std::function<void()> onConditionMet = {});

}  // namespace brambleton::AsyncCommand
