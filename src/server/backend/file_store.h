#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace soci {
class session;
}

namespace brambleton::server {

class Database;
struct ServerSettings;

/// One stored file, as its upload left it.
struct StoredFile {
    std::string id;
    std::string userId;
    std::string folder;
    std::string fileName;
    int64_t size = 0;
    std::string sha1;
};

/// Uploaded levels and thumbnails. The bytes lie under the data folder at a name that the server picks; the name the
/// uploader gave is only remembered, so no request chooses a path on disk.
class FileStore {
public:
    static constexpr std::string_view LevelFolder = "uploadedLevels";
    static constexpr std::string_view ThumbnailFolder = "thumbnails";

    FileStore(Database& database, const ServerSettings& settings);

    /// Refuses an unknown folder and a file above the upload limit. Gives the new upload's id, or that of the
    /// caller's upload that already holds the same bytes under the same folder and name.
    std::string Store(const std::string& userId, const std::string& folder, const std::string& fileName,
                      std::string_view bytes);

    std::optional<StoredFile> Find(const std::string& uploadId);
    /// The same through a connection that the caller holds, as inside a transaction.
    static std::optional<StoredFile> Find(soci::session& sql, const std::string& uploadId);
    /// The newest upload of that user under that folder and name.
    std::optional<StoredFile> FindNewest(const std::string& userId, const std::string& folder,
                                         const std::string& fileName);

    /// Where anyone may fetch the file; the folder's name stands just before the file's.
    std::string Link(const StoredFile& file) const;
    std::filesystem::path PathOf(const std::string& uploadId) const;

    static bool IsFolder(const std::string& folder);

private:
    /// Puts in place the files of recorded uploads whose server was killed before it could, and deletes those that
    /// were never recorded. Only the parts of ended processes of this machine are touched.
    void FinishCutShortWrites();
    /// An upload of that user that already holds these bytes under that folder and name.
    std::optional<std::string> FindSame(const StoredFile& file);

    Database& database;
    const ServerSettings& settings;
    std::filesystem::path root;
};

}  // namespace brambleton::server
