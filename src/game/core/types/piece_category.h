/*
 * Sorts pieces by kind; a zero-initialised value means `PLATFORM`.
 */
#pragma once

namespace brambleton {

enum class PieceCategory { PLATFORM, TRAP, MOVINGPLATFORM, ATTACHMENT, BOMB, SPECIAL, ITEM };

}  // namespace brambleton
