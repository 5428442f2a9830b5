/*
 * Keeps the registry of component classes, where each type gets an index and a name as it is
 * constructed. `TypeQuery` uses that index to remember, for each class, how far the wanted type
 * lies from the start of the component, so that the dynamic cast runs once per class and not per
 * component.
 */
#include "engine/scene/objects/component_type.h"

#include <limits>

#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

// Markers at the ends of the range, as 0 is a valid offset.
constexpr ptrdiff_t Untested = std::numeric_limits<ptrdiff_t>::min();
constexpr ptrdiff_t NoMatch = std::numeric_limits<ptrdiff_t>::max();

struct Registry {
    std::vector<ComponentType*> types;
    StringMap<ComponentType*> byName;
};

Registry& GetRegistry() {
    // Built on first use, because `REGISTER_COMPONENT` runs during static initialization, whose
    // order across source files is not fixed.
    static Registry& registry = *new Registry;
    return registry;
}

}  // namespace

ComponentType::ComponentType(const std::type_info& type, Factory factory, int priority, uint32_t hooks)
    : name(TypeName(type)), factory(factory), priority(priority), hooks(hooks), index(All().size()) {
    // `index` was read before this push, so it is the type's position in `All()`.
    GetRegistry().types.push_back(this);
    // Content could not tell two classes of one name apart, so it gets neither.
    if (auto [entry, isNew] = GetRegistry().byName.emplace(name, this); !isNew) entry->second = nullptr;
}

bool ComponentType::HearsTouches() const {
    constexpr Hook touchHooks[] = {Hook::TriggerEnter,   Hook::TriggerStay,   Hook::TriggerExit,
                                   Hook::CollisionEnter, Hook::CollisionStay, Hook::CollisionExit};
    return std::ranges::any_of(touchHooks, [&](Hook hook) { return Overrides(hook); });
}

// Also null for a name that several classes share.
ComponentType* ComponentType::Named(std::string_view name) {
    auto found = GetRegistry().byName.find(name);
    return found == GetRegistry().byName.end() ? nullptr : found->second;
}

const std::vector<ComponentType*>& ComponentType::All() {
    return GetRegistry().types;
}

void ComponentType::AddInstance(Component& component) {
    // Destroyed instances are swept out only when the vector is full. If 5 of 8 remain, room is
    // made for 10, so sweeps stay rare.
    if (instances.size() == instances.capacity()) {
        std::erase_if(instances, [](const Ref<Component>& instance) { return !instance; });
        instances.reserve(2 * instances.size());
    }
    instances.emplace_back(&component);
}

TypeQuery::Match TypeQuery::Test(Component& component) {
    size_t index = component.Type().index;
    // Types registered after this resize have higher indices and make it grow again.
    if (index >= offsets.size()) offsets.resize(ComponentType::All().size(), Untested);

    auto* address = reinterpret_cast<char*>(&component);
    ptrdiff_t& offset = offsets[index];
    if (offset == Untested) {
        void* target = caster(&component);
        // Holds for every instance of the class, since `Type()` names the concrete one. A base 16
        // bytes into the component gives 16.
        offset = target ? static_cast<char*>(target) - address : NoMatch;
    }
    return offset == NoMatch ? Match() : Match{address + offset, component.GetHandle()};
}

}  // namespace brambleton
