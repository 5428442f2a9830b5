#pragma once

namespace brambleton {

/// Marks the body of an operation that is declared, and called, but belongs to work still to come.
inline void Pending() {}

}  // namespace brambleton
