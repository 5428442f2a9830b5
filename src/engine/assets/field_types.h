#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/objects/object.h"
#include "engine/system/math/color.h"
#include "engine/system/math/geometry.h"
#include "engine/system/text/enum_names.h"
#include "engine/system/text/strings.h"

namespace brambleton {

class CloneMap;
class Fields;
struct ContentNode;

/// Where a field's value is written: in an attribute, or in a child element.
struct FieldSource {
    std::string_view text;
    const ContentNode* element = nullptr;  ///< Null for an attribute.
    Object* object = nullptr;              ///< Where paths start; null outside scenes and templates.

    /// The comma-separated parts of the text, or the child elements, whatever they are called.
    std::vector<FieldSource> Items() const;

    /// The text is a path: "Art/Body" or "../Other" from `object`, "." for itself, "/Art" from the top of the file, or
    /// "~Body" for the nearest object of that name, with any further path behind it. Empty text gives null.
    Object* FindObject() const;

    /// The first such component at the path; "path#1" takes the second.
    TypeQuery::Match FindComponent(TypeQuery& query) const;
};

/// How values of one type are loaded, copied and animated.
struct FieldType {
    void (*load)(void* value, const FieldSource& source);
    void (*copy)(void* to, const void* from, const CloneMap* clones);
    bool (*isEmpty)(const void* value);
    void (*describe)(void* value, Fields& fields);  ///< Null unless it is a record.
    void* (*create)();
    void (*destroy)(void* value);
    int floatCount;  ///< Above 0 if the value is just that many floats, which can be blended.

