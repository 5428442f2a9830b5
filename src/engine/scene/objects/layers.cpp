/*
 * Translates between layer names and indices by a table read from the "Layers" data, and builds
 * masks from names. An unknown name throws.
 */
#include "engine/scene/objects/layers.h"

#include "engine/assets/data_asset.h"
#include "engine/system/containers.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

struct Layer {
    int index = 0;
    std::string name;

    void Describe(Fields& fields) {
        fields.Optional("index", index);
        fields.Required("name", name);
    }
};

struct LayerTable {
    std::vector<Layer> layers;

    void Describe(Fields& fields) { fields.Repeated("layer", layers); }
};

const std::array<std::string, Layers::Total>& Names() {
    // Loaded at the first call. If loading throws, the next call tries again.
    static const auto names = [] {
        std::array<std::string, Layers::Total> byIndex;
        // `at` throws for an index outside the table. When two layers share an index, the later
        // name wins.
        for (const Layer& layer : LoadData<LayerTable>("Layers").layers) byIndex.at(layer.index) = layer.name;
        return byIndex;
    }();
    return names;
}

}  // namespace

int Layers::Index(std::string_view name) {
    // Indices without a layer have empty names, which an empty `name` would match.
    int index = name.empty() ? -1 : IndexOf(Names(), name);
    if (index < 0) throw ParseError(name, "a layer");
    return index;
}

std::string_view Layers::Name(int layer) {
    return Names().at(layer);
}

LayerMask LayerMask::Parse(std::string_view text) {
    LayerMask mask;
    // Applied from left to right: "All|!Water" is everything but Water, while "!Water|All" is
    // everything.
    for (std::string_view name : SplitList(text, '|')) {
        if (name == "All") {
            mask = All;
        } else if (name.starts_with('!')) {
            mask = mask & ~Of(Layers::Index(name.substr(1)));
        } else if (name != "None") {
            mask = mask | Of(Layers::Index(name));
        }
    }
    return mask;
}

// Takes plain layer names only: "All", "None" and "!" have no special meaning here.
LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) mask = mask | Of(Layers::Index(name));
    return mask;
}

}  // namespace brambleton
