/*
 * Writes the game's files round after round without end, and in another run loads them and reports
 * the round that each one holds. The round number is stored where the loader can read it back: in
 * a statistic, a preference, a preset's description and an attribute of the snapshot. The writer
 * prints a kind only after its write has returned, so its output tells how far it had come when
 * the process was killed. Both sides start the engine headless and load everything before they
 * touch a file.
 */
#include "game_files.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/engine.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/objects/object.h"
#include "engine/system/files/backed_up_file.h"
#include "engine/system/files/files.h"
#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/level_thumbnail_cache.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton::kill_check {
namespace {

constexpr const char* PresetName = "Kill";
constexpr const char* PreferenceKey = "killCheck.round";
constexpr const char* SnapshotName = "Kill";
constexpr const char* RoundAttribute = "killRound";
constexpr double FrameSeconds = 1.0 / 60;
constexpr int MostFramesForFiles = 6000;

void Say(const std::string& line) {
    // Flushed at once, because a killed process loses whatever is still in its output buffer.
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

EngineOptions Headless(const std::filesystem::path& dataFolder) {
    return {.headless = true, .dataFolder = dataFolder, .seed = 1};
}

/// Until the file worker has handed back every completion.
void SettleFiles() {
    // The frame comes before the check, so at least one always runs. The limit is 6000 frames, or
    // 100 seconds of game time, and then it throws.
    for (int frame = 0; frame < MostFramesForFiles; ++frame) {
        Frame::Run(FrameSeconds);
        if (WorkerThreadManager::Instance().IsIdle()) return;
    }
    throw std::runtime_error("the file worker never finished");
}

std::string SnapshotPath() {
    return SaveFolders::Levels() + "/" + SnapshotName + QuickSaver::Extension;
}

GameSettings::PresetPtr FindPreset() {
    const auto& presets = GameSettings::GetInstance().RulePresetList();
    // Skips empty entries and a premade preset that has the same name, which must not be
    // overwritten.
    auto found = std::ranges::find_if(
        presets, [](const auto& preset) { return preset && !preset->IsPremade && preset->Name == PresetName; });
    return found == presets.end() ? nullptr : *found;
}

/// The round a text holds; 0 for anything that is not one.
int RoundIn(std::string_view text) {
    return TryParseNumber<int>(text).value_or(0);
}

/// As the game does from its start to the main menu.
void LoadEverything() {
    WorkerThreadManager::Instance().Initialize();
    LevelThumbnailCache::Instance().Initialize();
    QuickSaver::RemoveUnfinishedLocalSaves();
    StatTracker::Instance().LoadGameForMainUser();
    // Whatever the steps above gave to the file worker is finished before a caller reads or writes
    // on.
    SettleFiles();
}

void WriteProfile(int round) {
    SaveFileData& profile = StatTracker::Instance().GetSaveFileDataForMainUser();
    profile.GetStat(Stats::Jumps).Set(round);
    // Stays from 0 to 0.99: round 250 gives 0.5. Only the jumps are read back as the round.
    profile.MusicVolume = static_cast<float>(round % 100) / 100;
    StatTracker::Instance().SaveGameForAllUsers();
}

void WritePreset(int round) {
    bool saved = false;
    // Holds a reference to the local `saved`, so it has to run before this function returns, which
    // is what SettleFiles waits for. A null preset counts as a failed save.
    const auto done = [&saved](GameSettings::PresetPtr preset) { saved = preset != nullptr; };
    // The first round in a new folder creates the preset; later ones find it and write over it.
    if (GameSettings::PresetPtr old = FindPreset()) {
        GameRulePreset::OverwriteRules(old, PresetName, std::to_string(round), {}, done);
    } else {
        GameRulePreset::SaveRules(PresetName, std::to_string(round), {}, done);
    }
    SettleFiles();  // The file worker compresses and writes the rules.
    if (!saved) throw std::runtime_error("the preset was not saved");
}

/// The game writes a snapshot over the level that it opened, and so knows whether the file was damaged.
void WriteSnapshot(int round) {
    // The document is dropped, as only the opening matters here. In a new folder there is no file
    // to open yet.
    if (Files::Exists(SnapshotPath())) QuickSaver::TryLoadSnapshotXMLFromPath(SnapshotPath());
    pugi::xml_document document;
    pugi::xml_node scene = document.append_child("scene");
    scene.append_attribute("levelSceneName") = "Farm";
    scene.append_attribute("saveFormatVersion") = "1";
    scene.append_attribute(RoundAttribute) = round;
    if (!QuickSaver::SaveBytesToFile(GetCompressedBytesFromXmlDoc(document), SnapshotPath())) {
        throw std::runtime_error("the snapshot was not saved");
    }
}

/// A new local save under the next automatic name, as the save button makes one.
void SaveNewLevel(QuickSaver& saver) {
    // Unlike the other writers, which replace their file, this adds one each round, so the folder
    // grows as the rounds go on.
    bool saved = false;
    saver.DoLocalSave("", LevelTypes::Any, false, [&saved](bool success, const std::string&) { saved = success; });
    SettleFiles();
    if (!saved) throw std::runtime_error("the level was not saved");
}

/// Local saves that the game could not open.
int CountUnreadableLevels() {
    int unreadable = 0;
    for (const Files::Entry& file : Files::List(SaveFolders::Levels(), QuickSaver::Extension)) {
        // Adds 1 for a null document. The snapshot lies in the same folder, so a damaged one is
        // counted here as well as reported as round -1.
        unreadable += !QuickSaver::TryLoadSnapshotXMLFromPath(file.path.string());
    }
    return unreadable;
}

// Gives 0 when there is no file, -1 when there is one that cannot be opened, and otherwise its
// round; a snapshot without the attribute also reads as 0.
int SnapshotRound() {
    if (!Files::Exists(SnapshotPath())) return 0;
    XmlDocument document = QuickSaver::TryLoadSnapshotXMLFromPath(SnapshotPath());
    return document ? document->child("scene").attribute(RoundAttribute).as_int() : -1;
}

/// Files that a cut-short write left behind, and snapshots that hold nothing: the game would list them as levels.
int CountLeftovers(const std::filesystem::path& dataFolder) {
    int leftovers = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(dataFolder)) {
        const std::string name = item.path().filename().string();
        // The size is asked last, since file_size throws for a folder.
        const bool emptySnapshot =
            name.ends_with(QuickSaver::Extension) && item.is_regular_file() && item.file_size() == 0;
        // A file that meets both conditions still adds only 1.
        leftovers += name.starts_with(".writing-") || emptySnapshot;
    }
    return leftovers;
}

}  // namespace

