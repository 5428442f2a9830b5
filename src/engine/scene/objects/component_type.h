#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/objects/ref.h"

namespace brambleton {

class Component;

/// The hooks for which the engine keeps track of who overrides them.
enum class Hook {
    Step,
    Update,
    LateUpdate,
    Focus,
    BecameVisible,
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit,
    PoseChanged,
};

/// What the engine knows about one class of component.
class ComponentType {
public:
    using Factory = Component* (*)();

    ComponentType(const std::type_info& type, Factory factory, int priority, uint32_t hooks);

    /// Defined in component.h.
    template <class T>
    static ComponentType& Of();

    /// Null unless the class was registered.
    static ComponentType* Named(std::string_view name);
    static const std::vector<ComponentType*>& All();

    const std::string& Name() const { return name; }
    int Priority() const { return priority; }
    bool Overrides(Hook hook) const { return (hooks >> static_cast<int>(hook) & 1) != 0; }
    /// Whether it overrides any of the hooks of triggers and collisions.
    bool HearsTouches() const;

private:
    friend class Object;
    friend class Scene;
    friend class TypeQuery;

    void AddInstance(Component& component);

    std::string name;
    Factory factory;
    int priority;
    uint32_t hooks;
    size_t index;
    std::vector<Ref<Component>> instances;  ///< May hold destroyed ones.
};

/// Tells whether a component is of some class or interface, at the price of a table look-up.
class TypeQuery {
public:
    /// A component seen as the class that was asked for.
    struct Match {
        void* target = nullptr;
        Handle handle;

        template <class T>
        Ref<T> As() const {
            return {static_cast<T*>(target), handle};
        }
    };

    template <class T>
    static TypeQuery& Of() {
        static TypeQuery& query = *new TypeQuery(typeid(T), [](auto* c) -> void* { return dynamic_cast<T*>(c); });
        return query;
    }

    template <class T>
    static std::vector<Ref<T>> Cast(const std::vector<Match>& matches) {
        std::vector<Ref<T>> refs;
        refs.reserve(matches.size());
        for (const Match& match : matches) refs.push_back(match.As<T>());
        return refs;
    }

    Match Test(Component& component);
    const std::type_info& Wanted() const { return wanted; }

private:
    using Caster = void* (*)(Component*);

    TypeQuery(const std::type_info& wanted, Caster caster) : wanted(wanted), caster(caster) {}

    const std::type_info& wanted;
    Caster caster;
    std::vector<ptrdiff_t> offsets;  ///< By the index of the component's type.
};

}  // namespace brambleton
