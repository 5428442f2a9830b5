/*
 * Serves level pictures from memory first, then from a local file or the online back end, and
 * hands them to a callback. Both ways end in `DecodeAndCache`, which stores the picture under its
 * file path, so a later request for that path is answered at once. Each update drops the oldest
 * surplus entries that no living component shows. Users are matched by picture, not by path,
 * because the picture is what a callback receives.
 */
#include "game/saves/snapshots/level_thumbnail_cache.h"

#include "engine/render/images/picture.h"
#include "engine/scene/frame/time.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/ramfs/ram_fs.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

using ReturnCode = RamFS::FSOperationReturnCode;

constexpr int DaysToKeepDownloads = 7;
constexpr int MaxSide = 4096;  ///< Pixels. Thumbnails come from other players.

/// Answers with no bytes if there is no such file.
void ReadLocalFile(const std::string& path, const std::function<void(const Bytes&)>& onRead) {
    // A missing file is an ordinary case and is not logged. `onRead` runs after an error as well,
    // so the caller gets its answer either way.
    if (RamFS::PlatformUsesRamFS()) {
        return RamFS::AddReadFileOperation(path, [path, onRead](ReturnCode code, const Bytes& bytes) {
            if (code != ReturnCode::OK && code != ReturnCode::FileNotFound) {
                Log::Error("Error reading thumbnail \"{}\" from RamFS", path);
            }
            onRead(bytes);
        });
    }
    // Both jobs share this buffer: the first fills it and the second passes it on. It must outlive
    // this call. If reading throws, it stays empty, which callers take as "no picture".
    auto bytes = std::make_shared<Bytes>();
    const auto read = [path, bytes] {
        try {
            if (Files::Exists(path)) *bytes = Files::ReadBytes(path);
        } catch (const FileError& failure) {
            Log::Error("Exception while reading thumbnail: {}", failure.what());
        }
    };
    WorkerThreadManager::Instance().AddFileOpJob(read, [bytes, onRead] { onRead(*bytes); });
}

// The path decides where the bytes go: under `RamFS` only local thumbnails go into the image,
// while downloads are written to disk. The lambdas hold their own copies, since they can run after
// the caller's bytes are gone.
void WriteDownload(const std::string& path, const Bytes& bytes) {
    const auto complain = [path] { Log::Error("Could not save thumbnail to: {}", path); };
    if (RamFS::PlatformUsesRamFS() && path.starts_with(SaveFolders::LocalThumbnails())) {
        return RamFS::AddAddFileOperation(path, bytes, [complain](ReturnCode code) {
            if (code != ReturnCode::OK) complain();
        });
    }
    WorkerThreadManager::Instance().AddFileOpJob([path, bytes, complain] {
        if (!QuickSaver::SaveBytesToFile(bytes, path)) complain();
    });
}

}  // namespace

REGISTER_COMPONENT(LevelThumbnailCache);

LevelThumbnailCache& LevelThumbnailCache::Instance() {
    if (!instance) Object::Create("LevelThumbnailCache")->Add<LevelThumbnailCache>();
    return *instance;
}

void LevelThumbnailCache::OnCreate() {
    // A second cache in a scene removes its own object and leaves the first in charge.
    if (instance) return GetObject().Destroy();
    instance = this;
    GetObject().KeepAcrossScenes();
}

void LevelThumbnailCache::Initialize() {
    // The flag is set before the purge, so a purge that fails is not repeated by the next call.
    if (!std::exchange(initialized, true)) PurgeOldThumbnails(DaysToKeepDownloads);
}

// The folders are made first, so that there is one to list. An error ends the whole loop, and the
// files not yet reached stay until another purge.
void LevelThumbnailCache::PurgeOldThumbnails(int days) {
    SaveFolders::CheckSaveFolders();
    const std::string extension = QuickSaver::PreferredThumbnailFormatExtension();
    try {
        for (const Files::Entry& file : Files::List(SaveFolders::RemoteThumbnails(), extension)) {
            // Without `RamFS` local thumbnails lie in this folder too, so names that lack the
            // prefix are passed over. With 7 days, a file aged 6 days and 23 hours stays, and one
            // aged exactly 7 days goes.
            if (!file.Name().starts_with("c_") || Time::WallClock() - file.created < std::chrono::days(days)) continue;
            Log::Info("Deleting thumbnail {} because it is over {} days old.", file.path.string(), days);
            Files::Delete(file.path);
        }
    } catch (const FileError& failure) {
        Log::Error("Could not delete old thumbnails: {}", failure.what());
    }
}

