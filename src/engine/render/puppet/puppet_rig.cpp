/*
 * Reads a rig from XML and works out, for each pose, which parts are drawn, in what order and
 * under which SVG transform. Reading collects joints, layers and the settings of poses in document
 * order, each element relying on those before it; the poses are built from the settings at the
 * end. An extending rig starts from copies of its base's collections, so it leaves the base as it
 * was.
 */
#include "engine/render/puppet/puppet_rig.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/content_node.h"
#include "engine/render/art/svg_file.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

constexpr std::string_view PoseOptions[] = {"name", "like", "viewBox", "units", "only", "alone"};

// Fills both coordinates through one span, which relies on x and y lying side by side.
Vec2 ParsePoint(std::string_view text) {
    Vec2 point;
    ParseFloats(text, {&point.x, 2}, 2);
    return point;
}

}  // namespace

const PuppetRig& PuppetRig::Named(std::string_view name) {
    static StringMap<PuppetRig> rigs;
    auto found = rigs.find(name);
    if (found == rigs.end()) {
        found = rigs.emplace(name, PuppetRig(ContentNode::Load(fmt::format("art/{}.xml", name)))).first;
    }
    return found->second;
}

PuppetRig::PuppetRig(const ContentNode& root) {
    if (const auto base = root.Attribute("extends")) {
        const PuppetRig& model = Named(*base);
        joints = model.joints;
        layers = model.layers;
        defaults = model.defaults;
        written = model.written;
    }
    // These defaults are the start of each pose read below without `like`. Poses taken from the
    // base already hold their full settings, so a default changed here does not reach them.
    for (const auto& [name, value] : root.attributes) {
        if (name != "extends") defaults[name] = value;
    }

    for (const ContentNode& element : root.children) {
        element.Blame(element.name, [&] {
            if (element.name == "joint") return ReadJoint(element);
            if (element.name == "layer") return ReadLayer(element);
            if (element.name == "pose") return ReadPose(element);
            element.Fail("a rig has joints, layers and poses");
        });
    }
    // Built last, so that a pose taken from the rig that this one extends also shows the layers added here.
    for (const auto& [name, settings] : written) poses[name] = BuildPose(settings);
}

void PuppetRig::ReadPose(const ContentNode& element) {
    const auto model = element.Attribute("like");
    // The settings are copied before `written` is changed, so a pose may be like the one of its
    // own name in the extended rig and then replace it.
    const Settings* inherited = model ? written.find(std::string(*model)) : &defaults;
    if (!inherited) element.Fail(fmt::format("no pose \"{}\" comes before this one", *model));
    Settings settings = *inherited;
    for (const auto& [name, value] : element.attributes) {
        // A joint must be declared before a pose can set it. Names among the defaults are allowed
        // as well, since they can fill placeholders in the names of parts.
        const bool known = joints.contains(name) || defaults.contains(name) || Contains(PoseOptions, name);
        if (!known) element.Fail(fmt::format("\"{}\" is neither a joint nor a setting of the rig", name));
        settings[name] = value;
    }
    BuildPose(settings);  // Only to blame a bad value on this line; every pose is built once all is read.
    written[std::string(element.RequiredAttribute("name"))] = std::move(settings);
}

void PuppetRig::ReadJoint(const ContentNode& element) {
    const std::string name(element.RequiredAttribute("name"));
    const std::string parent(element.Attribute("parent").value_or(""));
    if (joints.contains(name)) element.Fail("there is a joint of this name already");
    // Parents coming first, together with the ban on declaring a joint twice, rules out cycles.
    // The recursion in `TransformOf` and `HangsFrom` relies on that to end.
    if (!parent.empty() && !joints.contains(parent)) element.Fail("a joint's parent must come before it");
    joints[name] = {parent, ParsePoint(element.RequiredAttribute("at")),
                    ParsePoint(element.Attribute("offset").value_or("0 0"))};
}

void PuppetRig::ReadLayer(const ContentNode& element) {
    Layer layer{std::string(element.RequiredAttribute("part")), std::string(element.RequiredAttribute("joint"))};
    if (!joints.contains(layer.joint)) element.Fail("no such joint comes before this layer");
    // Without `under` the layer goes in front of all so far. With layers body and head, one under
    // head lands between them.
    auto place = layers.end();
    if (const auto above = element.Attribute("under")) {
        place = std::ranges::find(layers, *above, &Layer::part);
        if (place == layers.end()) element.Fail(fmt::format("no layer of the part \"{}\" to go under", *above));
    }
    layers.insert(place, std::move(layer));
}

PuppetRig::Pose PuppetRig::BuildPose(const Settings& settings) const {
    auto read = [&](const char* name, std::string_view fallback) {
        const std::string* value = settings.find(name);
        return value ? std::string_view(*value) : fallback;
    };
    Pose pose{.viewBox = ParseViewBox(read("viewBox", "")),
              .units = ParseNumber<float>(read("units", "100")),
              .alone = ParseBool(read("alone", "false"))};

    // `only` lists joints, and each brings everything that hangs from it: "head" also shows a
    // layer on an ear joint whose parent is head. An empty list shows all layers.
    const std::vector<std::string_view> shown = SplitWords(read("only", ""));
    for (const Layer& layer : layers) {
        auto carriesLayer = [&](std::string_view joint) { return HangsFrom(layer.joint, joint); };
        if (!shown.empty() && std::ranges::none_of(shown, carriesLayer)) continue;
        std::string part = layer.part;
        // Fills placeholders: a part "eyes-{eyes}" with the setting eyes="shut" becomes
        // "eyes-shut". The settings are applied in turn, so a later one can also fill braces that
        // an earlier value brought in.
        for (const auto& [name, value] : settings) part = ReplaceAll(std::move(part), "{" + name + "}", value);
        pose.placings.push_back({std::move(part), TransformOf(layer.joint, settings)});
    }
    return pose;
}

// SVG applies the rightmost transform first: the joint's point goes to the origin, is scaled and
// turned there, then put in place. The parent's transform stands leftmost and so carries the child
// along. With a joint at (50, 80) turned by 90, the point (50, 60) becomes (0, -20), then (20, 0),
// then (70, 80).
std::string PuppetRig::TransformOf(const std::string& jointName, const Settings& settings) const {
    const Joint* joint = joints.find(jointName);
    if (!joint) return "";

    // Angle, move x, move y, scale x and scale y, neutral at first, so a joint that the pose does
    // not mention stays at rest.
    float numbers[] = {0, 0, 0, 1, 1};
    if (const std::string* text = settings.find(jointName)) ParseFloats(*text, numbers, 1);
    const auto [angle, moveX, moveY, scaleX, scaleY] = numbers;
    const Vec2 place = joint->at + joint->offset + Vec2(moveX, moveY);
    return fmt::format("{} translate({:.2f} {:.2f}) rotate({:.2f}) scale({:.3f} {:.3f}) translate({:.2f} {:.2f})",
                       TransformOf(joint->parent, settings), place.x, place.y, angle, scaleX, scaleY, -joint->at.x,
                       -joint->at.y);
}

// A joint hangs from itself too. The empty parent of a root is no joint, which ends the search.
bool PuppetRig::HangsFrom(const std::string& jointName, std::string_view ancestor) const {
    const Joint* joint = joints.find(jointName);
    return joint && (jointName == ancestor || HangsFrom(joint->parent, ancestor));
}

}  // namespace brambleton
