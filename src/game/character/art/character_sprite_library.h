#pragma once

#include "engine/render/images/image.h"

namespace brambleton {

struct AnimationGraph;

/// The art of one animal.
struct CharacterSpriteLibrary {
    /// Pale, to be tinted in the player's colour. The pointer's tip is the pivot.
    Image OKCursor, BadCursor, NotebookCursor;

    /// One unit square, with the pivot in the middle.
    Image Portrait, LiveOutline, DeadOutline;

    const AnimationGraph* CharacterSpriteOverride = nullptr;
    const AnimationGraph* SpectatorSpriteOverride = nullptr;
};

}  // namespace brambleton
