#pragma once

#include <string>
#include <vector>

#include "engine/scene/ref.h"

namespace brambleton {

class Cursor;

/// What a pick cursor can hover and accept.
class IPickable {
public:
    virtual std::string Name() const = 0;
    virtual void PlayHoverSound() = 0;
    virtual std::vector<Ref<Cursor>>& IHoveredCursors() = 0;

protected:
    ~IPickable() = default;
};

}  // namespace brambleton
