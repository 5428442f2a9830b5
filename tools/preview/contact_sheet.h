#pragma once

#include <string>
#include <vector>

#include "engine/render/images/picture.h"

namespace brambleton::preview {

struct Cell {
    Picture picture;
    std::string caption;
    bool startsRow = false;
};

/// Lays the cells out in rows, each with its caption below it.
Picture ContactSheet(const std::vector<Cell>& cells);

}  // namespace brambleton::preview