// Ends only when the process is killed or a write throws. `firstRound` should be at least 1,
// because the report uses 0 for a preset or snapshot that is not there.
int WriteForever(const std::filesystem::path& dataFolder, int firstRound) {
    Log::SetPrintLevel(Log::Level::Error);
    const Engine engine(Headless(dataFolder));
    LoadEverything();
    Ref<QuickSaver> saver = Object::Create("Quick Saver")->Add<QuickSaver>();
    for (int round = firstRound;; ++round) {
        // Printed before the round's first write. If the output ends with "round 7" and "profile
        // 7", the kill came after the profile's save had returned, and the preferences may hold
        // round 7 or still the one before.
        Say(fmt::format("round {}", round));
        WriteProfile(round);
        Say(fmt::format("profile {}", round));
        Preferences::SetInt(PreferenceKey, round);
        Say(fmt::format("preferences {}", round));
        WritePreset(round);
        Say(fmt::format("preset {}", round));
        WriteSnapshot(round);
        Say(fmt::format("snapshot {}", round));
        SaveNewLevel(*saver);
        Say(fmt::format("level {}", round));
    }
}

// Gives the first match at any depth, or an empty path when there is none. A kind outside the
// table makes `at` throw as soon as a regular file is met.
std::filesystem::path FileOf(const std::filesystem::path& dataFolder, std::string_view kind) {
    const std::map<std::string_view, std::string> names = {
        {"profile", "saveData.brt"},
        {"preferences", "preferences.xml"},
        {"preset", std::string(PresetName) + ".ruleset"},
        {"snapshot", std::string(SnapshotName) + QuickSaver::Extension}};
    for (const auto& item : std::filesystem::recursive_directory_iterator(dataFolder)) {
        if (item.is_regular_file() && item.path().filename() == names.at(kind)) return item.path();
    }
    return {};
}

int LoadAndReport(const std::filesystem::path& dataFolder) {
    bool backupSaidSo = false;
    // Created before the engine so that it hears the lines logged while the engine starts and
    // loads. The flag stays set after the first such line, whichever file it was about.
    const Log::Listener listening([&backupSaidSo](Log::Level, std::string_view line) {
        backupSaidSo = backupSaidSo || line.starts_with("Trying to load backup file");
    });
    Log::SetPrintLevel(Log::Level::Error);
    const Engine engine(Headless(dataFolder));
    LoadEverything();

    // The same form of line as WriteForever prints, a kind and its round, so the two outputs can
    // be compared.
    Say(fmt::format("profile {}", StatTracker::Instance().GetSaveFileDataForMainUser().GetStat(Stats::Jumps).count));
    Say(fmt::format("preferences {}", Preferences::GetInt(PreferenceKey)));
    const GameSettings::PresetPtr preset = FindPreset();
    Say(fmt::format("preset {}", preset ? RoundIn(preset->Description) : 0));
    Say(fmt::format("snapshot {}", SnapshotRound()));
    Say(fmt::format("unreadable {}", CountUnreadableLevels()));
    // Asked only after the preferences, preset, snapshot and levels above have been read. A kind
    // is printed when its file name is among the fall-backs and the log has also spoken of a
    // backup; files are matched by name alone, without their folder.
    for (const Files::Path& file : BackedUpFile::TakeFallBacks()) {
        for (const char* kind : Kinds) {
            if (backupSaidSo && FileOf(dataFolder, kind).filename() == file.filename())
                Say(fmt::format("backup-{}", kind));
        }
    }
    Say(fmt::format("leftovers {}", CountLeftovers(dataFolder)));
    return 0;
}

}  // namespace brambleton::kill_check
