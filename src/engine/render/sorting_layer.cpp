/*
 * Turns layer names into signed distances from "Default" in the data file's list, and back again,
 * so that layers compare as plain integers.
 */
#include "engine/render/sorting_layer.h"

#include "engine/assets/content_node.h"
#include "engine/system/containers.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

constexpr std::string_view DefaultName = "Default";

std::vector<std::string> LoadNames() {
    const ContentNode root = ContentNode::Load("data/SortingLayers.xml");
    std::vector<std::string> names;
    for (const ContentNode& layer : root.children) names.emplace_back(layer.RequiredAttribute("name"));
    if (!Contains(names, DefaultName)) root.Fail("the layer \"Default\" is missing");
    return names;
}

// Read on first use and kept for the rest of the run, so the places that layers hold stay valid.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = LoadNames();
    return names;
}

}  // namespace

SortingLayer SortingLayer::Parse(std::string_view name) {
    if (!Exists(name)) throw ParseError(name, "a sorting layer");
    SortingLayer layer;
    // With the names Back, Default, Front, "Back" gives 0 - 1 = -1 and "Front" gives 2 - 1 = 1.
    layer.placesAfterDefault = IndexOf(Names(), name) - IndexOf(Names(), DefaultName);
    return layer;
}

bool SortingLayer::Exists(std::string_view name) {
    return Contains(Names(), name);
}

const std::string& SortingLayer::Name() const {
    return Names()[IndexOf(Names(), DefaultName) + placesAfterDefault];
}

}  // namespace brambleton
