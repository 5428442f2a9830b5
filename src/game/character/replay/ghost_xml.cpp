/*
 * Writes a recording as XML: the player's name and outfits first, then one element for each
 * sample. PointWriter lays out a sample and puts the given decimal separator into its floats.
 * GhostXml drives it and returns the text, which the recorder compresses.
 */
#include "game/character/replay/ghost_xml.h"

#include <fmt/format.h>
#include <langinfo.h>

#include <clocale>

#include "game/character/art/outfits/outfit_type.h"
#include "game/character/replay/ghost_data.h"
#include "game/core/xml/xml_attributes.h"
#include "game/core/xml/xml_document.h"

namespace brambleton {

namespace {

struct PointWriter {
    pugi::xml_node node;
    // Only a view, so the string behind it must outlive the writer. The temporary from GhostXml's
    // default argument lasts until that call is over.
    std::string_view separator;

    void Write(const GhostData::GhostDataPoint& point) const {
        AddAttribute(node, "valid", point.valid);
        if (!point.valid) return;

        AddFloat("timestamp", point.timestamp);
        AddFloat("frameTimestamp", point.frameTimestamp);
        AddVector("pos", point.position);
        AddVector("framePos", point.framePosition);
        AddAttribute(node, "interpolated", point.interpolated);
        for (const auto& [event, value] : point.eventVals) {
            const std::string name = EnumName(event);
            // A vector gets three attributes, one for each axis, and then the plain text that
            // every other value gets too.
            if (const Vec3* vector = std::get_if<Vec3>(&value)) AddVector(name, *vector);
            AddAttribute(node, name.c_str(), GhostValueText(value));
        }
    }

    void AddFloat(const std::string& name, float value) const {
        // Negative zero equals zero and so loses its sign here. With a comma as separator 12.5
        // becomes "12,5", and 12345678 becomes "1,234568E+07".
        std::string text = value == 0 ? "0" : fmt::format("{:.7G}", value);
        if (const size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
        AddAttribute(node, name.c_str(), text);
    }

    void AddVector(const std::string& name, Vec3 vector) const {
        AddFloat(name + "X", vector.x);
        AddFloat(name + "Y", vector.y);
        AddFloat(name + "Z", vector.z);
    }
};

}  // namespace

std::string DeviceDecimalSeparator() {
    // Opens a separate locale object, which leaves the program's own locale as it is.
    const locale_t device = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (!device) return ".";
    // Copies the text before the locale that owns it is freed.
    std::string separator = nl_langinfo_l(RADIXCHAR, device);
    freelocale(device);
    return separator;
}

std::string GhostXml(const GhostData& ghost, std::string_view decimalSeparator) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("GhostInfo");

    const pugi::xml_node info = root.append_child("CharacterInfo");
    AddAttribute(info, "PlayerName", ghost.playerName);
    for (const OutfitType type : EnumValues<OutfitType>()) {
        const size_t slot = ToInt(type);
        // A recording may hold fewer outfits than there are types; those without a slot get no
        // attribute.
        if (slot < ghost.outfits.size()) AddAttribute(info, EnumName(type).c_str(), ghost.outfits[slot]);
    }

    pugi::xml_node points = root.append_child("GhostData");
    for (const auto& point : ghost.GetData())
        PointWriter{points.append_child("datapoint"), decimalSeparator}.Write(point);
    return GetXmlString(document);
}

}  // namespace brambleton
