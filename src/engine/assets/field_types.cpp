/*
 * Resolves the text or element behind a field into objects, components, list items and records.
 * Component paths go through FindObject, which leaves the walk over the object tree to FollowPath.
 * The functions in field_detail do the work of the FieldTraits templates that does not depend on
 * the type, and records come back to Fields for their own members.
 */
#include "engine/assets/field_types.h"

#include <fmt/format.h>

#include "engine/assets/cloner.h"
#include "engine/assets/content_node.h"
#include "engine/assets/fields.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

/// Breadth first, so that the nearest wins.
Object* FindBelow(Object& top, std::string_view name) {
    std::vector<Object*> queue{&top};
    // The queue grows during the loop, so it is walked by index; push_back may invalidate
    // iterators.
    for (size_t next = 0; next < queue.size(); ++next) {
        Object& object = *queue[next];
        if (object.Name() == name) return &object;
        for (int i = 0; i < object.ChildCount(); ++i) queue.push_back(&object.Child(i));
    }
    return nullptr;
}

// Widens the search one parent at a time. The start object and each ancestor can match as well,
// since FindBelow tests the top first.
Object* FindNearest(Object& start, std::string_view name) {
    for (Object* scope = &start; scope; scope = scope->Parent()) {
        if (Object* found = FindBelow(*scope, name)) return found;
    }
    return nullptr;
}

Object* FollowPath(Object& start, std::string_view path) {
    if (path.starts_with('/')) return start.Root().FindChild(path.substr(1));
    if (!path.starts_with('~')) return start.FindChild(path);
    // For "~Body/Hand" the slash is at 5, which gives the name "Body" and the rest "Hand". Without
    // a slash the name runs to the end.
    size_t slash = std::min(path.find('/'), path.size());
    Object* nearest = FindNearest(start, path.substr(1, slash - 1));
    return nearest && slash < path.size() ? nearest->FindChild(path.substr(slash + 1)).Get() : nearest;
}

}  // namespace

std::vector<FieldSource> FieldSource::Items() const {
    std::vector<FieldSource> items;
    for (std::string_view item : SplitList(text)) items.push_back({item, nullptr, object});
    if (element) {
        if (!element->attributes.empty()) element->Fail("a list takes no attributes, only items");
        for (const ContentNode& child : element->children) items.push_back({child.text, &child, object});
    }
    return items;
}

// Empty text is a valid null, while a path that leads nowhere throws, as does any path without a
// start object.
Object* FieldSource::FindObject() const {
    if (text.empty()) return nullptr;
    if (Object* found = object ? FollowPath(*object, text) : nullptr) return found;
    throw std::runtime_error(fmt::format("there is no object \"{}\"", text));
}

TypeQuery::Match FieldSource::FindComponent(TypeQuery& query) const {
    // "Art/Body#1" splits into the path "Art/Body" and the index 1; without a mark the index is 0.
    size_t mark = text.find('#');
    int index = mark == text.npos ? 0 : ParseNumber<int>(text.substr(mark + 1));
    Object* holder = FieldSource{text.substr(0, mark), nullptr, object}.FindObject();
    if (!holder) return {};
    std::vector<TypeQuery::Match> matches = holder->SearchAll(query, Object::Reach::Self);
    if (IsValidIndex(matches, index)) return matches[index];
    throw std::runtime_error(fmt::format("there is no {} at \"{}\"", TypeName(query.Wanted()), text));
}

namespace field_detail {

void LoadRecord(void* record, Describer describe, const FieldSource& source) {
    if (!source.element) throw std::runtime_error("this field is written as a child element");
    Fields fields;
    describe(record, fields);
    fields.Load(*source.element, source.object);
    fields.CheckRequired();
}

void CopyRecord(void* to, const void* from, Describer describe, const CloneMap* clones) {
    // Copy has already assigned the whole record. The second pass by fields is needed just to
    // point references at the clones.
    if (!clones) return;
    Fields original;
    Fields copy;
    describe(const_cast<void*>(from), original);
    describe(to, copy);
    copy.CopyFrom(original, clones);
}

void LoadItem(void* item, const FieldType& type, const FieldSource& source) {
    // A comma-separated item has no line of its own, so its errors are left to the caller to
    // place.
    if (!source.element) return type.load(item, source);
    source.element->Blame(source.element->name, [&] { type.load(item, source); });
}

void RequireItemCount(size_t found, size_t wanted) {
    if (found != wanted) throw std::runtime_error(fmt::format("there are {} items instead of {}", found, wanted));
}

TypeQuery::Match Remap(TypeQuery::Match original, const CloneMap* clones) {
    return clones ? clones->Remap(original) : original;
}

}  // namespace field_detail
}  // namespace brambleton
