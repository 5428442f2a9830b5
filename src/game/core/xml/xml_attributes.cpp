/*
 * Converts between XML attributes and plain values. The ParseAttr functions look an attribute up
 * and give the default if it is missing, and the numeric and flag ones pass its text to the
 * ParseStored functions, which trim it first.
 */
#include "game/core/xml/xml_attributes.h"

#include "engine/system/log.h"

namespace brambleton {

namespace {

template <class Number>
Number ParseStoredNumber(std::string_view text) {
    text = Trim(text);
    // "+5" is read as 5, but "+-5" keeps its plus, because removing it would leave a valid -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return ParseNumber<Number>(text);
}

}  // namespace

int ParseStoredInt(std::string_view text) {
    return ParseStoredNumber<int>(text);
}

float ParseStoredFloat(std::string_view text) {
    return ParseStoredNumber<float>(text);
}

bool ParseStoredBool(std::string_view text) {
    if (EqualsIgnoringCase(Trim(text), "True")) return true;
    if (EqualsIgnoringCase(Trim(text), "False")) return false;
    // Anything else ends here, "1", "0" and empty text included.
    throw ParseError(text, "True or False");
}

const char* StoredBoolText(bool value) {
    return value ? "True" : "False";
}

std::string ParseAttrStr(pugi::xml_node node, const char* name, std::string_view defaultValue) {
    pugi::xml_attribute attribute = node.attribute(name);
    // An attribute that is present but empty gives an empty string, not the default. The result is
    // a copy, so it may outlive the document.
    return std::string(attribute ? attribute.value() : defaultValue);
}

int ParseAttrInt(pugi::xml_node node, const char* name, int defaultValue) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return defaultValue;
    try {
        return ParseStoredInt(attribute.value());
    } catch (const ParseError& error) {
        Log::Error("ParseAttrInt ({}): {}", attribute.value(), error.what());
        return defaultValue;
    }
}

int64_t ParseAttrLong(pugi::xml_node node, const char* name, int64_t defaultValue) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? ParseStoredNumber<int64_t>(attribute.value()) : defaultValue;
}

float ParseAttrFloat(pugi::xml_node node, const char* name, float defaultValue) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? ParseStoredFloat(attribute.value()) : defaultValue;
}

bool ParseAttrBool(pugi::xml_node node, const char* name, bool defaultValue) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? ParseStoredBool(attribute.value()) : defaultValue;
}

void AddAttribute(pugi::xml_node node, const char* name, std::string_view value) {
    // The copy supplies the closing zero that pugixml needs and a view may lack. An existing
    // attribute of the same name is not replaced: both stay, and a lookup finds the earlier one.
    node.append_attribute(name).set_value(std::string(value).c_str());
}

}  // namespace brambleton
