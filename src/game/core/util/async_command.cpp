/*
 * Polls a condition once a frame. Its parameters are taken by value, so the coroutine keeps them
 * while suspended.
 */
#include "game/core/util/async_command.h"

namespace brambleton::AsyncCommand {

Routine WaitForCondition(ConditionCheckDelegate condition, std::function<void()> onConditionMet) {
    while (!condition()) co_await NextFrame();
    if (onConditionMet) onConditionMet();
}

}  // namespace brambleton::AsyncCommand
