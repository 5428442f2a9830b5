/*
 * Brings a profile file into the main user's save data: the text is decoded from Base64 to XML,
 * which XMLSaver reads into data that StatTracker creates for that user. One component does this
 * by itself at the end of a frame and then refreshes the displays, while the other is a button
 * that saves or loads on a click. Both get the file name from a setting, which the button
 * overrides for the length of its click.
 */
#include "game/saves/viewer/save_file_reader.h"

#include "engine/assets/assets.h"
#include "engine/system/codecs/base64.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "engine/system/text/strings.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/saves/profile/profile_file.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/profile/xml_saver.h"
#include "game/saves/viewer/stat_reader.h"

namespace brambleton {
namespace {

// Reads the setting at each call, so the override in OnPointerClick() reaches Load().
const char* FileName() {
    return GameSettings::GetInstance().useSecondarySaveFile ? ProfileFile::saveFileName2 : ProfileFile::saveFileName;
}

}  // namespace

REGISTER_COMPONENT(SaveFileReader);
REGISTER_COMPONENT(StatsSaveGame);

void SaveFileReader::OnStart() {
    StartRoutine(LoadAtEndOfFrame());
}

Routine SaveFileReader::LoadAtEndOfFrame() {
    co_await EndOfFrame();
    LoadSave();
}

void SaveFileReader::LoadSave() {
    const Files::Path file = DataFolder::Path() / FileName();
    if (!Files::Exists(file)) return;
    // The result is not used: after a failure the displays are refreshed too, and show whatever
    // the main user's data now holds.
    LoadFile(file, false);
    StatReader::ReloadAll();
}

bool SaveFileReader::LoadFile(const std::filesystem::path& file, bool logText) {
    try {
        const Bytes decoded = Base64::Decode(Files::ReadText(file));
        const std::string xml(decoded.begin(), decoded.end());
        if (logText) Log::Info("{}", xml);
        // If reading or decoding throws, this line is not reached and no new profile is created; a
        // failure inside Load() comes after its creation.
        XMLSaver::Load(xml, StatTracker::Instance().CreateSaveFileDataForMainUser());
        return true;
    } catch (const std::exception& failure) {
        Log::Error("Could not load save file: ({}) {}.", TypeName(typeid(failure)), failure.what());
        return false;
    }
}

void StatsSaveGame::Describe(Fields& fields) {
    fields.Optional("UseSecondarySave", UseSecondarySave);
    fields.Optional("Save", Save);
}

void StatsSaveGame::OnPointerClick(Button) {
    GameSettings& settings = GameSettings::GetInstance();
    // Takes the old value before the assignment below and puts it back on every way out, an
    // exception included.
    ScopeExit restore([&settings, before = settings.useSecondarySaveFile] { settings.useSecondarySaveFile = before; });
    settings.useSecondarySaveFile = UseSecondarySave;
    if (Save) {
        StatTracker::Instance().SaveGameForAllUsers();
    } else {
        Load();
    }
}

void StatsSaveGame::Load() const {
    const std::optional<Files::Path> file = Assets::Find(FileName());
    if (!file || !Files::Exists(*file)) return;
    SaveFileReader::LoadFile(*file, true);
}

}  // namespace brambleton
