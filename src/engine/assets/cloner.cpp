/*
 * Copies an object tree in two passes. CopyStructure creates the objects and components and notes
 * each original with its copy; CopyFields then copies the described fields, with the map at hand
 * to redirect references. The passes cannot be merged, since a field may refer to something later
 * in the tree that has no copy yet.
 */
#include "engine/assets/cloner.h"

#include "engine/scene/objects/component.h"

namespace brambleton {

TypeQuery::Match CloneMap::Remap(TypeQuery::Match original) const {
    // The binary search needs the pairs in order of serial, which CopyFields sees to before it
    // copies any field.
    auto pair = std::ranges::lower_bound(pairs, original.handle.serial, {}, &Pair::serial);
    if (!original.target || pair == pairs.end() || pair->serial != original.handle.serial) return original;
    // The two are of one class, so the base or interface that is referred to lies at the same offset in both.
    ptrdiff_t offset = static_cast<const char*>(original.target) - reinterpret_cast<const char*>(pair->original);
    return {reinterpret_cast<char*>(pair->copy) + offset, pair->copy->GetHandle()};
}

Object& Cloner::Clone(const Object& original, Object* parent, bool asTemplate) {
    // Each clone takes a fresh cloner, since the map and the component list are never cleared.
    Cloner cloner;
    // Built apart, since the parent may lie inside the original.
    Object& copy = cloner.CopyStructure(original, nullptr, asTemplate);
    cloner.CopyFields();
    copy.templateName = original.TemplateName();
    if (parent) {
        copy.Detach();
        copy.Attach(parent);
    }
    return copy;
}

Object& Cloner::CloneAsTemplate(const Object& original, const std::string& templateName) {
    Object& copy = Clone(original, nullptr, true);
    copy.templateName = templateName;
    return copy;
}

Object& Cloner::CopyStructure(const Object& original, Object* parent, bool asTemplate) {
    Object& copy = *new Object(original.name, parent, asTemplate);
    copy.tag = original.tag;
    copy.templateName = original.templateName;
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    copy.localPosition = original.localPosition;
    copy.localRotation = original.localRotation;
    copy.localScale = original.localScale;
    map.pairs.push_back({original.Serial(), &original, &copy});

    for (Component* component : original.components) {
        Component& twin = copy.Add(*component->type);
        twin.enabled = component->enabled;
        // Objects and components share one list, so a reference to either can be remapped.
        map.pairs.push_back({component->Serial(), component, &twin});
        components.emplace_back(component, &twin);
    }
    for (const Object* child : original.children) CopyStructure(*child, &copy, asTemplate);
    return copy;
}

void Cloner::CopyFields() {
    std::ranges::sort(map.pairs, {}, &CloneMap::Pair::serial);
    Fields from;
    Fields to;
    for (auto [original, twin] : components) {
        // Both lists are reused from one component to the next, so the last one's fields must go
        // first.
        from.Clear();
        to.Clear();
        original->Describe(from);
        twin->Describe(to);
        to.CopyFrom(from, &map);
    }
}

}  // namespace brambleton
