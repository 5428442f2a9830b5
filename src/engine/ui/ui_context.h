#pragma once

#include <optional>

#include "engine/system/math/geometry.h"

namespace brambleton {

class Object;

/// What the groups, masks and canvases around a graphic make of it.
struct UiContext {
    float alpha = 1;
    std::optional<Rect> clip;  ///< In the world, as drawn.
    bool hittable = true;

    /// On an object, counting its own components and those of all its ancestors.
    static UiContext At(const Object* object);

    /// On a child of the object that this one is for.
    UiContext Entering(const Object& child) const;

    void ClipTo(const Rect& worldRect) { clip = clip ? clip->Intersection(worldRect) : worldRect; }
    bool IsVisible() const { return alpha > 0 && (!clip || (clip->Width() > 0 && clip->Height() > 0)); }
};

}  // namespace brambleton
