#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/objects/object.h"

namespace brambleton {

/// Where a copy goes. All of it is in place before the copy's create hooks run.
struct Placement {
    Object* parent = nullptr;
    std::optional<Vec3> position;  ///< In the world. Without these two the copy has the original's local pose.
    std::optional<Quat> rotation;
    std::optional<bool> active;  ///< False puts the create hooks off, so that fields can be set first.
};

/// Copies a live object or part of a template, with all below it and under the same name. References among the
/// copied objects lead to the copies; others stay.
Ref<Object> Instantiate(const Object& original, const Placement& placement = {});

/// Copies the component's object, and answers with the component's own copy.
Component& InstantiateComponent(const Component& original, const Placement& placement);

template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const T& original, const Placement& placement = {}) {
    return static_cast<T*>(&InstantiateComponent(original, placement));
}

namespace Templates {

/// "pieces/saw" is templates/pieces/saw.xml, and "pieces/saw:Art/Blade" one of its children.
bool Exists(std::string_view name);

/// Loads it on first use and keeps it for the run; one that a template or scene being built is the first to ask for
/// is kept only until that build ends, as the build's copies are all that is needed of it. Throws if it is missing or
/// malformed.
Object& Get(std::string_view name);
TypeQuery::Match GetComponent(std::string_view name, TypeQuery& query);

/// Loads a template that is no file, under a name that `Get` then knows.
Object& Define(const std::string& name, std::string_view xml);

/// Makes a template, under a name that `Get` then knows, as a copy of `original` that the caller may go on to shape.
Object& Derive(const std::string& name, const Object& original);

}  // namespace Templates

/// A template by name, seen as its top object or as a component of that. It loads on first use, and can be read
/// without being instantiated. Never change it.
template <class T = Object>
class Template {
public:
    Template() = default;
    explicit Template(std::string name) : name(std::move(name)) {}

    static Template Parse(std::string_view text) {
        if (!text.empty() && !Templates::Exists(text)) throw std::runtime_error("no template " + std::string(text));
        return Template(std::string(text));
    }

    const std::string& Name() const { return name; }
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Template& other) const { return name == other.name; }

    /// Empty if it has no name.
    Ref<T> Get() const {
        if (loaded || name.empty()) return loaded;
        if constexpr (std::is_same_v<T, Object>) {
            return loaded = &Templates::Get(name);
        } else {
            return loaded = Templates::GetComponent(name, TypeQuery::Of<T>()).template As<T>();
        }
    }
    T& operator*() const { return *Get(); }
    T* operator->() const { return &*Get(); }

    Ref<T> Instantiate(const Placement& placement = {}) const { return brambleton::Instantiate(**this, placement); }

private:
    std::string name;
    mutable Ref<T> loaded;
};

}  // namespace brambleton
