/*
 * Finds names and paths for new local saves that don't clash with existing ones, on disk or in a
 * list the caller passes. GetValidFilename sanitises a suggested name and numbers it until it is
 * free, while a blank one becomes the level's name plus a sequence number. Those numbers are kept
 * by scene in the main user's save data, so drawing one changes that data. An automatic name
 * checked against the disk is claimed at once with an empty file, and RemoveUnfinishedLocalSaves
 * deletes claims left empty.
 */
#include "engine/scene/scene.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "game/core/levels/level_title.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/ramfs/ram_fs.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

using Names = QuickSaver::Names;

constexpr int MaxAutomaticNames = 999'999;
constexpr int MaxNameSuffix = 100;
constexpr int SequenceDigits = 3;

std::string FileOf(const std::string& basePath, LevelTypes levelType) {
    return basePath + QuickSaver::GetLocalSaveSuffixForLevelType(levelType) + QuickSaver::Extension;
}

std::string InLevelFolder(const std::string& name) {
    return SaveFolders::Levels() + "/" + name;
}

/// By a level of any type.
bool IsPathTaken(const std::string& basePath, const Names* existingFiles) {
    // One type's file is enough to take a name, so Fort is refused for a versus level when the
    // challenge file of Fort exists. Entries of a list have to be full paths, spelled as FileOf
    // builds them.
    return std::ranges::any_of(EnumValues<LevelTypes>(), [&](LevelTypes levelType) {
        const std::string file = FileOf(basePath, levelType);
        return existingFiles ? Contains(*existingFiles, file) : Files::Exists(file);
    });
}

bool IsNameTaken(const std::string& name, const Names* existingNames) {
    return existingNames ? Contains(*existingNames, name) : QuickSaver::CheckLocalSaveExists(name);
}

std::map<std::string, int>& SequenceNumbers() {
    return StatTracker::Instance().GetSaveFileDataForMainUser().snapshotSequenceNumbers;
}

// The number is counted by scene but the name is localised, so a change of language keeps the
// count going. With a level called Farm, 7 gives Farm.007.
std::string AutomaticName(int number) {
    const LevelName level = LevelNameOfScene(Scene::Name());
    return QuickSaver::SanitizePath(LocalizedLevelName(level), "_") + "." +
           QuickSaver::GetZeroPaddedNumberString(number, SequenceDigits);
}

std::string AutomaticFileNotAmong(const Names& existingFiles, LevelTypes levelType) {
    Names saveNames;
    // A listed save Farm.007.c is cut back to Farm.007, because automatic names are compared
    // without folder, extension or type suffix.
    for (const std::string& file : existingFiles) {
        saveNames.push_back(QuickSaver::GetSnapshotNameWithoutSuffix(Files::Path(file).stem().string()));
    }
    const std::string name = QuickSaver::GetNewLocalSaveName(&saveNames);
    return name.empty() ? "" : FileOf(InLevelFolder(name), levelType);
}

/// Answers with what went wrong, if anything.
std::optional<std::string> Reserve(const std::string& file) {
    try {
        Files::Write(file, std::string_view());
        return std::nullopt;
    } catch (const FileError& failure) {
        return failure.what();
    }
}

std::string ReserveAutomaticFile(LevelTypes levelType) {
    for (std::string name; !(name = QuickSaver::GetNewLocalSaveName()).empty();) {
        std::string file = FileOf(InLevelFolder(name), levelType);
        const std::optional<std::string> firstFailure = Reserve(file);
        if (!firstFailure) return file;

        // This repeats the number just drawn, so the same file gets a second attempt. If the
        // failed write left a file behind, the name counts as taken and comes back empty, and the
        // loop draws the next number.
        name = QuickSaver::GetAlternateNewLocalSaveName();
        if (name.empty()) continue;

        file = FileOf(InLevelFolder(name), levelType);
        const std::optional<std::string> secondFailure = Reserve(file);
        if (!secondFailure) return file;

        Log::Error("Couldn't open file for writing:\n Ex1: {}\nEx2: {}", *firstFailure, *secondFailure);
        break;
    }
    return "";
}

}  // namespace

std::string QuickSaver::GetNewLocalSaveName(const Names* existingNames) {
    // Numbers that turn out to be taken stay used up. After MaxAutomaticNames tries, the empty
    // result means that no name was found.
    for (int tries = 0; tries < MaxAutomaticNames; ++tries) {
        std::string name = AutomaticName(GetNextSequenceNumber(Scene::Name()));
        if (!IsNameTaken(name, existingNames)) return name;
    }
    return "";
}

