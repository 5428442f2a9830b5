/*
 * Loads the parts of a figure from an SVG file and strikes images of it in the poses of its rig.
 * Loading one puppet may load others through `Named`: the one it extends and the body that wears
 * it. What is read later overrides what came earlier, so the constructor's order decides which rig
 * and which parts win.
 */
#include "engine/render/puppet/puppet.h"

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/render/art/svg_file.h"
#include "engine/render/puppet/posed_puppet.h"
#include "engine/system/scope_exit.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

constexpr std::string_view AdditionSuffix = "-more";

}  // namespace

const Puppet& Puppet::Named(std::string_view name) {
    static StringMap<Puppet> puppets;
    if (const auto found = puppets.find(name); found != puppets.end()) return found->second;

    // The names whose loading is under way, outermost first. If a extends b and b extends a, the
    // second request for a finds it here and throws instead of recursing without end. The scope
    // exit takes the name off after a failure too.
    static std::vector<std::string> loading;
    if (Contains(loading, name)) throw std::runtime_error(fmt::format("art/{}.svg extends or wears itself", name));
    loading.emplace_back(name);
    const ScopeExit done([] { loading.pop_back(); });
    return puppets.emplace(name, Puppet(name)).first->second;
}

Puppet::Puppet(std::string_view name) {
    const std::string path = fmt::format("art/{}.svg", name);
    const SvgFile file(path, Assets::Read(path));
    viewBox = file.RootAttribute("viewBox");

    if (const std::string base = file.RootAttribute("extends"); !base.empty()) {
        Inherit(Named(base), file.RootAttribute("recolor"));
    }
    if (const std::string body = file.RootAttribute("wornBy"); !body.empty()) {
        wearer = &Named(body);
        rig = wearer->rig;
    }
    // The file's own rig wins over the wearer's, which wins over that of the extended puppet.
    if (const std::string ownRig = file.RootAttribute("rig"); !ownRig.empty()) rig = &PuppetRig::Named(ownRig);
    if (!rig) throw std::runtime_error(path + " is no puppet: it has none of rig, extends and wornBy");

    for (const std::string& id : file.PictureIds()) {
        if (id.ends_with(AdditionSuffix)) {
            // Adds to what the part holds so far, inherited markup included: "head-more" appends
            // to "head", while a plain "head" replaces it.
            parts[id.substr(0, id.size() - AdditionSuffix.size())] += file.MarkupOf(id);
        } else {
            parts[id] = file.MarkupOf(id);
        }
    }
}

// Recolouring is plain text replacement in the inherited markup, done before this file's own parts
// are read, so those keep their colours. Each change works on the result of the one before: a=b
// followed by b=a does not swap two colours but turns both into a.
void Puppet::Inherit(const Puppet& base, std::string_view recolorings) {
    rig = base.rig;
    parts = base.parts;
    for (std::string_view recoloring : SplitWords(recolorings)) {
        const std::vector<std::string_view> colors = Split(recoloring, '=');
        if (colors.size() != 2) throw ParseError(recoloring, "a change of colour such as #f07f2e=#9aa0b4");
        for (auto& [id, markup] : parts) markup = ReplaceAll(std::move(markup), colors[0], colors[1]);
    }
}

std::vector<std::string> Puppet::PoseNames() const {
    std::vector<std::string> names;
    for (const auto& [name, pose] : rig->Poses()) names.push_back(name);
    return names;
}

const std::string* Puppet::FindPart(std::string_view name) const {
    const auto found = parts.find(name);
    return found == parts.end() ? nullptr : &found->second;
}

std::shared_ptr<ImageSource> Puppet::Strike(const std::string& poseName, std::string imageName) const {
    const PuppetRig::Pose* pose = rig->Poses().find(poseName);
    if (!pose) throw std::runtime_error(fmt::format("{}: the rig has no such pose", imageName));

    // A pose that stands alone is framed by the puppet's own view box and ignores the wearer; any
    // other uses the pose's box.
    auto source = pose->alone ? PosedPuppet::Alone(*this, *pose, ParseViewBox(viewBox))
                              : PosedPuppet::InPlace(*this, *pose, wearer);
    source->name = std::move(imageName);
    return source;
}

}  // namespace brambleton
