#pragma once

#include <cstdint>
#include <string>

namespace brambleton {

/// Names, activity and places of every object, kept ones too, in the scene's own order. Given `lines`, it also tells
/// each object there, one a line and indented by depth, with the place's exact bits, so that two digests that differ
/// can be laid side by side.
uint64_t SceneDigest(std::string* lines = nullptr);

}  // namespace brambleton
