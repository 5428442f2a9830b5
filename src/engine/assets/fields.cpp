/*
 * Implements the list of described fields through which content is loaded, checked and copied
 * without knowing the types at compile time. Each Field pairs an address with a FieldType, whose
 * function pointers do the typed work. Load finds the field for every attribute and child element
 * by name, and dotted names are resolved by describing the inner record on the spot.
 */
#include "engine/assets/fields.h"

#include <fmt/format.h>

#include "engine/assets/content_node.h"
#include "engine/system/containers.h"

namespace brambleton {

FieldValue Field::Parse(std::string_view text) const {
    // The type is erased, so the shared pointer must carry the matching destroy function.
    std::shared_ptr<void> value(type->create(), type->destroy);
    type->load(value.get(), {text});
    return value;
}

FieldValue Field::Read() const {
    std::shared_ptr<void> value(type->create(), type->destroy);
    // Without a clone map, references in the copy keep their original targets.
    type->copy(value.get(), address, nullptr);
    return value;
}

TypeQuery::Match OperationArguments::FindComponent(TypeQuery& query) const {
    TypeQuery::Match match = object ? object->Search(query, Object::Reach::Self) : TypeQuery::Match();
    // The sender steps in if the object is missing or has no such component.
    return match.target || !sender ? match : query.Test(*sender);
}

void Fields::Add(std::string_view name, void* address, const FieldType& type, bool required) {
    fields.push_back({name, address, &type, required});
}

std::optional<Field> Fields::Find(std::string_view name) const {
    if (auto exact = std::ranges::find(fields, name, &Field::name); exact != fields.end()) return *exact;

    size_t dot = name.find('.');
    std::optional<Field> record = dot == name.npos ? std::nullopt : Find(name.substr(0, dot));
    if (!record || !record->type->describe) return std::nullopt;
    // For "a.b.c" the record "a" is described here and then searched for "b.c". The list is
    // temporary, but the returned field holds an address inside the record itself.
    Fields inner;
    record->type->describe(record->address, inner);
    return inner.Find(name.substr(dot + 1));
}

Field Fields::Require(std::string_view name) const {
    if (std::optional<Field> field = Find(name)) return *field;
    std::string known;
    for (const Field& field : fields) known.append(" ").append(field.name);
    throw std::runtime_error("there is no such field, only:" + known);
}

const DescribedOperation* Fields::FindOperation(std::string_view name) const {
    auto found = std::ranges::find(operations, name, &DescribedOperation::name);
    return found == operations.end() ? nullptr : &*found;
}

void Fields::Load(const ContentNode& element, Object* object, std::initializer_list<std::string_view> ignored) const {
    auto load = [&](const ContentNode& place, std::string_view name, const FieldSource& source) {
        if (Contains(ignored, name)) return;
        place.Blame(element.name + "." + std::string(name), [&] {
            Field field = Require(name);
            (field.append && source.element ? field.append : field.type->load)(field.address, source);
        });
    };
    // Attributes come before children, so items of a repeated list written as elements are added
    // behind those that an attribute has set. An attribute goes through load, which replaces the
    // list, and a repeated child element through append.
    for (const auto& attribute : element.attributes)
        load(element, attribute.first, {attribute.second, nullptr, object});
    for (const ContentNode& child : element.children) load(child, child.name, {child.text, &child, object});
}

void Fields::CheckRequired() const {
    for (const Field& field : fields) {
        if (field.required && field.type->isEmpty(field.address)) {
            throw std::runtime_error(fmt::format("{} is required", field.name));
        }
    }
}

void Fields::CopyFrom(const Fields& original, const CloneMap* clones) const {
    // Fields are paired by position, so both lists must have been described in the same order.
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i].type->copy(fields[i].address, original.fields.at(i).address, clones);
}

void Fields::Clear() {
    fields.clear();
    operations.clear();
}

}  // namespace brambleton
