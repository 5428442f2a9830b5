#pragma once

#include <string>

namespace brambleton {

/// "1:23.46": whole minutes, then seconds with two decimals. It rounds to hundredths before it splits, so that
/// 59.996 s reads 1:00.00. Below 0 reads as 0.
std::string MinutesAndSeconds(double seconds);

}  // namespace brambleton
