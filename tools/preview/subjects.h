#pragma once

#include "engine/render/picture.h"
#include "options.h"

namespace brambleton::preview {

/// One picture if the names stand for one thing, else a contact sheet. Throws for a name that stands for nothing.
Picture DrawSubjects(const Options& options);

}  // namespace brambleton::preview
