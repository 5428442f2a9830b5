#pragma once

#include <string_view>

#include "engine/scene/signal.h"
#include "game/pieces/placeable.h"

namespace brambleton {

/// A piece that is only there to be looked at, drawn on a depth layer of its own. It is part of the level's set:
/// bombs pass it by, and other pieces may be put over it.
class DecorativeItemBlock : public Placeable {
public:
    enum class DecorativeLayer { FOREGROUND, MIDGROUND, BACKGROUND, FAR_BACKGROUND };
    enum class DecorationType { NATURE, CONSTRUCTION, MOUNTAINS, MISCELLANEOUS, DEATH_PIT };

    void Describe(Fields& fields) override;

    void Tint() override;
    void EnablePlaced() override;

    static std::string_view GetLayerName(DecorativeLayer layer);
    void ApplySortingLayer();

    /// Lifts it over everything while it is looked at, and puts it back.
    void BringToFrontTemporarily();
    void RestoreOriginalOrder();

    /// Raised each time it is placed.
    Signal<> OnPlaced;

    DecorativeLayer Layer = DecorativeLayer::MIDGROUND;
    DecorationType Type = DecorationType::MISCELLANEOUS;  ///< For the designers; the game does not read it.

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void AddAttachableTag();
    void PaintEachArtSprite(Color lift);

    int temporaryHoverSortOrder = 0;
    int savedSortOrder = 0;
};

}  // namespace brambleton
