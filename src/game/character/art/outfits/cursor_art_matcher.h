#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

/// Dresses the animal on a player's cursor as their character is dressed.
class CursorArtMatcher : public Component {
public:
    void Enable(bool /*show*/) { Pending(); }
    void Disable() { Enable(false); }
    void SetArtAlpha(float /*alpha*/) { Pending(); }
};

}  // namespace brambleton
