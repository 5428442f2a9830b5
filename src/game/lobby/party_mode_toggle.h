#pragma once

#include "engine/scene/component.h"
#include "engine/system/color.h"
#include "engine/system/pending.h"

namespace brambleton {

struct PartyModeColor {
    Color currentColor;
};

/// Recolours the treehouse for each game mode.
class PartyModeToggle : public Component {
public:
    void Describe(Fields&) override { Pending(); }

    std::vector<PartyModeColor> cs;
};

}  // namespace brambleton
