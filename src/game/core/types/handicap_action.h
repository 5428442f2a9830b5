/*
 * Names changes to a handicap; a zero-initialised value means `ADD`, not `NONE`.
 */
#pragma once

namespace brambleton {

enum class HandicapAction { ADD, REMOVE, RESET, NONE };

}  // namespace brambleton
