#pragma once

#include <filesystem>

#include "engine/render/images/picture.h"
#include "options.h"

namespace brambleton::preview {

/// The tests' own scenes and templates, which can be named one by one. A folder that the game has lists only the
/// game's: some of the tests' use components that only the test program has.
std::filesystem::path TestAssets();

/// One picture if the names stand for one thing, else a contact sheet. Throws for a name that stands for nothing.
Picture DrawSubjects(const Options& options);

}  // namespace brambleton::preview
