/*
 * Prepares a level when it starts, and makes a thumbnail for it if there is none yet. Only the
 * host goes through the start: it records the pieces that the level came with, sends their ids to
 * the peers, and then takes a waiting `levelPortalXml`, sends it out and loads it itself. The
 * picture comes last, because it is taken from the scene as it stands. For a level with a snapshot
 * code it is uploaded; otherwise it is stored under the save name.
 */
#include "game/saves/snapshots/quick_saver.h"

#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_state.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/pieces/placeable.h"
#include "game/saves/ramfs/ram_fs.h"
#include "game/saves/save_folders.h"

namespace brambleton {
namespace {

using ReturnCode = RamFS::FSOperationReturnCode;

void LogCreated(const std::string& path) {
    Log::Info("Thumbnail successfully created at {}", path);
}

// Only `FileNotFound` leads to a new picture, which is taken when the answer arrives and not when
// this is called.
void EnsureThumbnailInImage(const std::string& path) {
    RamFS::AddFileExistsOperation(path, [path](ReturnCode found) {
        if (found != ReturnCode::FileNotFound) {
            return Log::Info("No new thumbnail created -> Thumbnail already exists at {}", path);
        }
        Bytes bytes = QuickSaver::GetCurrentSceneThumbnailBytes();
        // Nothing is stored without a picture, so a later start of the level tries again.
        if (bytes.empty()) return;
        RamFS::AddAddFileOperation(path, std::move(bytes), [path](ReturnCode added) {
            if (added == ReturnCode::OK) LogCreated(path);
        });
    });
}

void EnsureLocalThumbnail(const std::string& saveName) {
    const std::string path = QuickSaver::GetThumbnailFilenameForLocalSave(saveName);
    if (RamFS::PlatformUsesRamFS()) return EnsureThumbnailInImage(path);
    if (Files::Exists(path)) return;

    const Bytes bytes = QuickSaver::GetCurrentSceneThumbnailBytes();
    if (!bytes.empty() && QuickSaver::SaveBytesToFile(bytes, path)) LogCreated(path);
}

void EnsureSharedThumbnail(const PlayedSnapshotInfo& level) {
    const std::string& code = level.snapshotCode;
    const std::string formatted = GameSparksQuery::GetFormattedSnapshotCode(code);
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd || formatted.empty() || Files::Exists(QuickSaver::GetThumbnailFilenameForCode(formatted))) return;

    Bytes bytes = QuickSaver::GetCurrentSceneThumbnailBytes();
    if (bytes.empty()) return;

    const std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // Connected before the upload begins, so that its outcome cannot be missed.
    query->FinishListeners.ConnectForever([](GameSparksQuery& upload) {
        // Only a level's author may replace a picture it already has, so another host's upload may well be refused:
        // that is no fault of this game.
        if (upload.HasError()) return Log::Warning("Could not upload the thumbnail: {}", upload.Error());
        Log::Info("Thumbnail successfully uploaded");
    });
    query->UploadLevelThumbnail(GameSparksQuery::SanitizeSnapshotCode(code).value_or(""), std::move(bytes));
}

void EnsureThumbnail(const PlayedSnapshotInfo& level) {
    level.snapshotCode.empty() ? EnsureLocalThumbnail(level.snapshotName) : EnsureSharedThumbnail(level);
}

}  // namespace

REGISTER_COMPONENT(QuickSaver);

void QuickSaver::OnStart() {
    SaveFolders::CheckSaveFolders();
}

void QuickSaver::OnSetupStartLevel(std::function<void()> onAllClientsLoadedSnapshot) {
    IRoundControl& control = *IRoundControl::Current();
    if (!control.HasAuthority()) return;

    // The snapshot has to wait until this is done, or its pieces would count as the level's own.
    // `PropagateBlockIDs` sends the list that is built here.
    MemorizeInitialLevelPlaceables();
    PropagateBlockIDs();
    if (!levelPortalXml) return onAllClientsLoadedSnapshot();

    // Clients would never report a level that they cannot load.
    const std::string xml = *std::exchange(levelPortalXml, std::nullopt);
    // By now the text is out of `levelPortalXml`, so the next level does not start with it again.
    // It is kept here even if it is refused below.
    lastLoadedXml = xml;
    if (!CanLoad(xml)) return onAllClientsLoadedSnapshot();

    control.CompressAndSendSnapshotBytes(Bytes(xml.begin(), xml.end()), std::move(onAllClientsLoadedSnapshot));
    LoadXmlSnapshotFromString(xml);
    EnsureThumbnail(GameState::GetInstance().currentSnapshotInfo);
}

// Builds two lists that belong together by index. The first piece with a path keeps it, and a
// later one is left out of both lists: paths A, A, B with ids 4, 5, 6 go out as A, B with 4, 6.
void QuickSaver::PropagateBlockIDs() const {
    Names paths;
    std::vector<int> ids;
    for (const auto& record : initialLevelPlaceables) {
        std::string path = record->placeable->GetObject().Path();
        if (Contains(paths, path)) {
            Log::Error("Could not add path/ID - duplicate entry detected for {}", path);
            continue;
        }
        paths.push_back(std::move(path));
        ids.push_back(record->placeableID);
    }
    IRoundControl::Current()->RpcPropagateBlockIDs(paths, ids);
}

}  // namespace brambleton
