/*
 * Reads and writes the profile as Base64 text around an XML document, under one of two file names
 * and in one of two places. Loading tries the old place when the data folder has no file, and
 * otherwise hands the data folder's file to `BackedUpFile`, with `LoadFrom` decoding whatever path
 * it is given. Saving writes to the data folder, so after a first successful save the old place is
 * no longer read.
 */
#include "game/saves/profile/profile_file.h"

#include "engine/assets/assets.h"
#include "engine/system/codecs/base64.h"
#include "engine/system/files/backed_up_file.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/scope_exit.h"
#include "engine/system/text/strings.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/util/parsing.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/xml_saver.h"

namespace brambleton {

namespace {

// The setting is asked on each call, so changing it redirects the next load or save, backup
// included.
const char* FileName() {
    return GameSettings::GetInstance().useSecondarySaveFile ? ProfileFile::saveFileName2 : ProfileFile::saveFileName;
}

Files::Path MainPath() {
    return DataFolder::Path() / FileName();
}

/// The file in the data folder, or else one in the old place beside the game's own content, which is only read.
Files::Path PathToRead() {
    // With a file in neither place this is `MainPath()` again, so a result that differs from it
    // means that an old file exists.
    return Files::Exists(MainPath()) ? MainPath() : Assets::Find(FileName()).value_or(MainPath());
}

std::string Explain(const std::exception& failure) {
    return fmt::format("({}) {}", TypeName(typeid(failure)), failure.what());
}

void LoadInCurrentCulture(std::string_view xml, SaveFileData& save) {
    Parsing::useCurrentCulture = true;
    // The flag is shared by other parsing, so it must go back even when `Load` throws. It becomes
    // false, not whatever it was before.
    ScopeExit restore([] { Parsing::useCurrentCulture = false; });
    try {
        XMLSaver::Load(xml, save);
    } catch (const std::exception&) {
        throw std::runtime_error("Failed to load save file with both Invariant and current culture");
    }
}

void LoadFrom(const Files::Path& file, SaveFileData& save) {
    if (!Files::Exists(file)) throw FileError("File not found");
    Bytes decoded = Base64::Decode(Files::ReadText(file));
    std::string xml(decoded.begin(), decoded.end());
    try {
        // A `ParseError` alone earns the second try; other failures go straight to the caller.
        // Both tries fill the same `save`.
        XMLSaver::Load(xml, save);
    } catch (const ParseError& error) {
        Log::Error("Could not load save file with Invariant culture, trying with current system culture instead. ({})",
                   error.what());
        LoadInCurrentCulture(xml, save);
    }
}

bool TryLoad(const Files::Path& file, SaveFileData& save, std::string_view title) {
    try {
        LoadFrom(file, save);
        return true;
    } catch (const std::exception& failure) {
        Log::Error("Could not load {}: {}.", title, Explain(failure));
        return false;
    }
}

}  // namespace

bool ProfileFile::Exists() {
    // A backup alone is enough, since `Load` can still read it when the file itself is gone.
    return Files::Exists(PathToRead()) || Files::Exists(BackedUpFile::BackupOf(MainPath()));
}

void ProfileFile::Load(SaveFileData& save) {
    if (!Files::Exists(MainPath()))
        Log::Warning("Save file not found at {}. Looking again in old path.", MainPath().string());
    Log::Info("Loading game from: {}", PathToRead().string());
    // One in the old place has no backup of its own.
    if (PathToRead() != MainPath() && TryLoad(PathToRead(), save, "save file")) return;
    BackedUpFile::Read(
        MainPath(),
        [&save](const Files::Path& from) {
            try {
                LoadFrom(from, save);
            } catch (const std::exception& failure) {
                // The new exception carries nothing but text, so the type name of the failure has
                // to go into it here.
                throw std::runtime_error(Explain(failure));
            }
        },
        "save file");
}

bool ProfileFile::Save(const SaveFileData& save) {
    try {
        Bytes line = save.GetSaveFileBytes();
        // `LoadFrom` passes the whole text to the decoder, so whatever is added here must be
        // something that `Base64::Decode` accepts.
        line.push_back('\n');
        // The profile in the old place is the write before the first one here.
        if (PathToRead() != MainPath()) Files::Copy(PathToRead(), BackedUpFile::BackupOf(MainPath()));
        // This has to follow the copy: once the main file exists, `PathToRead()` no longer leads
        // to the old place. If the copy throws, nothing is written and the result is false.
        BackedUpFile::Write(MainPath(), line);
    } catch (const std::exception& failure) {
        Log::Warning("Problem saving game: {}", Explain(failure));
        return false;
    }
    Log::Info("Game saved to {}", MainPath().string());
    return true;
}

}  // namespace brambleton
