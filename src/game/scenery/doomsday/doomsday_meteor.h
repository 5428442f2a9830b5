#pragma once

#include <string>
#include <vector>

#include "engine/scene/objects/component.h"

namespace brambleton {

/// One falling rock of the meteor shower. It flies straight along its own up direction until it is below the level,
/// and each peer moves its own copy: the shower's generator gives every peer the same rocks.
class DoomsdayMeteor : public Component {
public:
    enum class MeteorSizes { ExtraSmall = 1, Small, Medium, Large, ExtraLarge };

    void Describe(Fields& fields) override;

    /// "Medium" for a size out of range.
    std::string GetMeteorSizeString() const;

    void StartMeteorSound();
    /// For the meteor's clips, when it comes into view.
    void OnScreenMeteorSound();

    float speed = 10;  ///< Units a second.
    float yMin = 0;    ///< Below this height it is gone.
    MeteorSizes size = MeteorSizes::Medium;

private:
    void OnStart() override;
    void OnStep() override;
    void OnDestroy() override;

    /// A drawing for each size from the smallest, of which only the rock's own is shown: the shower scales large
    /// rocks so far that one drawing for all would give them a heavy outline.
    std::vector<Ref<Object>> sizedArt;
};

}  // namespace brambleton
