#pragma once

namespace brambleton {

/// A low message shows in a corner, a high one in the centre.
enum class UserMsgPriority { lo, hi };

}  // namespace brambleton
