/*
 * Writes a profile as one XML document and reads it back section by section. GetSaveText builds
 * the root with its attributes, lets the serialize methods fill the first sections and has
 * WriteRememberedLevels add the snapshot lists. Load parses the text and hands each section it
 * knows to a reader chosen by element name. A snapshot reader empties its list before refilling
 * it, so a section replaces the old content, while an absent section leaves it alone. Element and
 * attribute names have to match between the writing and the reading side.
 */
#include "game/saves/profile/xml_saver.h"

#include <fmt/chrono.h>

#include "engine/scene/frame/time.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/xml/xml_attributes.h"
#include "game/core/xml/xml_document.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"

namespace brambleton {

namespace {

using SnapshotType = SaveFileData::RecentSnapshotEntry::SnapshotType;
using Attributes = std::initializer_list<std::pair<const char*, std::string_view>>;

// The values are views, some of them into temporary strings such as the result of std::to_string.
// Those live until the end of the call, so each value has to be written before this returns.
void AppendEntry(pugi::xml_node section, const char* element, Attributes attributes) {
    pugi::xml_node entry = section.append_child(element);
    for (auto [name, value] : attributes) AddAttribute(entry, name, value);
}

// Each section is added even when its list is empty. Load then still finds the element, and its
// reader clears what the profile held; without the element the old entries would survive a load.
void WriteRememberedLevels(pugi::xml_node root, const SaveFileData& save) {
    pugi::xml_node section = root.append_child("snapshotCodeHistory");
    for (const auto& [type, code, name] : save.recentSnapshotEntries) {
        // The code is stored under "value" here, not under "code" as in the favorites, and
        // ReadHistory looks for that name.
        AppendEntry(section, "code", {{"value", code}, {"type", std::to_string(ToInt(type))}, {"name", name}});
    }
    section = root.append_child("favoriteSnapshots");
    for (const auto& [name, code] : save.favoriteSnapshots)
        AppendEntry(section, "favorite", {{"code", code}, {"name", name}});

    section = root.append_child("snapshotSequenceNumbers");
    for (const auto& [scene, number] : save.snapshotSequenceNumbers) {
        AppendEntry(section, "snapshotSequenceNumber", {{"sceneName", scene}, {"number", std::to_string(number)}});
    }
    section = root.append_child("localSnapshotCodes");
    for (const auto& [filename, code] : save.localSnapshotCodes) {
        AppendEntry(section, "localSnapshotCode", {{"filename", filename}, {"code", code}});
    }
    section = root.append_child("portalSnapshotEntries");
    for (const auto& portal : save.portalSnapshotEntries) {
        AppendEntry(section, "portalSnapshotEntry", {{"name", portal.name}, {"code", portal.code}});
    }
}

// Throws if the attribute is missing. One that is present but empty passes, so a caller can get an
// empty string.
std::string Required(pugi::xml_node entry, const char* attribute) {
    if (!entry.attribute(attribute)) throw std::runtime_error(fmt::format("<{}> has no {}", entry.name(), attribute));
    return entry.attribute(attribute).value();
}

// emplace inserts nothing if the key is taken, so the first value stays and the duplicate ends the
// load with an exception.
void AddOnce(auto& map, const std::string& key, auto value) {
    if (!map.emplace(key, std::move(value)).second) throw std::runtime_error(key + " is listed twice");
}

void ReadHistory(pugi::xml_node section, SaveFileData& save) {
    save.recentSnapshotEntries.clear();
    for (pugi::xml_node entry : section.children("code")) {
        auto type = static_cast<SnapshotType>(ParseStoredInt(Required(entry, "type")));
        save.recentSnapshotEntries.push_back({type, Required(entry, "value"), Required(entry, "name")});
    }
}

void ReadFavorites(pugi::xml_node section, SaveFileData& save) {
    save.favoriteSnapshots.clear();
    for (pugi::xml_node entry : section.children("favorite")) {
        // Favorites are the only codes that are reformatted on loading; the other readers keep the
        // stored text.
        std::string code = GameSparksQuery::GetFormattedSnapshotCode(Required(entry, "code"));
        save.favoriteSnapshots.push_back({Required(entry, "name"), code});
    }
}

void ReadSequenceNumbers(pugi::xml_node section, SaveFileData& save) {
    save.snapshotSequenceNumbers.clear();
    for (pugi::xml_node entry : section.children("snapshotSequenceNumber")) {
        AddOnce(save.snapshotSequenceNumbers, Required(entry, "sceneName"), ParseStoredInt(Required(entry, "number")));
    }
}

void ReadLocalCodes(pugi::xml_node section, SaveFileData& save) {
    save.localSnapshotCodes.clear();
    for (pugi::xml_node entry : section.children("localSnapshotCode")) {
        AddOnce(save.localSnapshotCodes, Required(entry, "filename"), Required(entry, "code"));
    }
}

void ReadPortals(pugi::xml_node section, SaveFileData& save) {
    save.portalSnapshotEntries.clear();
    for (pugi::xml_node entry : section.children("portalSnapshotEntry")) {
        LevelTypes levelType = ParseAttrEnum(entry, "levelType", LevelTypes::Any);
        save.portalSnapshotEntries.push_back({Required(entry, "name"), Required(entry, "code"), levelType});
    }
}

void ReadDate(pugi::xml_node root, const char* attribute, std::string& date) {
    // Assigns only a text that is not empty, so a blank date in the document cannot wipe the one
    // in the profile.
    if (std::string text = ParseAttrStr(root, attribute); !text.empty()) date = text;
}

}  // namespace

std::string XMLSaver::GetSaveText(const SaveFileData& save) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("BRTSave");
    AddAttribute(root, "version", GameSettings::GetInstance().VersionNumber());
    AddAttribute(root, "creationDate", save.creationDate);
    // Taken from the clock and not from save.lastSaveDate, which stays as it is because the
    // profile is const here.
    AddAttribute(root, "lastSaveDate", CurrentDate());
    serializeSettings(root.append_child("settings"), save);
    serializeStats(root.append_child("stats"), save);
    serializeUnlocks(root.append_child("unlocks"), save);
    root.append_child("extra");
    WriteRememberedLevels(root, save);
    return GetXmlString(document);
}

