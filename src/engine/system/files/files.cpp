/*
 * Reads and replaces whole files through system calls and turns their failures into `FileError`.
 * `Write` fills a temporary file beside the target, syncs it and renames it into place, so that
 * readers meet either the old or the new content. The temporary name carries the process number,
 * by which `RemoveAbandonedWrites` later tells a dead process's leftovers from a write still going
 * on. Paths holding a NUL are refused or reported as absent before the system sees them.
 */
#include "engine/system/files/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>

#include "engine/system/bytes.h"
#include "engine/system/scope_exit.h"

namespace brambleton::Files {
namespace {

[[noreturn]] void Fail(std::string_view verb, const Path& path, std::string_view reason) {
    throw FileError(fmt::format("Could not {} \"{}\": {}", verb, path.string(), reason));
}

// Call it straight after the failed call, before anything else can change `errno`.
[[noreturn]] void FailWithErrno(std::string_view verb, const Path& path) {
    Fail(verb, path, std::generic_category().message(errno));
}

/// The system would read such a path only up to the NUL, and so reach another file.
bool HasNul(const Path& path) {
    return path.native().find('\0') != std::string::npos;
}

// The result points into `path` and lasts only as long as it does.
const char* Checked(std::string_view verb, const Path& path) {
    if (HasNul(path)) Fail(verb, path.c_str(), "the name holds a NUL character");
    return path.c_str();
}

template <class Buffer>
Buffer ReadWhole(const Path& file, size_t sizeLimit) {
    // Opening a pipe would otherwise wait for a writer.
    const int descriptor = open(Checked("read", file), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) FailWithErrno("read", file);
    ScopeExit closing([&] { close(descriptor); });

    struct stat status;
    // Asks the open descriptor, not the path, so that the file checked is the one read, even if
    // another takes its name meanwhile.
    if (fstat(descriptor, &status) != 0) FailWithErrno("read", file);
    if (!S_ISREG(status.st_mode)) Fail("read", file, "it is not a file");
    if (std::cmp_greater(status.st_size, sizeLimit)) {
        Fail("read", file, fmt::format("it is larger than {} bytes", sizeLimit));
    }

    // The size is fixed here: what is added to the file later is not read, and if the file
    // shrinks, the buffer is cut to what arrived.
    Buffer content(status.st_size, 0);
    size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor, content.data() + filled, content.size() - filled));
        if (count < 0) FailWithErrno("read", file);
        if (count == 0) break;
        filled += count;
    }
    content.resize(filled);
    return content;
}

// One call may take only part of the content, so the loop goes on with the rest. On false, `errno`
// still tells the reason.
bool WriteAndSync(int descriptor, std::span<const uint8_t> content) {
    while (!content.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor, content.data(), content.size()));
        if (count < 0) return false;
        content = content.subspan(count);
    }
    return fsync(descriptor) == 0;
}

/// Makes a renaming last. Not every file system can, and the file is whole either way.
void SyncFolderOf(const Path& file) {
    const int descriptor = open(file.has_parent_path() ? file.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
    // Failure is ignored here, since the renaming has already succeeded.
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

constexpr std::string_view TemporaryPrefix = ".writing-";

// Process 412 gets names such as `.writing-412-7`. The same folder means the same file system,
// which `rename` needs, and the counter keeps the threads of one process apart.
Path TemporaryBeside(const Path& file) {
    static std::atomic<unsigned> counter;
    return file.parent_path() / fmt::format("{}{}-{}", TemporaryPrefix, getpid(), ++counter);
}

std::optional<pid_t> ParseProcess(std::string_view digits) {
    pid_t process = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, process);
    // The whole text must be a positive number that fits: "12x", "-5" and "0" are refused. `kill`
    // would take zero or a negative number for a group of processes.
    if (error != std::errc() || stop != end || digits.empty() || digits.front() == '-' || process <= 0) {
        return std::nullopt;
    }
    return process;
}

/// The process whose write a temporary file belongs to, if the name is that of one.
std::optional<pid_t> WriterOf(std::string_view name) {
    if (!name.starts_with(TemporaryPrefix)) return std::nullopt;
    name.remove_prefix(TemporaryPrefix.size());
    const size_t dash = name.find('-');
    if (dash == name.npos) return std::nullopt;
    const std::string_view counter = name.substr(dash + 1);
    // Both parts must be numbers, so that a player's file that merely starts with the prefix is
    // not taken for a leftover.
    if (counter.empty() || !std::ranges::all_of(counter, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return ParseProcess(name.substr(0, dash));
}

/// A process that exists but is not ours to signal is running all the same.
bool IsRunning(pid_t process) {
    // Signal 0 sends nothing and only asks whether the process could be signalled.
    return kill(process, 0) == 0 || errno == EPERM;
}

Date ToDate(const statx_timestamp& stamp) {
    return Date(std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec));
}

// On failure `errno` is left as it was set, for `Inspect` to report; `List` just leaves the file
// out.
std::optional<Entry> TryInspect(const Path& file) {
    struct statx status;
    constexpr unsigned wanted = STATX_SIZE | STATX_MTIME | STATX_BTIME;
    if (statx(AT_FDCWD, Checked("inspect", file), 0, wanted, &status) != 0) return std::nullopt;
    // The system marks which fields it could fill; without a time of birth, the last change stands
    // in for it.
    const bool knowsBirth = status.stx_mask & STATX_BTIME;
    return Entry{file, status.stx_size, ToDate(knowsBirth ? status.stx_btime : status.stx_mtime),
                 ToDate(status.stx_mtime)};
}

}  // namespace

Bytes ReadBytes(const Path& file, size_t sizeLimit) {
    return ReadWhole<Bytes>(file, sizeLimit);
}

std::string ReadText(const Path& file, size_t sizeLimit) {
    return ReadWhole<std::string>(file, sizeLimit);
}

void Write(const Path& file, std::span<const uint8_t> content, Access access) {
    const char* target = Checked("write", file);
    const Path temporary = TemporaryBeside(file);
    unlink(temporary.c_str());  // A run that crashed may have had our process number.
    // The process's umask still takes its share of these permissions.
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
    // `O_EXCL` makes this fail if the name exists, so the content never goes into a file that
    // someone else made.
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) FailWithErrno("write", file);
    // Runs on success too, when the temporary name is already gone and `unlink` finds nothing to
    // delete.
    ScopeExit tidying([&] {
        close(descriptor);
        unlink(temporary.c_str());
    });
    // The content must reach the disk before the renaming; otherwise a power cut could leave the
    // new name on unfinished content. The reason is read from `errno` before the tidying can
    // change it.
    if (!WriteAndSync(descriptor, content) || rename(temporary.c_str(), target) != 0) FailWithErrno("write", file);
    SyncFolderOf(file);
}

