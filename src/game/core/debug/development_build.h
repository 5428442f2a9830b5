#pragma once

namespace brambleton {

/// True in the unoptimised builds that developers work in.
#ifdef __OPTIMIZE__
inline constexpr bool IsDevelopmentBuild = false;
#else
inline constexpr bool IsDevelopmentBuild = true;
#endif

}  // namespace brambleton