void LevelThumbnailCache::LoadLocalSaveThumbnail(std::string_view saveName, Callback callback) {
    const std::string path = QuickSaver::GetThumbnailFilenameForLocalSave(saveName);
    // The callback gets a copy of the image, because it may itself change the cache and so
    // invalidate `cached`.
    if (const Entry* cached = cachedTextures.find(path)) return callback(Image(cached->picture));

    ReadLocalFile(path, [self = Ref(this), path, callback](const Bytes& bytes) {
        // An empty answer is not cached, so the next request looks for the file again.
        callback(bytes.empty() ? Image() : self->DecodeAndCache(path, bytes));
    });
}

void LevelThumbnailCache::LoadThumbnailFromCloud(const std::string& code, Callback callback) {
    const std::string path = QuickSaver::GetThumbnailFilenameForCode(GameSparksQuery::GetFormattedSnapshotCode(code));
    // One retry, so at most two requests are sent.
    DownloadThumbnailFromCloud(code, path, std::move(callback), 1);
}

void LevelThumbnailCache::DownloadThumbnailFromCloud(const std::string& code, const std::string& path,
                                                     Callback callback, int retries) {
    // A retry passes here again, and uses a picture that has been cached in the meantime.
    if (const Entry* cached = cachedTextures.find(path)) return callback(Image(cached->picture));

    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return callback({});

    const std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // The listener is connected before the request is started below, so that no answer can come
    // too early for it. With `retries` at 1, a first error starts a new query with 0, and a second
    // error answers with an empty image.
    query->FinishListeners.ConnectForever([=, self = Ref(this)](GameSparksQuery& download) {
        const Bytes* bytes = download.GetResultData<Bytes>("bytes");
        if (!download.HasError() && !bytes) {
            // The level has no picture yet.
            callback({});
        } else if (!download.HasError()) {
            WriteDownload(path, *bytes);
            callback(self->DecodeAndCache(path, *bytes));
        } else if (retries > 0) {
            Log::Warning("Failed to grab level thumbnail, retrying... Error: {}", download.Error());
            self->DownloadThumbnailFromCloud(code, path, callback, retries - 1);
        } else {
            Log::Warning("Failed to grab level thumbnail: {}", download.Error());
            callback({});
        }
    });
    query->GetThumbnailForSnapshotCode(code);
}

Image LevelThumbnailCache::DecodeAndCache(const std::string& path, const Bytes& bytes) {
    // Bytes that yield no picture become one white pixel. That is cached like any other picture,
    // so the same bytes are not decoded again while the entry lasts.
    Image picture = Image::FromPicture(Picture::Decode(bytes, MaxSide).value_or(Picture({1, 1}, Color::White)));
    AddCachedTexture(path, picture);
    return picture;
}

void LevelThumbnailCache::AddCachedTexture(const std::string& path, const Image& picture) {
    if (!cachedTextures.contains(path)) cachedTextures[path].picture = picture;
}

void LevelThumbnailCache::RemoveCachedTexture(const std::string& path) {
    cachedTextures.erase(path);
}

void LevelThumbnailCache::ClearOldTextures() {
    int surplus = Count(cachedTextures) - alwaysKeepTextures;
    if (surplus <= 0) return;

    // Goes from the oldest to the newest. With 23 entries the surplus is 3: if the oldest is
    // shown, it is skipped without using up the surplus, and the next three that are not shown go.
    // If too few are free, more than 20 remain. A user that has been destroyed reads as null and
    // holds nothing.
    cachedTextures.erase_if([&](const auto& cached) {
        const bool isShown = std::ranges::any_of(cached.second.users, [](const Component* user) { return user; });
        return !isShown && surplus-- > 0;
    });
}

void LevelThumbnailCache::OnLocalThumbnailRenamed(const std::string& oldPath, const std::string& newPath) {
    const Entry* cached = cachedTextures.find(oldPath);
    if (!cached) return;

    // Copied out first, because erasing ends the life of what `cached` points to. The users move
    // along, so a picture on display stays protected. An entry under the new path is replaced, and
    // the moved one counts as the newest.
    Entry moved = *cached;
    cachedTextures.erase(oldPath);
    cachedTextures.erase(newPath);
    cachedTextures[newPath] = std::move(moved);
}

void LevelThumbnailCache::AddTextureUser(const Image& picture, Component& user) {
    if (Entry* entry = FindEntry(picture)) entry->users.insert(&user);
}

void LevelThumbnailCache::RemoveTextureUser(const Image& picture, Component& user) {
    if (Entry* entry = FindEntry(picture)) entry->users.erase(&user);
}

// A linear search, null for a picture that is not cached. The pointer holds only until the cache
// changes.
LevelThumbnailCache::Entry* LevelThumbnailCache::FindEntry(const Image& picture) {
    for (auto& [path, entry] : cachedTextures) {
        if (entry.picture == picture) return &entry;
    }
    return nullptr;
}

}  // namespace brambleton
