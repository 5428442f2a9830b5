/*
 * Lists the phases of a game, with `NONE` as zero.
 */
#pragma once

namespace brambleton {

enum class GamePhase { NONE, START, PLAY, PLACE, SUDDENDEATH, END, WAIT };

}  // namespace brambleton