    template <class T>
    static const FieldType& Of();
};

/// Teaches fields a type. Known already: numbers, bool, text, vectors, enumerations, `Ref`, `vector`, `array`,
/// `optional`, any type with `static T Parse(std::string_view)`, and any record with `void Describe(Fields&)`. A type
/// that has both is parsed from an attribute and described from an element.
///
/// A specialisation has `Load`, and `Copy` if the type holds references.
template <class T>
struct FieldTraits;

namespace field_detail {

template <class T>
concept Record = requires(T& value, Fields& fields) {
    value.Describe(fields);
};

template <class T>
concept Parsed = requires(std::string_view text) {
    T::Parse(text);
};

using Describer = void (*)(void*, Fields&);

template <class T>
void Describe(void* value, Fields& fields) {
    static_cast<T*>(value)->Describe(fields);
}

void LoadRecord(void* record, Describer describe, const FieldSource& source);
void CopyRecord(void* to, const void* from, Describer describe, const CloneMap* clones);
void LoadItem(void* item, const FieldType& type, const FieldSource& source);
void RequireItemCount(size_t found, size_t wanted);

/// The same place in the clone of `original`, or `original` if that was not cloned.
TypeQuery::Match Remap(TypeQuery::Match original, const CloneMap* clones);

template <class T>
void Copy(T& to, const T& from, const CloneMap* clones) {
    if constexpr (requires { FieldTraits<T>::Copy(to, from, clones); }) {
        FieldTraits<T>::Copy(to, from, clones);
    } else {
        to = from;
        if constexpr (Record<T>) CopyRecord(&to, &from, &Describe<T>, clones);
    }
}

template <class T>
bool IsEmpty(const T& value) {
    if constexpr (requires { value.empty(); }) {
        return value.empty();
    } else if constexpr (std::is_class_v<T> && std::is_constructible_v<bool, T>) {
        return !static_cast<bool>(value);
    } else {
        return false;
    }
}

template <class T, class... Candidates>
inline constexpr bool IsOneOf = (std::is_same_v<T, Candidates> || ...);

}  // namespace field_detail

template <class T>
struct FieldTraits {
    static void Load(T& value, const FieldSource& source) {
        using namespace field_detail;
        if constexpr (std::is_same_v<T, bool>) {
            value = ParseBool(source.text);
        } else if constexpr (std::is_arithmetic_v<T>) {
            value = ParseNumber<T>(source.text);
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(EnumTable::Of<T>().Parse(source.text));
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = source.text;
        } else if constexpr (IsOneOf<T, Vec2, Vec3, Vec4>) {
            // One number fills every axis, and a position may leave out z.
            value = T(0);
            if (ParseFloats(source.text, {&value.x, size_t{T::length()}}, 1) == 1) value = T(value.x);
        } else if constexpr (Record<T> && Parsed<T>) {
            if (source.text.empty()) return LoadRecord(&value, &Describe<T>, source);
            value = T::Parse(source.text);
        } else if constexpr (Record<T>) {
            LoadRecord(&value, &Describe<T>, source);
        } else {
            static_assert(Parsed<T>, "Give this type Parse or Describe, or specialise FieldTraits");
            value = T::Parse(source.text);
        }
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Load(Ref<T>& ref, const FieldSource& source) {
        if constexpr (std::is_same_v<T, Object>) {
            ref = source.FindObject();
        } else {
            ref = source.FindComponent(TypeQuery::Of<T>()).template As<T>();
        }
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, const CloneMap* clones) {
        to = field_detail::Remap({from.Get(), from.GetHandle()}, clones).template As<T>();
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Load(std::vector<T>& list, const FieldSource& source) {
        list.clear();
        for (const FieldSource& item : source.Items()) Append(list, item);
    }
    static void Append(std::vector<T>& list, const FieldSource& source) {
        T item{};
        field_detail::LoadItem(&item, FieldType::Of<T>(), source);
        list.push_back(std::move(item));
    }
    static void Copy(std::vector<T>& to, const std::vector<T>& from, const CloneMap* clones) {
        to = from;
        if constexpr (std::is_class_v<T>) {
            for (size_t i = 0; i < from.size(); ++i) field_detail::Copy(to[i], from[i], clones);
        }
    }
};

template <class T, size_t Size>
struct FieldTraits<std::array<T, Size>> {
    static void Load(std::array<T, Size>& list, const FieldSource& source) {
        std::vector<FieldSource> items = source.Items();
        field_detail::RequireItemCount(items.size(), Size);
        for (size_t i = 0; i < Size; ++i) field_detail::LoadItem(&list[i], FieldType::Of<T>(), items[i]);
    }
    static void Copy(std::array<T, Size>& to, const std::array<T, Size>& from, const CloneMap* clones) {
        for (size_t i = 0; i < Size; ++i) field_detail::Copy(to[i], from[i], clones);
    }
};

template <class T>
struct FieldTraits<std::optional<T>> {
    static void Load(std::optional<T>& value, const FieldSource& source) {
        value = T{};
        FieldTraits<T>::Load(*value, source);
    }
    static void Copy(std::optional<T>& to, const std::optional<T>& from, const CloneMap* clones) {
        to = from;
        if (from) field_detail::Copy(*to, *from, clones);
    }
};

template <class T>
const FieldType& FieldType::Of() {
    using namespace field_detail;
    constexpr auto describer = []() -> Describer {
        if constexpr (Record<T>) return &Describe<T>;
        return nullptr;
    };
    static constexpr FieldType type{
        [](void* value, const FieldSource& source) { FieldTraits<T>::Load(*static_cast<T*>(value), source); },
        [](void* to, const void* from, const CloneMap* clones) {
            Copy(*static_cast<T*>(to), *static_cast<const T*>(from), clones);
        },
        [](const void* value) { return IsEmpty(*static_cast<const T*>(value)); },
        describer(),
        []() -> void* { return new T(); },
        [](void* value) { delete static_cast<T*>(value); },
        IsOneOf<T, float, Vec2, Vec3, Vec4, Color, Rect> ? static_cast<int>(sizeof(T) / sizeof(float)) : 0,
    };
    return type;
}

}  // namespace brambleton
