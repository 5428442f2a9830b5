#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/system/text/enum_names.h"
#include "engine/system/text/strings.h"

/// The attributes of every XML format that the game stores or sends. A missing attribute gives the default; a
/// malformed one throws `ParseError`, except where noted. All of these may run on any thread.
namespace brambleton {

/// Stored values may have white space around them and a leading '+'; flags may be in any letter case.
int ParseStoredInt(std::string_view text);
float ParseStoredFloat(std::string_view text);
bool ParseStoredBool(std::string_view text);

/// A member's name, or any number.
template <class Enum>
Enum ParseStoredEnum(std::string_view text) {
    if (auto member = EnumFromName<Enum>(Trim(text))) return *member;
    if (auto number = TryParseNumber<int>(Trim(text))) return static_cast<Enum>(*number);
    throw ParseError(text, "a known name");
}

/// "True" or "False".
const char* StoredBoolText(bool value);

std::string ParseAttrStr(pugi::xml_node node, const char* name, std::string_view defaultValue = "");

/// These two never throw: a malformed number logs an error and gives the default.
int ParseAttrInt(pugi::xml_node node, const char* name, int defaultValue);
inline int ParseAttrID(pugi::xml_node node, const char* name, int defaultValue) {
    return ParseAttrInt(node, name, defaultValue);
}

int64_t ParseAttrLong(pugi::xml_node node, const char* name, int64_t defaultValue);

/// May give NaN or an infinity: check what comes from outside.
float ParseAttrFloat(pugi::xml_node node, const char* name, float defaultValue);
bool ParseAttrBool(pugi::xml_node node, const char* name, bool defaultValue);

template <class Enum>
Enum ParseAttrEnum(pugi::xml_node node, const char* name, Enum defaultValue) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? ParseStoredEnum<Enum>(attribute.value()) : defaultValue;
}

/// Appends after the existing attributes.
void AddAttribute(pugi::xml_node node, const char* name, std::string_view value);

/// A flag is written "True" or "False", an enumeration by name, and a float so that it reads back exactly.
template <class Value>
requires std::is_arithmetic_v<Value> || std::is_enum_v<Value>
void AddAttribute(pugi::xml_node node, const char* name, Value value) {
    if constexpr (std::is_same_v<Value, bool>) {
        AddAttribute(node, name, StoredBoolText(value));
    } else if constexpr (std::is_enum_v<Value>) {
        AddAttribute(node, name, EnumName(value));
    } else {
        char digits[32];
        AddAttribute(node, name, std::string_view(digits, std::to_chars(digits, std::end(digits), value).ptr));
    }
}

}  // namespace brambleton