std::string QuickSaver::GetAlternateNewLocalSaveName(const Names* existingNames) {
    // Reads the current number without advancing it; a scene that has none yet starts at 1.
    const std::string name = AutomaticName(SequenceNumbers().try_emplace(Scene::Name(), 1).first->second);
    return IsNameTaken(name, existingNames) ? "" : name;
}

int QuickSaver::GetNextSequenceNumber(const std::string& sceneName) {
    return ++SequenceNumbers()[sceneName];
}

std::string QuickSaver::GetZeroPaddedNumberString(int value, int minimumDigits) {
    // Pads but doesn't cut: with 3 digits, 7 becomes 007 and 1000 stays 1000.
    return fmt::format("{:0>{}}", value, minimumDigits);
}

bool QuickSaver::CheckLocalSaveExists(const std::string& saveName) {
    return CheckLocalSaveExistsThreadSafe(SaveFolders::Levels(), saveName);
}

bool QuickSaver::CheckLocalSaveExistsThreadSafe(const std::string& folder, const std::string& saveName) {
    return IsPathTaken(folder + "/" + saveName, nullptr);
}

void QuickSaver::RemoveUnfinishedLocalSaves() {
    if (RamFS::PlatformUsesRamFS() || !Files::FolderExists(SaveFolders::Levels())) return;
    try {
        for (const Files::Entry& file : Files::List(SaveFolders::Levels(), Extension)) {
            // An empty file may also be a name just reserved, so this must not run between
            // reserving and writing a save.
            if (file.size != 0) continue;
            Log::Warning("Deleting the empty local save {}: the game stopped before writing it", file.path.string());
            Files::Delete(file.path);
        }
    } catch (const FileError& failure) {
        Log::Error("Could not tidy the local saves: {}", failure.what());
    }
}

std::string QuickSaver::GetValidFilename(std::string_view suggestedName, LevelTypes levelType,
                                         const Names* existingFiles) {
    const std::string name = SanitizePath(Trim(suggestedName), "_");
    if (name.empty()) {
        // Without a list, the automatic file already exists, empty, when its path is returned; a
        // suggested name, or a list, leaves the disk untouched.
        return existingFiles ? AutomaticFileNotAmong(*existingFiles, levelType) : ReserveAutomaticFile(levelType);
    }
    const std::string basePath = EnsureUniqueLocalLevelName(InLevelFolder(name), existingFiles);
    return basePath.empty() ? "" : FileOf(basePath, levelType);
}

std::string QuickSaver::EnsureUniqueLocalLevelName(const std::string& basePath, const Names* existingFiles) {
    // Tries Fort, then Fort_1 up to Fort_100, and gives up with an empty string after these 101
    // candidates.
    for (int number = 0; number <= MaxNameSuffix; ++number) {
        std::string candidate = number == 0 ? basePath : fmt::format("{}_{}", basePath, number);
        if (!IsPathTaken(candidate, existingFiles)) return candidate;
    }
    return "";
}

std::string QuickSaver::GetLocalSaveSuffixForLevelType(LevelTypes levelType) {
    return levelType == LevelTypes::Versus ? ".v" : levelType == LevelTypes::Challenge ? ".c" : "";
}

std::string QuickSaver::GetLocalSaveExtraSuffix(std::string_view nameWithoutExtension) {
    return GetLocalSaveSuffixForLevelType(InferLevelTypeFromFilename(nameWithoutExtension));
}

LevelTypes QuickSaver::InferLevelTypeFromFilename(std::string_view nameWithoutExtension) {
    if (nameWithoutExtension.ends_with(".c")) return LevelTypes::Challenge;
    return nameWithoutExtension.ends_with(".v") ? LevelTypes::Versus : LevelTypes::Any;
}

std::string QuickSaver::GetSnapshotNameWithoutSuffix(std::string_view nameWithoutExtension) {
    nameWithoutExtension.remove_suffix(GetLocalSaveExtraSuffix(nameWithoutExtension).size());
    return std::string(nameWithoutExtension);
}

std::string QuickSaver::SanitizePath(std::string_view text, std::string_view replacement) {
    // The explicit length 1 is needed, since a bare "\0" literal would convert to an empty
    // string_view.
    return ReplaceAll(ReplaceAll(std::string(text), std::string_view("\0", 1), replacement), "/", replacement);
}

}  // namespace brambleton
