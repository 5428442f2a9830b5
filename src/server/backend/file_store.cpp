#include "server/backend/file_store.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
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

constexpr std::string_view PartMark = ".part-";

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "host";
    std::string host(name);
    std::replace(host.begin(), host.end(), '-', '_');  // The dashes of the name part belong to the layout.
    return host;
}

/// "ID.part-HOST-PROCESS": whose write it is, so that a server can tell the writes of its own machine that a killed
/// process left from those of a server that runs on, perhaps on another machine sharing the folder.
std::string PartName(const std::string& uploadId) {
    return fmt::format("{}{}{}-{}", uploadId, PartMark, HostName(), getpid());
}

struct Part {
    std::string uploadId;
    std::string host;
    pid_t process = 0;
};

std::optional<Part> ParsePart(const std::string& name) {
    const size_t mark = name.find(PartMark);
    const size_t dash = name.rfind('-');
    if (mark == std::string::npos || mark == 0 || dash < mark + PartMark.size()) return std::nullopt;
    Part part{name.substr(0, mark), name.substr(mark + PartMark.size(), dash - mark - PartMark.size())};
    const std::string digits = name.substr(dash + 1);
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    part.process = std::stoi(digits);
    return part;
}

/// A process that this one started after cannot still be writing, whatever number it had.
bool HasEnded(pid_t process) {
    return process == getpid() || (kill(process, 0) != 0 && errno == ESRCH);
}

void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

/// Written whole and synced, under a name that nothing serves.
void WritePart(const std::filesystem::path& path, std::string_view bytes) {
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0640);
    if (file < 0) throw std::runtime_error("Could not create " + path.string());
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(file, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            ::close(file);
            throw std::runtime_error("Could not write " + path.string());
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(file) != 0 || ::close(file) != 0) throw std::runtime_error("Could not sync " + path.string());
}

}  // namespace

FileStore::FileStore(Database& database, const ServerSettings& settings)
    : database(database), settings(settings), root(settings.dataFolder / "files") {
    std::filesystem::create_directories(root);
    FinishCutShortWrites();
}

void FileStore::FinishCutShortWrites() {
    const std::string host = HostName();
    for (const auto& item : std::filesystem::directory_iterator(root)) {
        const std::optional<Part> part = ParsePart(item.path().filename().string());
        if (!part || part->host != host || !HasEnded(part->process)) continue;
        std::error_code error;
        if (Find(part->uploadId)) {
            spdlog::info("Finishing the upload {}, whose server stopped after recording it", part->uploadId);
            std::filesystem::rename(item.path(), PathOf(part->uploadId), error);
        } else {
            spdlog::info("Deleting the upload {}, whose server stopped before recording it", part->uploadId);
            std::filesystem::remove(item.path(), error);
        }
        if (error) spdlog::warn("Could not tidy {}: {}", item.path().string(), error.message());
    }
    SyncFolder(root);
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
    // The record makes the file: a server that stops before it is committed leaves a part that the next start deletes,
    // and one that stops after leaves a part that the next start puts in place.
    const std::filesystem::path part = root / PartName(file.id);
    WritePart(part, bytes);
    try {
        Database::Transaction sql(database);
        *sql << "INSERT INTO uploads (id, user_id, folder, file_name, size, sha1, created) VALUES (:i, :u, :f, :n, "
                ":s, :h, :t)",
            soci::use(file.id), soci::use(file.userId), soci::use(file.folder), soci::use(file.fileName),
            soci::use(Kept(static_cast<long long>(file.size))), soci::use(file.sha1),
            soci::use(Kept(static_cast<long long>(NowMilliseconds())));
        sql.Commit();
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        throw;
    }
    std::filesystem::rename(part, PathOf(file.id));
    SyncFolder(root);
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
