/*
 * Reads the two volumes from a small JSON file in the data folder and applies them, logging an
 * error if the file is missing or unusable.
 */
#include <nlohmann/json.hpp>

#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

void StatTracker::TryLoadDefaultVolume() {
    // Being static, these keep the last values read, and a key missing from the file falls back to
    // them, or to -1 the first time.
    static float defaultVolumeBGM = -1;
    static float defaultVolumeSFX = -1;

    Log::Info("Loading default volume...");
    Files::Path path = DataFolder::Path() / "lastvol.config";
    if (!Files::Exists(path)) return Log::Error("No previous volume file found!");
    try {
        // With exceptions turned off, bad JSON gives a discarded value, which the object test
        // below catches. A volume of the wrong type still throws, and is caught further down.
        auto volumes = nlohmann::json::parse(Files::ReadText(path), nullptr, false);
        if (!volumes.is_object()) return Log::Error("Default volume file did not parse correctly...");
        defaultVolumeBGM = volumes.value("bgmVolume", defaultVolumeBGM);
        defaultVolumeSFX = volumes.value("sfxVolume", defaultVolumeSFX);
        SaveFileData::ApplySoundVolumes(defaultVolumeBGM, defaultVolumeSFX);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("Error while trying to parse default volume: {}", error.what());
    } catch (const FileError& error) {
        Log::Error("Error while trying to read default volume: {}", error.what());
    }
}

}  // namespace brambleton
