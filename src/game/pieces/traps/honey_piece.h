#pragma once

#include "engine/system/pending.h"
#include "game/pieces/multipiece_part.h"

namespace brambleton {

/// A patch of honey, which holds characters back and glues pieces together.
class HoneyPiece : public MultipiecePart {
public:
    void triggerStickness(Object& /*character*/) { Pending(); }
    bool HasReverseAttachment() const {
        Pending();
        return false;
    }

    Ref<Placeable> lastReverseAttachment;
};

}  // namespace brambleton
