/*
 * Refills the host's custom level doors from the portal entries in the main user's save, and
 * passes their look on to a joining player. An entry takes one of three routes: the info still
 * held for that door, a local level file, or a level fetched by its code. The two loading routes
 * read the document in a worker job, and all three end in ApplyCustomPortalSnapshotInfo, which
 * waits for the rule book before it fills the door and the matching computer slot. Callbacks may
 * run after the lobby has changed, so they check their references again.
 */
#include <memory>

#include "engine/net/net.h"
#include "engine/system/log.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_attributes.h"
#include "game/core/xml/xml_document.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/lobby/portals/custom_level_portal.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

using SharedDocument = std::shared_ptr<pugi::xml_document>;

/// A level read back for a door, or none for a document that is missing.
std::optional<SnapshotInfo> ReadBack(const SharedDocument& document, const std::string& name, const std::string& code,
                                     LevelTypes levelType) {
    // A load that produced nothing arrives here as a null document; the caller then leaves the
    // door's contents alone.
    if (!document) return std::nullopt;
    SnapshotInfo info;
    info.snapshotName = name;
    info.code = code;
    info.levelType = levelType;
    // The save entry does not hold the target level, so it is read from the root element's scene
    // name.
    info.targetLevel = LevelSelectController::GetLevelNameEnumFromSceneName(
        ParseAttrStr(document->document_element(), "levelSceneName", ""));
    info.xml = GetXmlString(*document);
    return info;
}

bool SameCode(const std::string& a, const std::string& b) {
    return a.empty() == b.empty() && a == b;
}

}  // namespace

void LevelSelectController::RestoreCustomPortalInfo() {
    // Clients do not restore doors themselves; the host sends them the look through
    // SendCustomPortalStatus.
    if (!Net::IsHost()) return;
    SaveFileData* save = MainUserSave();
    if (!save) return;
    // Grows but never shrinks the list, so each door index is valid below. With 4 doors and an
    // empty list the size becomes 4.
    snapshotPortalInfo.resize(std::max(snapshotPortalInfo.size(), snapshotPortals.size()));
    for (int index = 0; index < Count(snapshotPortals); ++index) {
        if (index >= Count(save->portalSnapshotEntries)) break;
        const SaveFileData::PortalSnapshotEntry saved = save->portalSnapshotEntries[index];
        if (saved.name.empty()) continue;
        // Moves the held info out and leaves a blank in the slot, so info that no longer matches
        // the save is not kept there.
        const SnapshotInfo remembered = std::exchange(snapshotPortalInfo[index], SnapshotInfo());
        // The name alone would not do, since a local save and a shared level can carry the same
        // one. A full match spares the disk and the network.
        if (!remembered.xml.empty() && remembered.snapshotName == saved.name && SameCode(remembered.code, saved.code)) {
            ApplyCustomPortalSnapshotInfo(index, remembered);
        } else if (saved.code.empty()) {
            // An empty code marks a local file, found by name. With a code, the name comes from
            // the back end's answer instead.
            RestoreLocalSave(index, saved.name);
        } else {
            RestoreSharedLevel(index, saved.code);
        }
    }
}

void LevelSelectController::RestoreLocalSave(int index, const std::string& name) {
    // An old save may name a level with a separator in it; such a name is never taken for a file.
    if (!IsSafeLevelFileName(name)) return Log::Error("Will not look up a local save named \"{}\"", name);
    Ref<CustomLevelPortal> portal = snapshotPortals[index];
    QuickSaver::FindLocalSaveFilenameWithoutExt(
        name, [this, self = Ref(this), portal, index, name](const std::string& fileName) {
            if (!self || !portal) return;
            portal->SetLoading(true);
            // Shared by both jobs below: the first fills the inner pointer, the second reads it on
            // completion.
            auto document = std::make_shared<SharedDocument>();
            const std::string path = SaveFolders::Levels() + "/" + fileName + QuickSaver::Extension;
            WorkerThreadManager::Instance().AddFileOpJob(
                [document, path] { *document = QuickSaver::TryLoadSnapshotXMLFromPath(path); },
                [this, self, portal, index, name, fileName, document] {
                    if (!self || !portal) return;
                    // Cleared before the result is looked at, so a failed read does not leave the
                    // door loading.
                    portal->SetLoading(false);
                    if (auto info = ReadBack(*document, name, "", QuickSaver::InferLevelTypeFromFilename(fileName))) {
                        ApplyCustomPortalSnapshotInfo(index, *info);
                    }
                });
        });
}

