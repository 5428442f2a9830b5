/*
 * Turns floating-point numbers into the text stored in the profile, and logs the elements and
 * attributes that a reader does not know.
 */
#include "game/saves/profile/profile_values.h"

#include <cmath>

#include "engine/system/log.h"

namespace brambleton::ProfileValues {

namespace {

// The digits hide the widening from float: 0.1f gives "0.1" with 7 digits, but would give
// "0.100000001490116" with 15.
std::string Rounded(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{:.{}G}", value, digits);
}

// Climbs to the section and leaves out the document element: Row in Options in the root gives
// "Options\Row".
std::string PathOf(pugi::xml_node element) {
    bool isSection = element.parent().parent() == element.root();
    return isSection ? element.name() : PathOf(element.parent()) + "\\" + element.name();
}

}  // namespace

std::string Text(float value) {
    return Rounded(value, 7);
}

std::string Text(double value) {
    return Rounded(value, 15);
}

void SkipUnknown(pugi::xml_node element) {
    Log::Warning("Unknown serialized field: {}", PathOf(element));
}

void SkipUnknown(pugi::xml_node element, pugi::xml_attribute attribute) {
    Log::Warning("Unknown serialized field: {}.{}", PathOf(element), attribute.name());
}

}  // namespace brambleton::ProfileValues
