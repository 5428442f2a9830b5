/*
 * Keeps a second copy of each file that it replaces and reads that copy when the file itself
 * fails. `Read` remembers which files were damaged, and `Write` consults this so as not to copy a
 * damaged file over its good backup. The memory is shared by all threads under one lock, which is
 * not held while files are read or written.
 */
#include "engine/system/files/backed_up_file.h"

#include <mutex>
#include <set>

#include "engine/system/log.h"

namespace brambleton::BackedUpFile {
namespace {

struct Damage {
    std::mutex lock;
    std::set<Files::Path> damaged;  ///< Read from the backup and not written since: the backup is the good copy.
    std::vector<Files::Path> fellBack;
};

Damage& Damaged() {
    static Damage damage;
    return damage;
}

}  // namespace

Files::Path BackupOf(const Files::Path& file) {
    Files::Path backup = file;
    return backup += ".bak";
}

void Write(const Files::Path& file, std::span<const uint8_t> content, Files::Access access) {
    bool damaged = false;
    {
        const std::scoped_lock locked(Damaged().lock);
        damaged = Damaged().damaged.contains(file);
    }
    // The backup is as private as the file.
    if (!damaged && Files::Exists(file)) Files::Write(BackupOf(file), Files::ReadBytes(file), access);
    // The backup is complete before the file is touched. If this throws, the damage mark stays and
    // goes on protecting the backup.
    Files::Write(file, content, access);
    const std::scoped_lock locked(Damaged().lock);
    Damaged().damaged.erase(file);
}

void Write(const Files::Path& file, std::string_view content, Files::Access access) {
    // The namespace is spelled out because `Files::Access` would otherwise bring in `Files::Write`
    // as an equal match.
    BackedUpFile::Write(file, std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()), access);
}

bool Delete(const Files::Path& file) {
    // The backup goes first: left on its own, it would let `Read` bring the deleted file back.
    Files::Delete(BackupOf(file));
    {
        const std::scoped_lock locked(Damaged().lock);
        Damaged().damaged.erase(file);
    }
    return Files::Delete(file);
}

// `read` may run twice, so it must cope with whatever its failed first run left behind.
bool Read(const Files::Path& file, const std::function<void(const Files::Path& from)>& read, std::string_view what) {
    const bool exists = Files::Exists(file);
    if (exists) {
        try {
            read(file);
            return true;
        } catch (const std::exception& failure) {
            Log::Error("Could not load {}: {}", what, failure.what());
        }
    }
    const Files::Path backup = BackupOf(file);
    if (!Files::Exists(backup)) return false;
    Log::Info("Trying to load backup file: {}", backup.string());
    try {
        read(backup);
    } catch (const std::exception& failure) {
        Log::Error("Could not load the backup of {}: {}", what, failure.what());
        return false;
    }
    const std::scoped_lock locked(Damaged().lock);
    // A missing file needs no mark, as there is nothing that `Write` could copy over the backup.
    if (exists) Damaged().damaged.insert(file);
    Damaged().fellBack.push_back(file);
    return true;
}

std::vector<Files::Path> TakeFallBacks() {
    const std::scoped_lock locked(Damaged().lock);
    return std::exchange(Damaged().fellBack, {});
}

}  // namespace brambleton::BackedUpFile
