#pragma once

#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace brambleton {

class SaveFileData;

/// Turns a profile into its XML document and back.
class XMLSaver {
public:
    static std::string GetSaveText(const SaveFileData& save);

    /// Changes only what the document holds. Throws `ParseError` at a malformed value and another exception at any
    /// other fault; what was read until then stays.
    static void Load(std::string_view xml, SaveFileData& save);

    /// The date and time in UTC, as "12/18/2026 07:55:09".
    static std::string CurrentDate();

private:
    static void serializeSettings(pugi::xml_node section, const SaveFileData& save);
    static void deserializeSettings(pugi::xml_node section, SaveFileData& save);
    static void serializeStats(pugi::xml_node section, const SaveFileData& save);
    static void deserializeStats(pugi::xml_node section, SaveFileData& save);
    static void serializeUnlocks(pugi::xml_node section, const SaveFileData& save);
    static void deserializeUnlocks(pugi::xml_node section, SaveFileData& save);
};

}  // namespace brambleton
