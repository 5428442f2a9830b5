#pragma once

#include "engine/scene/component.h"
#include "game/input/glyphs/ui_control_library.h"

namespace brambleton {

class Sprite;

/// Shows one picture of the `UIControlLibrary`.
class UIControlArtSprite : public Component {
public:
    void Describe(Fields& fields) override;

    void UpdateSprite();
    void Enable();
    void Disable();

private:
    UIControlLibrary::buttonTypes buttontype{};
    Ref<Sprite> targetSprite;
};

}  // namespace brambleton
