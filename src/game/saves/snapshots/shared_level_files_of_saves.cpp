/*
 * Gives the online queries access to the saves' path, thumbnail and recent-code functions through
 * the SharedLevelFiles interface. Requests pass straight on to QuickSaver, except for downloaded
 * codes, which go to the save data.
 */
#include "game/online/backend/queries/shared_level_files.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {

namespace {

class SharedLevelFilesOfSaves final : public SharedLevelFiles {
public:
    std::string SanitizePath(std::string_view text, std::string_view replacement) const override {
        return QuickSaver::SanitizePath(text, replacement);
    }
    std::string PreferredThumbnailFormatExtension() const override {
        return QuickSaver::PreferredThumbnailFormatExtension();
    }
    std::string PreferredThumbnailFormatMimeType() const override {
        return QuickSaver::PreferredThumbnailFormatMimeType();
    }
    void AddRecentDownloadedCode(const std::string& formattedCode, const std::string& name) override {
        // The code is noted for all active users, not just the main one.
        for (SaveFileData* save : StatTracker::Instance().GetActiveUserSaveFileDatas()) {
            save->AddRecentSnapshotCode(SaveFileData::RecentSnapshotEntry::SnapshotType::Downloaded, formattedCode,
                                        name);
        }
    }
};

SharedLevelFilesOfSaves sharedLevelFiles;
// Installs during static initialisation; sharedLevelFiles stands above it because such objects of
// one file are constructed in order of definition.
[[maybe_unused]] const bool queriesFindTheSaves = (SharedLevelFiles::Install(sharedLevelFiles), true);

}  // namespace

}  // namespace brambleton
