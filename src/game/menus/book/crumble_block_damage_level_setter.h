#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class PickableBlock;
class Sprite;

/// Shows a crumbling block in the book at the stage of damage that the player has chosen for it.
class CrumbleBlockDamageLevelSetter : public Component {
public:
    void Describe(Fields& fields) override;

    /// For an item made in code: which it is, and the picture to change.
    void ShowFor(PickableBlock& item, Sprite& sprite);

    int forcedDamageLevel = 0;  ///< Anything but 0 to 2 leaves the picture alone.

private:
    void OnLateUpdate() override;

    Ref<PickableBlock> pickableBlock;
    Ref<Sprite> spriteRenderer;
};

}  // namespace brambleton
