#pragma once

#include "engine/scene/ref.h"

namespace brambleton {

class BoxCollider;

/// A player's cursor, as the level sees it: the camera keeps its box in frame, and the pieces tell it from a
/// character.
class IPlayerCursor {
public:
    /// 1 to 4, or 0 while it is nobody's.
    virtual int NetworkNumber() const = 0;
    virtual bool HasAuthority() const = 0;

    /// What the game camera keeps in frame.
    virtual Ref<BoxCollider> FramedBox() const = 0;
    /// 1 to 2: how much wider the player wants the camera's frame.
    virtual float ExtraZoom() const = 0;

protected:
    ~IPlayerCursor() = default;
};

}  // namespace brambleton
