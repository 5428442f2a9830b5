#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/system/containers.h"
#include "engine/system/math/geometry.h"

namespace brambleton {

struct ContentNode;

/// A skeleton and its poses, which many puppets share (see docs/engine/puppets.md).
class PuppetRig {
public:
    /// Where one part goes.
    struct Placing {
        std::string part;
        std::string transform;  ///< As SVG writes it.
    };

    struct Pose {
        std::vector<Placing> placings;  ///< From back to front.
        Rect viewBox;                   ///< In SVG units. The origin is the image's pivot.
        float units = 100;
        bool alone = false;
    };

    /// "animals/rig" is art/animals/rig.xml. Loads it on first use and keeps it for the run. Throws `ContentError`.
    /// A rig that `extends` another starts from its joints, layers and poses, and a pose of the same name replaces one.
    static const PuppetRig& Named(std::string_view name);

    const OrderedMap<std::string, Pose>& Poses() const { return poses; }

private:
    struct Joint {
        std::string parent;
        Vec2 at;
        Vec2 offset;
    };

    struct Layer {
        std::string part;
        std::string joint;
    };

    using Settings = OrderedMap<std::string, std::string>;

    explicit PuppetRig(const ContentNode& root);

    void ReadJoint(const ContentNode& element);
    void ReadLayer(const ContentNode& element);
    void ReadPose(const ContentNode& element);
    Pose BuildPose(const Settings& settings) const;
    std::string TransformOf(const std::string& jointName, const Settings& settings) const;
    bool HangsFrom(const std::string& jointName, std::string_view ancestor) const;

    OrderedMap<std::string, Joint> joints;
    std::vector<Layer> layers;
    Settings defaults;
    OrderedMap<std::string, Settings> written;  ///< Each pose as its rig spells it out, for rigs that extend this one.
    OrderedMap<std::string, Pose> poses;
};

}  // namespace brambleton
