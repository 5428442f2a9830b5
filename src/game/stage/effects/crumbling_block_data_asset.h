#pragma once

#include <string>
#include <vector>

#include "engine/render/images/image.h"

namespace brambleton {

class Fields;

/// One look of the crumbling block, at each stage of its decay.
struct CrumblingBlockDataAsset {
    std::string rootName;
    Image hold;
    Image broken1;
    Image broken2;
    std::vector<Image> Crumbling;

    void Describe(Fields& fields);
};

}  // namespace brambleton
