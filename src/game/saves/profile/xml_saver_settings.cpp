/*
 * Writes the settings section of a profile and reads it back. ForEachOption is the one list of
 * plain options, and both directions walk it with a visitor of their own, so an option added there
 * is written and read alike. The language and the two key tables have their own form and are
 * handled beside it. Reading goes by element name, in any order: an absent element leaves its
 * field alone, and an unknown one goes to SkipUnknown.
 */
#include "game/saves/profile/profile_values.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/xml_saver.h"

namespace brambleton {

namespace {

using namespace ProfileValues;

/// The plain options, in the order of the file.
void ForEachOption(auto& save, auto visit) {
    // These names are the stored format. After a renaming, the element in an existing save no
    // longer matches, and the field keeps the value it had before the load.
    visit("sound", save.SoundVolume);
    visit("music", save.MusicVolume);
    visit("vsync", save.VSync);
    visit("backgroundAudio", save.BackgroundAudio);
    visit("hideVersion", save.HideVersion);
    visit("AFKAutoKickTime", save.AFKAutoKickTime);
    visit("CrossPlatformToggle", save.CrossPlatformToggle);
    visit("OnlineChatEmotes", save.OnlineChatEmotes);
    visit("OnlinePlayerNames", save.OnlinePlayerNames);
    visit("CameraLocalOnly", save.CameraLocalOnly);
}

/// Alone among the flags, it is stored as 1 or 0.
bool IsStoredAsNumber(std::string_view element) {
    return element == "vsync";
}

/// False if it is none of the plain options.
bool ReadOption(pugi::xml_node node, SaveFileData& save) {
    bool known = false;
    // Value is deduced from each field, so the text is parsed as the type of the field that
    // matches.
    ForEachOption(save, [&]<class Value>(std::string_view element, Value& value) {
        if (element != node.name()) return;
        known = true;
        std::string_view text = node.text().get();
        // For vsync, just the number 1 means true: "1" gives true, while "0" and "2" give false.
        value = IsStoredAsNumber(element) ? Value(Parse<int>(text) == 1) : Parse<Value>(text);
    });
    return known;
}

void WriteBindings(pugi::xml_node parent, KeyBindingTable table) {
    // The table is a copy, so sorting it by key gives the file a fixed order without touching the
    // profile.
    std::ranges::sort(table, {}, &KeyBinding::key);
    for (const KeyBinding& row : table) AddAttribute(Append(parent, "binding", row.code), "inputkey", row.key);
}

// Stops at the first inputkey attribute. The result NoKey means there was none, and ReadBindings
// then leaves the binding out.
InputKey ReadInputKey(pugi::xml_node binding) {
    for (pugi::xml_attribute attribute : binding.attributes()) {
        if (attribute.name() == std::string_view("inputkey")) return ParseStoredEnum<InputKey>(attribute.value());
        SkipUnknown(binding.parent(), attribute);
    }
    return InputKey::NoKey;
}

void ReadBindings(pugi::xml_node parent, SaveFileData& save, void (SaveFileData::*bind)(InputKey, KeyCode)) {
    for (pugi::xml_node binding : parent.children()) {
        InputKey key = ReadInputKey(binding);
        // The key is tested before the text is parsed, so a binding without a key is dropped
        // whatever its text holds.
        if (key != InputKey::NoKey) (save.*bind)(key, ParseStoredEnum<KeyCode>(binding.text().get()));
    }
}

void ReadKeyboard(pugi::xml_node keyboard, SaveFileData& save) {
    for (pugi::xml_node table : keyboard.children()) {
        std::string_view name = table.name();
        if (name == "bindings") {
            ReadBindings(table, save, &SaveFileData::SetKeyBinding);
        } else if (name == "altBindings") {
            ReadBindings(table, save, &SaveFileData::SetAltKeyBinding);
        } else {
            SkipUnknown(table);
        }
    }
}

}  // namespace

void XMLSaver::serializeSettings(pugi::xml_node section, const SaveFileData& save) {
    ForEachOption(save, [&](const char* element, auto value) {
        Append(section, element, IsStoredAsNumber(element) ? Text(static_cast<int>(value)) : Text(value));
    });
    // Without a language no element is written, and a later load leaves the language of its target
    // as it was.
    if (save.language) Append(section, "language", *save.language);
    pugi::xml_node keyboard = section.append_child("keyboard");
    WriteBindings(keyboard.append_child("bindings"), save.DefaultKeys);
    WriteBindings(keyboard.append_child("altBindings"), save.DefaultAltKeys);
}

void XMLSaver::deserializeSettings(pugi::xml_node section, SaveFileData& save) {
    for (pugi::xml_node node : section.children()) {
        std::string_view name = node.name();
        if (name == "language") {
            save.language = node.text().get();
        } else if (name == "keyboard") {
            ReadKeyboard(node, save);
        } else if (!ReadOption(node, save)) {
            SkipUnknown(node);
        }
    }
}

}  // namespace brambleton