void LevelSelectController::RestoreSharedLevel(int index, const std::string& code) {
    GameSparksManager* backEnd = GameSparksManager::Instance();
    Ref<CustomLevelPortal> portal = snapshotPortals[index];
    if (!backEnd || !portal) return;
    portal->SetLoading(true);
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // Connected before the request is sent at the end of the method, so that even an immediate
    // answer is heard.
    query->FinishListeners.Connect(*this, [this, portal, index, code](GameSparksQuery& answer) {
        if (!portal) return;
        if (answer.HasError()) {
            portal->SetLoading(false);
            return Log::Error("{}", answer.Error());
        }
        if (answer.GetResultDataBool("archived", false)) {
            portal->SetLoading(false);
            return Log::Error("Ignored archived code while restoring custom portals");
        }
        // These pointers belong to the answer, so the jobs capture copies. Missing fields become
        // empty bytes, an empty name or LevelTypes::Any.
        const std::string* name = answer.GetResultData<std::string>("name");
        const Bytes* bytes = answer.GetResultData<Bytes>("bytes");
        const LevelTypes* levelType = answer.GetResultData<LevelTypes>("levelType");
        std::shared_ptr<GSData> author = answer.GetResultDataGSData("authorInfo");
        auto document = std::make_shared<SharedDocument>();
        WorkerThreadManager::Instance().AddFileOpJob(
            [document, bytes = bytes ? *bytes : Bytes()] { *document = GetXmlDocFromBytes(bytes); },
            [this, self = Ref(this), portal, index, code, document, author, name = name ? *name : "",
             levelType = levelType ? *levelType : LevelTypes::Any] {
                if (!self || !portal) return;
                portal->SetLoading(false);
                std::optional<SnapshotInfo> info = ReadBack(*document, name, code, levelType);
                if (!info) return;
                if (author) {
                    info->authorInfo = AuthorInfoFromRecord(author->GetString("playerID").value_or(""),
                                                            author->GetString("authorDisplayName").value_or(""),
                                                            author->GetGSData("authorPlatformIds").get());
                    // An author without a GSID is dropped as a whole, and the door is filled
                    // without one.
                    if (info->authorInfo->GSID.empty()) info->authorInfo.reset();
                }
                ApplyCustomPortalSnapshotInfo(index, *info);
            });
    });
    query->GetXmlStringFromSnapshotCode(code, false);
}

void LevelSelectController::ApplyCustomPortalSnapshotInfo(int portalIdx, const SnapshotInfo& info) {
    Log::Info("Applying info for custom portal #{}", portalIdx);
    // The info is captured by value because this may run later, and the index is checked only
    // then, against the doors that exist at that time.
    ExecuteOnRuleBookInitialized([self = Ref(this), portalIdx, info] {
        if (!self || portalIdx < 0 || portalIdx >= Count(self->snapshotPortals)) return;
        Ref<CustomLevelPortal> portal = self->snapshotPortals[portalIdx];
        if (!portal) return;
        portal->snapshotInfo = info;
        Ref<UndergroundComputer> computer = self->undergroundComputer;
        // With no computer, or no sprite for the level, the sign is an empty image and the door is
        // still filled.
        const Image sign = computer ? computer->GetSpriteForLevel(info.targetLevel).value_or(Image()) : Image();
        portal->SetContents(info.targetLevel, info.snapshotName, info.code, info.xml, sign, info.authorInfo);
        // Computer slots run parallel to the doors: slot 2 shows door 2. A door beyond the slots
        // simply has none.
        if (computer && portalIdx < Count(computer->ComputerSlots) && computer->ComputerSlots[portalIdx]) {
            computer->ComputerSlots[portalIdx]->SetComputerSlotAppearance(info.snapshotName, sign);
        }
    });
}

void LevelSelectController::SendCustomPortalStatus(LobbyPlayer& lobbyPl) {
    if (!Net::IsHost()) return;
    for (const Ref<CustomLevelPortal>& portal : snapshotPortals) {
        if (portal) portal->UpdateAppearanceForClient(lobbyPl);
    }
}

}  // namespace brambleton
