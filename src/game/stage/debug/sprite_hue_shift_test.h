#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Sprite;

/// Spreads half the colour wheel over a row of sprites, to show what a hue shift does to some art. An artist drops
/// it into a scene by hand; the game's own scenes never carry it.
class SpriteHueShiftTest : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    std::vector<Ref<Sprite>> sprites;
};

}  // namespace brambleton
