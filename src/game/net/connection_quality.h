/*
 * Grades a connection in four steps, from POOR up to GREAT.
 */
#pragma once

namespace brambleton {

enum class ConnectionQuality { POOR, SLOW, GOOD, GREAT };

}  // namespace brambleton
