/*
 * Keeps text pairs in one sorted map that the getters read and the setters change. Numbers go
 * through the text functions, formatted on the way in and parsed on the way out. A change rewrites
 * the whole XML file from the map, so `Load` belongs before the first change: otherwise what is
 * written holds only the entries set since the start.
 */
#include "engine/system/files/preferences.h"

#include <pugixml.hpp>

#include <map>
#include <sstream>

#include "engine/system/files/backed_up_file.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"

namespace brambleton::Preferences {
namespace {

constexpr size_t SizeLimit = 1 << 20;  ///< Bytes.

// The transparent comparison lets `find` and `contains` take a string view without building a
// string.
std::map<std::string, std::string, std::less<>> values;

Files::Path File() {
    return DataFolder::Path() / "preferences.xml";
}

void Store() {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("preferences");
    for (const auto& [key, value] : values) {
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("value") = value.c_str();
    }
    std::ostringstream text;
    document.save(text, "  ");
    try {
        // A stream's chat token may be among them: only the player reads them.
        BackedUpFile::Write(File(), text.view(), Files::Access::OwnerOnly);
    } catch (const FileError& failure) {
        Log::Error("{}", failure.what());
    }
}

}  // namespace

void Load() {
    // Emptied here too, so that nothing from before stays when no file gets as far as filling the
    // map.
    values.clear();
    BackedUpFile::Read(
        File(),
        [](const Files::Path& from) {
            const Bytes content = Files::ReadBytes(from, SizeLimit);
            pugi::xml_document document;
            if (auto result = document.load_buffer(content.data(), content.size()); !result) {
                throw FileError(result.description());
            }
            // Reached only after a successful parse, so each run of this reader starts from an
            // empty map.
            values.clear();
            for (pugi::xml_node entry : document.child("preferences").children("entry")) {
                // pugixml reads a missing attribute as empty text. Of two entries with the same
                // key, the later wins.
                values[entry.attribute("key").value()] = entry.attribute("value").value();
            }
        },
        "the stored preferences");
}

bool Has(std::string_view key) {
    return values.contains(key);
}

void Remove(std::string_view key) {
    if (values.erase(std::string(key)) > 0) Store();
}

std::string GetText(std::string_view key, std::string_view fallback) {
    auto found = values.find(key);
    return found == values.end() ? std::string(fallback) : found->second;
}

int GetInt(std::string_view key, int fallback) {
    return TryParseNumber<int>(GetText(key)).value_or(fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return TryParseNumber<float>(GetText(key)).value_or(fallback);
}

void SetText(std::string_view key, std::string_view value) {
    // An unchanged value returns before the disk is touched. `Has` is needed as well, because
    // `GetText` gives empty text for an absent key: without it, a new key set to empty text would
    // not be stored.
    if (Has(key) && GetText(key) == value) return;
    values[std::string(key)] = value;
    Store();
}

void SetInt(std::string_view key, int value) {
    SetText(key, fmt::to_string(value));
}

void SetFloat(std::string_view key, float value) {
    SetText(key, fmt::to_string(value));
}

}  // namespace brambleton::Preferences
