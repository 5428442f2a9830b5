#pragma once

#include <memory>

#include "engine/render/art/image_source.h"
#include "engine/render/puppet/puppet_rig.h"

namespace brambleton {

class Puppet;

/// The image of one puppet in one pose.
class PosedPuppet : public ImageSource {
public:
    /// With a wearer, whatever of it lies in front of the puppet's parts is cut out of them.
    static std::shared_ptr<ImageSource> InPlace(const Puppet& puppet, const PuppetRig::Pose& pose,
                                                const Puppet* wearer);

    /// What lies in `viewBox`, centred and one unit along its longer side.
    static std::shared_ptr<ImageSource> Alone(const Puppet& puppet, const PuppetRig::Pose& pose, const Rect& viewBox);

    Picture Rasterize(IVec2 size) const override;

private:
    /// Neighbouring parts that can be rasterised in one go.
    struct Pass {
        std::string markup;
        bool cuts;
    };

    PosedPuppet(const Puppet& puppet, const PuppetRig::Pose& pose, const Rect& viewBox, Vec2 pivot, float units);

    std::vector<Pass> Passes() const;

    const Puppet& puppet;
    const PuppetRig::Pose& pose;
    const Puppet* wearer = nullptr;
    Rect viewBox;
};

}  // namespace brambleton
