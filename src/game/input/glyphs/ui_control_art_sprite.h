#pragma once

#include "engine/scene/objects/component.h"
#include "game/input/glyphs/ui_control_library.h"

namespace brambleton {

class Sprite;

/// Shows one picture of the `UIControlLibrary`. Every prompt of the game follows its player's own controller through
/// `MultiControllerButton`, so none shows the library's fixed pictures with this.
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
