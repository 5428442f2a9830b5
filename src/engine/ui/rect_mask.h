#pragma once

#include "engine/ui/ui_rect.h"

namespace brambleton {

/// While enabled, cuts the graphics on and below its object, and their hits, to its rectangle. Masks nest. The cut is
/// upright in the world. Sprites are not affected: give them `WorldRect` as their clip.
class RectMask : public Component {
public:
    static constexpr int HookPriority = -1100;

    UiRect& GetRect() const { return UiRect::Of(GetObject()); }
    Rect WorldRect() const { return GetRect().WorldRect(); }

private:
    void OnCreate() override;
};

}  // namespace brambleton
