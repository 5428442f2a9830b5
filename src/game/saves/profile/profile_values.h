#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "game/core/util/parsing.h"
#include "game/core/xml/xml_attributes.h"

/// How single values stand in the profile document. Only `XMLSaver` needs this.
namespace brambleton::ProfileValues {

inline std::string Text(bool value) {
    return StoredBoolText(value);
}
inline std::string Text(int value) {
    return std::to_string(value);
}
inline std::string Text(const std::string& value) {
    return value;
}
std::string Text(float value);   ///< 7 significant digits.
std::string Text(double value);  ///< 15 significant digits.

template <class Enum>
requires std::is_enum_v<Enum> std::string Text(Enum value) {
    return Text(ToInt(value));
}

/// Throws `ParseError`.
template <class Value>
Value Parse(std::string_view text) {
    if constexpr (std::is_same_v<Value, bool>) {
        return ParseStoredBool(text);
    } else if constexpr (std::is_same_v<Value, float>) {
        return Parsing::ParseFloat(text);
    } else if constexpr (std::is_same_v<Value, double>) {
        return Parsing::ParseDouble(text);
    } else {
        return static_cast<Value>(ParseStoredInt(text));
    }
}

template <class Value>
pugi::xml_node Append(pugi::xml_node parent, const char* element, const Value& value) {
    pugi::xml_node node = parent.append_child(element);
    node.text().set(Text(value).c_str());
    return node;
}

/// These two warn, with the path from the section down.
void SkipUnknown(pugi::xml_node element);
void SkipUnknown(pugi::xml_node element, pugi::xml_attribute attribute);

}  // namespace brambleton::ProfileValues