void Write(const Path& file, std::string_view content, Access access) {
    Write(file, AsBytes(content), access);
}

void Copy(const Path& from, const Path& to) {
    // The content passes through memory, so a file over the default size limit is refused and `to`
    // stays as it was.
    Write(to, ReadBytes(from));
}

void Move(const Path& from, const Path& to) {
    // A plain renaming: it fails if the two paths lie on different file systems.
    if (rename(Checked("move", from), Checked("write", to)) != 0) FailWithErrno("move", from);
    SyncFolderOf(to);
}

bool Delete(const Path& file) {
    if (unlink(Checked("delete", file)) == 0) return true;
    if (errno != ENOENT) FailWithErrno("delete", file);
    return false;
}

bool Exists(const Path& file) {
    std::error_code ignored;
    // Whatever the system cannot answer, such as for a folder that may not be searched, counts as
    // no.
    return !HasNul(file) && std::filesystem::is_regular_file(file, ignored);
}

bool FolderExists(const Path& folder) {
    std::error_code ignored;
    return !HasNul(folder) && std::filesystem::is_directory(folder, ignored);
}

void CreateFolder(const Path& folder) {
    std::error_code error;
    std::filesystem::create_directories(Checked("create", folder), error);
    if (error) Fail("create", folder, error.message());
}

Entry Inspect(const Path& file) {
    if (auto entry = TryInspect(file)) return *entry;
    // Does not return, so no value is needed after it.
    FailWithErrno("inspect", file);
}

std::vector<Entry> List(const Path& folder, std::string_view suffix) {
    std::vector<Entry> entries;
    std::error_code error;
    std::filesystem::directory_iterator item(Checked("list", folder), error);
    for (; !error && item != std::filesystem::directory_iterator(); item.increment(error)) {
        if (!item->path().filename().native().ends_with(suffix) || !Exists(item->path())) continue;
        // A file deleted since it was listed is skipped instead of failing the whole list.
        if (auto entry = TryInspect(item->path())) entries.push_back(*entry);
    }
    if (error) Fail("list", folder, error.message());
    // Files created at the same moment go by path, which keeps their order the same from call to
    // call.
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
        return a.created != b.created ? a.created > b.created : a.path < b.path;
    });
    return entries;
}

int RemoveAbandonedWrites(const Path& folder) {
    namespace fs = std::filesystem;
    // Collected first and deleted afterwards, so that the walk does not run over folders that it
    // is changing.
    std::vector<Path> abandoned;
    std::error_code error;
    fs::recursive_directory_iterator item(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && item != fs::recursive_directory_iterator(); item.increment(error)) {
        const std::optional<pid_t> writer = WriterOf(item->path().filename().native());
        std::error_code ignored;
        // `is_regular_file` follows links, so links are ruled out separately.
        if (writer && item->is_regular_file(ignored) && !item->is_symlink(ignored) && !IsRunning(*writer)) {
            abandoned.push_back(item->path());
        }
    }

    int removed = 0;
    for (const Path& file : abandoned) removed += unlink(file.c_str()) == 0;
    return removed;
}

bool IsPlainName(std::string_view name) {
    using namespace std::string_view_literals;
    // The `sv` suffix keeps the NUL as one of the characters searched for, where a plain literal
    // would end at it. "save.txt" passes; "..", "a/b" and an empty name do not.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == name.npos;
}

}  // namespace brambleton::Files
