#pragma once

#include "game/pieces/items/bomb.h"

namespace brambleton {

/// A bomb that paints instead: what lies in its reach and takes a colour gets the can's, and nothing goes.
class Spraypaint : public Bomb {
public:
    void EnablePlacement(bool showGuides) override;
    using Bomb::Place;
    void Place(int playerNumber) override;
    void SetColor(Color newColor) override;
    void onExplode() override;

private:
    std::vector<Ref<Sprite>> PaintSprites() const;
};

}  // namespace brambleton
