#pragma once

namespace brambleton {

/// How many tracked things (objects, components and the plain classes that derive from `Tracked`) are alive now; a
/// leak shows as a count that grows while the same thing is done over and over.
int LiveTrackedCount();

}  // namespace brambleton
