#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/field_types.h"

namespace brambleton {

/// A value for some field, parsed ahead of time.
using FieldValue = std::shared_ptr<const void>;

/// One described field of one component or record. It is good for as long as its owner is.
struct Field {
    std::string_view name;
    void* address;
    const FieldType* type;
    bool required = false;
    void (*append)(void* list, const FieldSource& item) = nullptr;

    /// Empty unless the value can be blended.
    std::span<float> Floats() const { return {static_cast<float*>(address), static_cast<size_t>(type->floatCount)}; }

    /// The value fits any field of the same `type`. Throws for bad text.
    FieldValue Parse(std::string_view text) const;
    FieldValue Read() const;
    void Assign(const FieldValue& value) const { type->copy(address, value.get(), nullptr); }
};

/// What a clip or a button has to offer to the operation that it calls.
struct OperationArguments {
    std::string_view text;        ///< Parsed for a parameter that is a number, bool, enumeration or text.
    Object* object = nullptr;     ///< The object that the text names, if it names one.
    Component* sender = nullptr;  ///< Who caused the call.

    /// For a parameter that is a component: one on `object`, else the sender, else nothing.
    TypeQuery::Match FindComponent(TypeQuery& query) const;

    template <class Parameter>
    decltype(auto) Get() const;
};

struct DescribedOperation {
    std::string_view name;
    void (*call)(Component& target, const OperationArguments& arguments);
};

/// Collects what `Describe` lists. Names must be literals, or otherwise outlive the list.
///
/// A field is written as an attribute or as a child element of the same name. A list is comma-separated in an
/// attribute, or has one child element per item; a record has its own fields as attributes and children.
class Fields {
public:
    Fields() = default;

    /// The fields of a component or record.
    template <class Owner>
    static Fields Of(Owner& owner) {
        Fields fields;
        owner.Describe(fields);
        return fields;
    }

    template <class T>
    void Optional(std::string_view name, T& value) {
        Add(name, &value, FieldType::Of<T>(), false);
    }

    /// Loading fails if a reference, asset, text or list is left empty.
    template <class T>
    void Required(std::string_view name, T& value) {
        Add(name, &value, FieldType::Of<T>(), true);
    }

    /// A list whose items stand directly in the owner's element, each called `name`.
    template <class T>
    void Repeated(std::string_view name, std::vector<T>& list) {
        Add(name, &list, FieldType::Of<std::vector<T>>(), false);
        fields.back().append = [](void* items, const FieldSource& item) {
            FieldTraits<std::vector<T>>::Append(*static_cast<std::vector<T>*>(items), item);
        };
    }

    /// Lets clips and buttons call a member function: `fields.Operation<&Door::Open>("Open")`.
    template <auto Method>
    void Operation(std::string_view name) {
        operations.push_back(
            {name, [](Component& target, const OperationArguments& arguments) { Invoke(Method, target, arguments); }});
    }

    /// "a.b" reaches into a record.
    std::optional<Field> Find(std::string_view name) const;
    const DescribedOperation* FindOperation(std::string_view name) const;
    std::span<const Field> All() const { return fields; }

    /// Sets fields from the element's attributes and children; anything unknown and not `ignored` is a `ContentError`.
    void Load(const ContentNode& element, Object* object = nullptr,
              std::initializer_list<std::string_view> ignored = {}) const;

    /// Throws if a required field is empty.
    void CheckRequired() const;

    /// Copies field by field from a list of the same class.
    void CopyFrom(const Fields& original, const CloneMap* clones) const;

    void Clear();

private:
    void Add(std::string_view name, void* address, const FieldType& type, bool required);
    Field Require(std::string_view name) const;

    template <class Class, class Result, class... Parameters, class Target>
    static void Invoke(Result (Class::*method)(Parameters...), Target& target, const OperationArguments& arguments) {
        (static_cast<Class&>(target).*method)(arguments.template Get<Parameters>()...);
    }

    template <class Class, class Result, class... Parameters, class Target>
    static void Invoke(Result (Class::*method)(Parameters...) const, Target& target,
                       const OperationArguments& arguments) {
        (static_cast<Class&>(target).*method)(arguments.template Get<Parameters>()...);
    }

    std::vector<Field> fields;
    std::vector<DescribedOperation> operations;
};

template <class Parameter>
decltype(auto) OperationArguments::Get() const {
    using Value = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<Parameter>>>;
    if constexpr (std::is_base_of_v<Tracked, Value>) {
        Ref<Value> found;
        if constexpr (std::is_same_v<Value, Object>) {
            found = object;
        } else {
            found = FindComponent(TypeQuery::Of<Value>()).template As<Value>();
        }
        if constexpr (std::is_pointer_v<Parameter>) {
            return found.Get();
        } else {
            return *found;
        }
    } else if constexpr (std::is_same_v<Value, std::string_view>) {
        return std::string_view(text);
    } else {
        Value value{};
        FieldTraits<Value>::Load(value, {text});
        return value;
    }
}

}  // namespace brambleton
