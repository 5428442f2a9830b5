#include "server/backend/file_store.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <stdexcept>

#include "server/backend/level_codes.h"
#include "server/backend/refusal.h"
#include "server/backend/server_clock.h"
#include "server/server_settings.h"
#include "server/sql/database.h"

namespace brambleton::server {
namespace {

constexpr size_t MaxFileName = 200;

std::string Sha1Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 15];
    }
    return text;
}

/// Written whole or not at all: a temporary file, synced, then renamed.
void WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temporary = path.string() + ".part";
    int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0640);
    if (file < 0) throw std::runtime_error("Could not create " + temporary.string());
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(file, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            ::close(file);
            throw std::runtime_error("Could not write " + temporary.string());
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(file) != 0 || ::close(file) != 0) throw std::runtime_error("Could not sync " + temporary.string());
    std::filesystem::rename(temporary, path);
}

}  // namespace

FileStore::FileStore(Database& database, const ServerSettings& settings)
    : database(database), settings(settings), root(settings.dataFolder / "files") {
    std::filesystem::create_directories(root);
}

bool FileStore::IsFolder(const std::string& folder) {
    return folder == LevelFolder || folder == ThumbnailFolder;
}

std::string FileStore::Store(const std::string& userId, const std::string& folder, const std::string& fileName,
                             std::string_view bytes) {
    if (!IsFolder(folder)) throw BadRequest("Files go to \"uploadedLevels\" or \"thumbnails\"");
    if (fileName.empty() || fileName.size() > MaxFileName) throw BadRequest("The file name is empty or too long");
    if (static_cast<int64_t>(bytes.size()) > settings.maxUploadBytes) {
        throw Refusal(413, Reason::UploadTooLarge, "The file is larger than this server takes");
    }
    StoredFile file{RandomId(), userId, folder, fileName, static_cast<int64_t>(bytes.size()), Sha1Hex(bytes)};
    // The same file again, as a level shared a second time sends it, replaces the one stored: which is to keep it.
    if (std::optional<std::string> same = FindSame(file)) return *same;
    WriteWhole(PathOf(file.id), bytes);
    Database::Transaction sql(database);
    *sql << "INSERT INTO uploads (id, user_id, folder, file_name, size, sha1, created) VALUES (:i, :u, :f, :n, :s, "
            ":h, :t)",
        soci::use(file.id), soci::use(file.userId), soci::use(file.folder), soci::use(file.fileName),
        soci::use(Kept(static_cast<long long>(file.size))), soci::use(file.sha1),
        soci::use(Kept(static_cast<long long>(NowMilliseconds())));
    sql.Commit();
    return file.id;
}

std::optional<std::string> FileStore::FindSame(const StoredFile& file) {
    Database::Reader sql(database);
    std::string id;
    soci::indicator found = soci::i_null;
    *sql << "SELECT id FROM uploads WHERE user_id = :u AND folder = :f AND file_name = :n AND size = :s AND sha1 = :h "
            "ORDER BY created DESC, id LIMIT 1",
        soci::use(file.userId), soci::use(file.folder), soci::use(file.fileName),
        soci::use(Kept(static_cast<long long>(file.size))), soci::use(file.sha1), soci::into(id, found);
    if (found != soci::i_ok || !std::filesystem::exists(PathOf(id))) return std::nullopt;
    return id;
}

std::optional<StoredFile> FileStore::Find(const std::string& uploadId) {
    Database::Reader sql(database);
    return Find(*sql, uploadId);
}

std::optional<StoredFile> FileStore::Find(soci::session& sql, const std::string& uploadId) {
    StoredFile file;
    long long size = 0;
    soci::indicator found = soci::i_null;
    sql << "SELECT id, user_id, folder, file_name, size, sha1 FROM uploads WHERE id = :i", soci::use(uploadId),
        soci::into(file.id, found), soci::into(file.userId), soci::into(file.folder), soci::into(file.fileName),
        soci::into(size), soci::into(file.sha1);
    if (found != soci::i_ok) return std::nullopt;
    file.size = size;
    return file;
}

std::optional<StoredFile> FileStore::FindNewest(const std::string& userId, const std::string& folder,
                                                const std::string& fileName) {
    std::string id;
    soci::indicator found = soci::i_null;
    {
        Database::Reader sql(database);
        *sql << "SELECT id FROM uploads WHERE user_id = :u AND folder = :f AND file_name = :n ORDER BY created DESC, "
                "id LIMIT 1",
            soci::use(userId), soci::use(folder), soci::use(fileName), soci::into(id, found);
    }
    if (found != soci::i_ok) return std::nullopt;
    return Find(id);
}

std::string FileStore::Link(const StoredFile& file) const {
    return settings.LinkBase() + "/files/" + file.folder + "/" + file.id;
}

std::filesystem::path FileStore::PathOf(const std::string& uploadId) const {
    return root / uploadId;
}

}  // namespace brambleton::server