void XMLSaver::Load(std::string_view xml, SaveFileData& save) {
    // Pairs an element name with the function that reads it. A new section needs a row here, or
    // Load passes over it without a word, as it does with "extra".
    static constexpr std::pair<std::string_view, void (*)(pugi::xml_node, SaveFileData&)> readers[] = {
        {"settings", deserializeSettings},      {"stats", deserializeStats},
        {"unlocks", deserializeUnlocks},        {"snapshotCodeHistory", ReadHistory},
        {"favoriteSnapshots", ReadFavorites},   {"snapshotSequenceNumbers", ReadSequenceNumbers},
        {"localSnapshotCodes", ReadLocalCodes}, {"portalSnapshotEntries", ReadPortals},
    };

    XmlDocument document = ParseXml(xml);
    pugi::xml_node root = document->document_element();
    ReadDate(root, "creationDate", save.creationDate);
    ReadDate(root, "lastSaveDate", save.lastSaveDate);
    // The document decides the order, so no reader may rely on another section having been read
    // before it.
    for (pugi::xml_node section : root.children()) {
        for (auto [name, read] : readers) {
            if (name == section.name()) read(section, save);
        }
    }
    // Comes after the loop, so that no reader runs once the flags are cleared. A load that throws
    // does not get here.
    if (AchievementChecker::PlatformWantsFreshStats) save.ClearAllDirtyFlags();
}

std::string XMLSaver::CurrentDate() {
    return fmt::format("{:%m/%d/%Y %H:%M:%S}", fmt::gmtime(std::chrono::system_clock::to_time_t(Time::WallClock())));
}

}  // namespace brambleton
