#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/containers.h"

namespace brambleton {

class ImageSource;
class PuppetRig;

/// An SVG file whose pictures are the parts of one figure, which a rig puts together in poses (see
/// docs/engine/puppets.md). It never changes once loaded.
class Puppet {
public:
    /// "animals/fox" is art/animals/fox.svg. Loads it on first use and keeps it for the run. Throws.
    static const Puppet& Named(std::string_view name);

    std::vector<std::string> PoseNames() const;

    /// Cheap: the parts are only put together when the image is rasterised. Throws for an unknown pose.
    std::shared_ptr<ImageSource> Strike(const std::string& poseName, std::string imageName) const;

    /// The SVG elements of a part; null if it has none of that name.
    const std::string* FindPart(std::string_view name) const;

private:
    explicit Puppet(std::string_view name);

    void Inherit(const Puppet& base, std::string_view recolorings);

    const PuppetRig* rig = nullptr;
    const Puppet* wearer = nullptr;
    std::string viewBox;
    StringMap<std::string> parts;
};

}  // namespace brambleton
