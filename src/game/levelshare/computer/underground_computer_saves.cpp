/*
 * Keeps the computer's list of local saves in step with the files in the levels folder, and lists,
 * renames, deletes and adds those files. A save goes by two names: its filename may carry a type
 * suffix such as ".c", while thumbnails, remembered codes and entries use the name without it.
 * Listing fills localSaveFilenames, from which one page at a time becomes featuredLevelEntries.
 * Renaming and deleting change the files and the main user's save data, then list again and finish
 * in the callback. A shared level passes from a query through the word filter to the file worker,
 * which writes the copy.
 */
#include <fmt/format.h>

#include <climits>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/bytes.h"
#include "engine/system/files/backed_up_file.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "game/core/events/user_message_events.h"
#include "game/core/platform/platform_services.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/core/xml/xml_document.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/online/backend/word_filter.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/level_thumbnail_cache.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {
namespace {

constexpr float MessageSeconds = 2;
constexpr std::string_view ErrorSound = "UI_Snapshot_Error";
constexpr int ThumbnailRetries = 1;

/// The longest suffix that a save's files add to its name: the type and ".snapshot", or the thumbnail's "l_" and
/// extension.
size_t LongestAddition() {
    // The type suffix and the extension stand together in one filename, so their lengths add up:
    // ".c" and ".snapshot" make 2 + 9 = 11 bytes. The thumbnail is a separate file, hence the
    // maximum of the two and not their sum.
    const size_t file = std::string_view(".c").size() + std::string_view(QuickSaver::Extension).size();
    const size_t thumbnail = std::string_view("l_").size() + QuickSaver::PreferredThumbnailFormatExtension().size();
    return std::max(file, thumbnail);
}

void Tell(std::string text, UserMsgPriority priority) {
    ShowUserMessage(
        {.Text = std::move(text), .Duration = MessageSeconds, .Priority = priority, .TiedToCurrentScene = true});
}

// Expects the filename with its type suffix but without the extension, as the listing holds it.
// The name is joined on as it stands, so callers check it first.
std::string SaveFilePath(const std::string& filenameWithoutExt) {
    return SaveFolders::Levels() + "/" + filenameWithoutExt + QuickSaver::Extension;
}

SaveFileData& MainSave() {
    return StatTracker::Instance().GetSaveFileDataForMainUser();
}

SnapshotEntry* EntryOf(PickableBuildButton* button) {
    return button ? button->Find<SnapshotEntry>() : nullptr;
}

/// Whether a save of any type is kept under that name.
bool AnySaveNamed(const std::string& saveName) {
    // The safety test comes first, so that a name no file can have counts as unused and never
    // reaches the lookup.
    return IsSafeLevelFileName(saveName) && QuickSaver::CheckLocalSaveExists(saveName);
}

// Runs once the renamed file has been listed, since both the page number and the entry to select
// are looked up in the new list.
void AfterRenameListed(UndergroundComputer& computer, const std::string& oldName, const std::string& newName,
                       const std::string& newFilename, const std::optional<std::string>& entryCode) {
    SaveFileData& save = MainSave();
    // Favourites are looked up by name and code together, with an empty code standing for none.
    const std::string code = entryCode.value_or("");
    if (save.IsFavorite(oldName, code)) {
        save.RemoveFavoriteSnapshotCode(oldName, code);
        save.AddFavoriteSnapshotCode(newName, "");
    }

    PickableBuildButton::DeselectLastSelected();
    // The page number is -1 when the file is not in the list, for example because the current
    // filter leaves its type out; the computer then shows the first page.
    computer.SetCurrentPage(std::max(0, computer.GetPageNumberForFileEntry(newFilename)));
    computer.RefreshCurrentPage();
    // The entry can be found only after the refresh above has put the right page on display.
    if (const Ref<SnapshotEntry> entry = computer.FindSnapshotInDisplayList("", newName)) {
        if (PickableBuildButton* button = entry->Find<PickableBuildButton>()) button->Select(false);
    } else {
        Log::Warning("Could not find snapshot with name {}", newName);
    }
}

// Checks the typed name, moves the file, then carries over what is tied to the old name:
// thumbnail, remembered code, portal information and the shown entry. Both names come without the
// type suffix, which is taken from the existing file and kept. Each way out leaves the text field
// closed for editing.
void FinishRename(UndergroundComputer& computer, const Ref<PickableBuildButton>& button, const std::string& oldName,
                  const std::string& typed) {
    TextField& field = *computer.quickInfoPane->localLevelNameText;
    const auto restore = [&field, oldName] {
        field.SetText(oldName);
        field.interactable = false;
    };
    // For a name turned down before anything on disk has changed, so putting the old text back is
    // all the undoing needed.
    const auto refuse = [&](std::string_view logLine, std::string_view term) {
        Log::Info("{}", logLine);
        Tell(Localization::Translate(term), UserMsgPriority::hi);
        Audio::Post(ErrorSound, computer.GetObject());
        restore();
    };

    if (!IsSafeLevelFileName(oldName)) return refuse("Supplied filename was invalid.", "Snapshot/InvalidCharacters");
    std::string oldFilename;
    // The next line already reads oldFilename, so this relies on the callback running before the
    // call returns.
    QuickSaver::FindLocalSaveFilenameWithoutExt(oldName, [&](const std::string& found) { oldFilename = found; });
    // The player does not type the type suffix, so it is taken from the old file: if "cave.c" has
    // the suffix ".c", typing "mine" gives "mine.c".
    const std::string suffix = QuickSaver::GetLocalSaveExtraSuffix(oldFilename);
    PickableButton::ResetMasks();
    field.interactable = false;
    const std::string newName(Trim(typed));
    const std::string newFilename = newName + suffix;

    // An unchanged name is no error. This has to come before the search for existing saves, which
    // would find the save itself and refuse.
    if (newFilename == oldFilename) return restore();
    if (newName.empty()) return refuse("Supplied filename was empty.", "Snapshot/SpeficyFilename");
    if (!UndergroundComputer::IsFilenameValid(newFilename))
        return refuse("Supplied filename was invalid.", "Snapshot/InvalidCharacters");

    // Whatever its type, another save of that name would share the thumbnail and the remembered code.
    if (AnySaveNamed(newName) || AnySaveNamed(QuickSaver::GetSnapshotNameWithoutSuffix(newFilename))) {
        // The second lookup covers a typed name that itself ends like a type suffix: for a save
        // without one, "mine.c" becomes the filename "mine.c", whose save name is "mine".
        return refuse("Supplied filename already exists.", "Snapshot/FileAlreadyExists");
    }
    try {
        // The file moves first. If that fails, the thumbnail, code and portal information have not
        // been touched and still match the old name.
        Files::Move(SaveFilePath(oldFilename), SaveFilePath(newFilename));
    } catch (const FileError& failure) {
        Log::Error("Exception while renaming file: {}", failure.what());
        Tell(Localization::Translate("Snapshot/ErrorWhileRenamingFile"), UserMsgPriority::hi);
        Audio::Post(ErrorSound, computer.GetObject());
        return restore();
    }

    const std::string oldSaveName = QuickSaver::GetSnapshotNameWithoutSuffix(oldFilename);
    const std::string newSaveName = QuickSaver::GetSnapshotNameWithoutSuffix(newFilename);
    // Handles its own file errors, so a picture that cannot be moved does not stop the rename.
    UndergroundComputer::RenameSnapshotThumbnail(oldSaveName, newSaveName);
    SaveFileData& save = MainSave();
    if (const auto code = save.localSnapshotCodes.find(oldSaveName); code != save.localSnapshotCodes.end()) {
        // Copied out before the association is removed, as the removal may invalidate the
        // iterator.
        std::string kept = code->second;
        save.RemoveLocalSnapshotCodeAssociation(oldSaveName);
        save.AssociateLocalSnapshotCode(newSaveName, std::move(kept));
    }
    computer.updateLevelPortalInfo(oldName, newName, save);
    field.SetText(newName);

    std::optional<std::string> entryCode;
    // The button may be gone by the time the edit ends. The file is renamed all the same; just the
    // update of the shown entry is skipped, and entryCode stays unset.
    if (SnapshotEntry* entry = EntryOf(button.Get())) {
        entry->LevelData().name = newName;
        entry->levelNameText->SetText(newName);
        entryCode = entry->Code();
    }
    // The listing finishes later, so the computer is held by a Ref and tested again before use.
    const Ref<UndergroundComputer> self = &computer;
    computer.RefreshLocalSavesList(true, [self, oldName, newName, newFilename, entryCode] {
        if (self) AfterRenameListed(*self, oldName, newName, newFilename, entryCode);
    });
}

// Takes both names of the save: the one without suffix for save data, slots and thumbnail, and the
// filename for the level file. References to the save are cleared before its files are deleted.
void DeleteLocalSave(UndergroundComputer& computer, const std::string& name, const std::string& filename,
                     bool hasCode) {
    // A name that no file may have, as the host's or a favourite's may, stands for no save.
    if (!IsSafeLevelFileName(name)) {
        Log::Warning("Not deleting a save named \"{}\": no file can have that name", name);
        return;
    }
    SaveFileData& save = MainSave();
    // Drops the favourite kept under the empty code, and just for an entry that has no code
    // itself. A favourite kept under a code stays.
    if (!hasCode && save.IsFavorite(name, "")) save.RemoveFavoriteSnapshotCode(name, "");
    save.RemoveLocalSnapshotCodeAssociation(name);
    for (UndergroundComputer::LevelSlotEnum slot : computer.GetSlotsContainingSnapshot("", name)) {
        computer.OnClickClearCode(slot);
        // The door stays empty in the next treehouse too, rather than look for the file that is gone.
        save.SetPortalInfo(UndergroundComputer::GetPortalIdxFromSlot(slot), SnapshotInfo());
    }

    const std::string path = SaveFilePath(filename);
    try {
        const std::string thumbnail = QuickSaver::GetThumbnailFilenameForLocalSave(name);
        // A save need not have a thumbnail. The level file goes last, so if deleting the picture
        // throws, the level is still on disk.
        if (Files::Exists(thumbnail)) Files::Delete(thumbnail);
        LevelThumbnailCache::Instance().OnLocalThumbnailDeleted(thumbnail);
        BackedUpFile::Delete(path);
    } catch (const FileError& failure) {
        Log::Error("Could not delete snapshot file {}: {}", path, failure.what());
        Tell(Localization::Translate("Snapshot/CouldNotDelete"), UserMsgPriority::hi);
        Audio::Post(ErrorSound, computer.GetObject());
        return;
    }
    const Ref<UndergroundComputer> self = &computer;
    // Keeps the player on the same page; the listing clamps the page number in case the deleted
    // save was the last one on it.
    computer.RefreshLocalSavesList(true, [self] {
        if (self) self->RefreshCurrentPage();
    });
}

/// A downloaded level on its way into a file. A full level takes longer than a frame to compress, so the file worker
/// compresses and writes it, and picks its name first: it takes the copies one after another, so that each finds the
/// names of those before it.
struct KeptCopy {
    // Runs on the file worker and reports through the fields: afterwards either path is set or
    // failure says why not. Nothing here touches the computer, which may be gone by then.
    void Write() {
        try {
            basePath = QuickSaver::EnsureUniqueLocalLevelName(basePath);
            // An empty result means that no name could be had, so nothing is written.
            if (basePath.empty()) {
                failure = "Could not save the file!";
                return;
            }
            const std::string file = basePath + suffix + QuickSaver::Extension;
            Files::Write(file, GetCompressedBytesFromXmlDoc(*document));
            // Set after the write has returned, because the completion takes an empty path as the
            // sign of failure.
            path = file;
        } catch (const FileError& error) {
            failure = fmt::format("Error while saving file: {}", error.what());
        }
    }

    std::shared_ptr<const pugi::xml_document> document;
    std::string basePath;  ///< The name that it would like, and then the free one.
    // The level type's suffix, which goes between the free name and the extension.
    std::string suffix;
    std::string path;     ///< Once written.
    std::string failure;  ///< For the log, if it could not be.
};

/// A shared level's picture, kept beside its copy.
void ThumbnailOfCopy(const std::string& basePath, const std::string& snapshotCode) {
    // Without a code there is nothing to ask the cloud for, and the copy simply has no picture.
    if (snapshotCode.empty()) return;
    const std::string formatted = GameSparksQuery::GetFormattedSnapshotCode(snapshotCode);
    // Built from the name that the worker settled on, which may differ from the one asked for;
    // otherwise the picture could land beside another save.
    const std::string thumbnail =
        QuickSaver::GetThumbnailFilenameForLocalSave(Files::Path(basePath).filename().string());
    LevelThumbnailCache::Instance().DownloadThumbnailFromCloud(
        snapshotCode, thumbnail,
        [formatted](const Image& picture) {
            if (picture) {
                Log::Info("Downloaded thumbnail for {}", formatted);
            } else {
                Log::Warning("Failed to downloaded thumbnail for {}", formatted);
            }
        },
        ThumbnailRetries);
}

/// Writes the copy under a free name, once the name is as the platform's filter wants it.
void KeepCopy(UndergroundComputer& computer, const std::string& saveName, const std::string& snapshotCode,
              const std::string& xmlBytes, LevelTypes levelType) {
    // Counts again first, because the limit test below reads numLocalSaves.
    QuickSaver::RecountLocalSaves(nullptr);
    const int limit = GameSettings::GetInstance().maxLocalSnapshots;
    // At the limit is already too many: with a limit of 50, the 50th copy is accepted when 49
    // exist, and the next one is refused.
    if (QuickSaver::numLocalSaves >= limit) {
        Tell(Localization::Translate("Snapshot/SaveShare/SnapshotLimitReached", limit), UserMsgPriority::hi);
        Log::Warning("Too many snapshots! (max: {} current: {})", limit, QuickSaver::numLocalSaves);
        return;
    }

    // Parsed before any job is queued, so that data which is not XML is reported here and creates
    // no file.
    XmlDocument document = GetXmlDocFromBytes(AsBytes(xmlBytes));
    if (!document) {
        Log::Error("Downloaded XML could not be parsed!");
        Tell(Localization::Translate("UndergroundComputer/ErrorParysingFile"), UserMsgPriority::hi);
        Audio::Post(ErrorSound, computer.GetObject());
        return;
    }

    SaveFolders::CheckSaveFolders();
    // Shared between the job and its completion, so the document and the results live until both
    // are done with them.
    auto copy = std::make_shared<KeptCopy>(KeptCopy{.document = std::move(document),
                                                    .basePath = SaveFolders::Levels() + "/" + saveName,
                                                    .suffix = QuickSaver::GetLocalSaveSuffixForLevelType(levelType)});
    const Ref<UndergroundComputer> self = &computer;
    WorkerThreadManager::Instance().AddFileOpJob(
        [copy] { copy->Write(); },
        [self, copy, snapshotCode] {
            // The player is told of the outcome even if the computer has gone; just the sound
            // needs its object.
            if (copy->path.empty()) {
                Log::Error("{}", copy->failure);
                Tell(Localization::Translate("Snapshot/ErrorSavingFile"), UserMsgPriority::hi);
                if (self) Audio::Post(ErrorSound, self->GetObject());
                return;
            }
            // Keeps the count right for the new file without reading the folder again.
            ++QuickSaver::numLocalSaves;
            Tell(Localization::Translate("Snapshot/SavedFileAs") + " " + Files::Path(copy->path).filename().string(),
                 UserMsgPriority::lo);
            ThumbnailOfCopy(copy->basePath, snapshotCode);
        });
}

}  // namespace

// Listing

void UndergroundComputer::RefreshLocalSavesList(bool keepPage, std::function<void()> onFinish) {
    // One listing at a time. A call made while another is running does nothing, and its onFinish
    // is not called.
    if (refreshingLocalSavesList) return;

    SaveFolders::CheckSaveFolders();
    // While the files are being listed, the tabs alone can be clicked. The callback lifts this
    // again with ResetMasks.
    PickableButton::AllowOnlyButtons({tabs.begin(), tabs.end()});
    // Remembered so that the callback removes the wait for the same state it was added under, even
    // if the menu has moved on since.
    const BuildScreenStates waitingState = PickableBuildButton::buildMenuCurrentState;
    AddWaitingForFileOperation(waitingState);
    refreshingLocalSavesList = true;
    AddLoadingOperation();
    ClearFeaturedLevelPage();

    // The extension alone matches saves of all types. With a filter the type's suffix goes in
    // front, so a suffix of ".c" narrows the search to names ending in ".c.snapshot".
    std::string ending = QuickSaver::Extension;
    if (currentFilter.levelType != LevelTypes::Any) {
        ending = QuickSaver::GetLocalSaveSuffixForLevelType(currentFilter.levelType) + ending;
    }
    const Ref<UndergroundComputer> self = this;
    QuickSaver::GetLocalSaveFilenamesWithoutExtensions(
        ending, [self, keepPage, waitingState, onFinish](const QuickSaver::Names& names) {
            if (!self) return;
            // Undoes the mask, the wait, the loading operation and the flag before anything else,
            // so that onFinish could start a new listing.
            PickableButton::ResetMasks();
            self->RemoveWaitingForFileOperation(waitingState);
            self->RemoveLoadingOperation();
            self->refreshingLocalSavesList = false;
            self->localSaveFilenames = names;
            if (!keepPage) self->SetCurrentPage(0);
            // Needs the new list in place: with fewer saves than before, the current page may no
            // longer exist.
            self->ClampCurrentPageNumber();
            // The page number times the slots per page gives the first save to show: page 2 with 8
            // slots starts at index 16. Without slots the start is 0.
            const std::vector<Ref<Object>>* slots = self->GetCurrentEntrySlots();
            self->PopulateFeaturedLevelEntriesFromLocalSaves(self->CurrentPage() *
                                                             static_cast<int>(slots ? slots->size() : 0));
            if (onFinish) onFinish();
        });
}

// Turns one page's worth of filenames into entries. With 20 saves, 8 slots and a start of 16,
// min(4, 8) leaves 4 entries for the saves 16 to 19. A start beyond the end gives a negative
// number, which becomes 0 entries.
void UndergroundComputer::PopulateFeaturedLevelEntriesFromLocalSaves(int startIndex) {
    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    const int slotCount = slots ? static_cast<int>(slots->size()) : 0;
    const int count = std::max(0, std::min(static_cast<int>(localSaveFilenames.size()) - startIndex, slotCount));
    featuredLevelEntries.assign(count, FeaturedLevelData());
    firstFeaturedEntryIndex = startIndex;
    // Counts the whole list and not just this page.
    totalFeaturedEntries = static_cast<int>(localSaveFilenames.size());
    for (int i = 0; i < count; ++i) SetLocalLevelEntry(i, localSaveFilenames[startIndex + i]);
}

// Fills an entry from the filename alone, without opening the file. An index outside the current
// page is ignored.
void UndergroundComputer::SetLocalLevelEntry(int entryIdx, const std::string& filenameWithoutExt) {
    if (entryIdx < 0 || entryIdx >= static_cast<int>(featuredLevelEntries.size())) return;
    std::optional<FeaturedLevelData>& entry = featuredLevelEntries[entryIdx];
    if (!entry) entry.emplace();
    entry->name = QuickSaver::GetSnapshotNameWithoutSuffix(filenameWithoutExt);
    entry->levelType = QuickSaver::InferLevelTypeFromFilename(filenameWithoutExt);
    entry->isLocal = true;
}

// Pages count from 0: the file at index 17 with 8 slots is on page 2. A file that is not listed
// gives -1, which callers must handle; a listed file gives 0 when there are no slots to divide by.
int UndergroundComputer::GetPageNumberForFileEntry(const std::string& filenameWithoutExtension) const {
    const auto found = std::ranges::find(localSaveFilenames, filenameWithoutExtension);
    if (found == localSaveFilenames.end()) return -1;
    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    if (!slots || slots->empty()) return 0;
    return static_cast<int>(found - localSaveFilenames.begin()) / static_cast<int>(slots->size());
}

// Forgets the codes of saves whose files are gone. The worker reads the folder, and the completion
// then changes the save data.
void UndergroundComputer::ClearMissingLocalSnapshotCodeEntries(SaveFileData& saveFileData) {
    // Stays empty when the folder cannot be read: a code is forgotten only for a save known to be gone.
    auto present = std::make_shared<std::optional<std::set<std::string>>>();
    // The folder's path is taken now, on the calling thread, and not when the worker gets to the
    // job.
    const auto list = [present, folder = SaveFolders::Levels()] {
        std::set<std::string> names;
        try {
            if (Files::FolderExists(folder)) {  // Else nothing was ever saved here.
                // The stem drops just the last extension, so "mine.c.snapshot" is noted as
                // "mine.c", with its type suffix.
                for (const Files::Entry& file : Files::List(folder, QuickSaver::Extension))
                    names.insert(file.path.stem().string());
            }
            *present = std::move(names);
        } catch (const FileError& failure) {
            Log::Warning("Could not list the local saves, so their codes are kept: {}", failure.what());
        }
    };
    const Ref<SaveFileData> save = &saveFileData;
    WorkerThreadManager::Instance().AddFileOpJob(list, [present, save] {
        // An unset list means the folder could not be read, while a set but empty one means there
        // are no saves, and then all codes go.
        if (!save || !*present) return;
        // Gathered first and removed afterwards, since removing codes while walking the map could
        // invalidate the loop's iterator.
        std::vector<std::string> missing;
        for (const auto& [name, code] : save->localSnapshotCodes) {
            // Codes are kept under the name without suffix, so "mine" counts as present if "mine",
            // "mine.c" or "mine.v" is there.
            const bool kept = std::ranges::any_of(
                std::array{"", ".c", ".v"}, [&](const char* suffix) { return (*present)->contains(name + suffix); });
            if (!kept) missing.push_back(name);
        }
        for (const std::string& name : missing) save->RemoveLocalSnapshotCodeAssociation(name);
    });
}

// Renaming

void UndergroundComputer::RenamedLocalLevel(PickableBuildButton& button, PickCursor* pickCursor) {
    quickInfoPane->localLevelNameText->interactable = true;
    // The callback is made before the field is activated, because it reads the old name from the
    // field's text, which the player is about to change.
    quickInfoPane->ActivateLocalLevelRenameField(GetOnRenameCallback(button), button, pickCursor);
    if (IPlatformServices* platform = IPlatformServices::Find())
        platform->OpenVirtualKeyboard(pickCursor, 0, 0, 10, 10);
}

std::function<void(const std::string&)> UndergroundComputer::GetOnRenameCallback(PickableBuildButton& button) {
    TextField& field = *quickInfoPane->localLevelNameText;
    // Copied, as the field will hold the typed text by the time the callback runs.
    const std::string oldName = field.Text();
    // Drops what an earlier edit had connected, so that a finished rename cannot run again with
    // its own old name.
    field.EditEnded = {};
    const Ref<PickableBuildButton> renamed = &button;
    const Ref<UndergroundComputer> self = this;
    return [self, renamed, oldName](const std::string& typed) {
        if (self) FinishRename(*self, renamed, oldName, typed);
    };
}

// Counts in bytes. If the longest addition is 11 and NAME_MAX is 255, up to 244 bytes fit. A
// filename that already includes its type suffix has it counted twice, which errs on the short
// side.
bool UndergroundComputer::IsFilenameValid(const std::string& fileName) {
    // The name must fit the system's limit with what its save and thumbnail files add to it.
    if (!IsSafeLevelFileName(fileName) || fileName.size() + LongestAddition() > NAME_MAX) return false;
    // The 1 is for the slash after the folder. The comparison is strict because PATH_MAX includes
    // the terminating null.
    return (SaveFolders::Levels().size() + 1 + fileName.size() + LongestAddition()) < PATH_MAX;
}

void UndergroundComputer::RenameSnapshotThumbnail(const std::string& originalName, const std::string& newName) {
    const std::string oldPath = QuickSaver::GetThumbnailFilenameForLocalSave(originalName);
    const std::string newPath = QuickSaver::GetThumbnailFilenameForLocalSave(newName);
    // A save without a picture has nothing to rename, and the cache is not told of anything.
    if (!Files::Exists(oldPath)) return;
    try {
        // Clears away a picture left under the new name, so that the move finds its target free.
        Files::Delete(newPath);
        Files::Move(oldPath, newPath);
    } catch (const FileError& failure) {
        Log::Error("Failed to rename level thumbnail: {}", failure.what());
    }
    LevelThumbnailCache::Instance().OnLocalThumbnailRenamed(oldPath, newPath);
}

// Deleting

void UndergroundComputer::OnClickConfirmDeleteLocalFile() {
    // Fetched before the pane closes and the selection is dropped, as the entry is reached through
    // the selected button.
    SnapshotEntry* entry = EntryOf(PickableBuildButton::SelectedEntry.Get());
    quickInfoPane->OnClickCancelDeleteFile();
    if (entry) {
        // The name and the code's presence are copied for the callback, because deleting lists the
        // saves again and the entry may then show another one.
        const std::string name = entry->SnapshotName();
        const bool hasCode = entry->Code().has_value();
        QuickSaver::FindLocalSaveFilenameWithoutExt(name, [this, name, hasCode](const std::string& filename) {
            DeleteLocalSave(*this, name, filename, hasCode);
        });
    }
    PickableBuildButton::DeselectLastSelected();
}

// Copies of shared levels

void UndergroundComputer::SaveLocalCopy(const std::string& name, const std::string& snapshotCode,
                                        const std::string& xmlBytes, LevelTypes levelType) {
    const Ref<UndergroundComputer> self = this;
    // Characters unfit for a path are replaced before filtering. The callback may run after this
    // call has returned, so it holds its own copies of the code and the bytes.
    WordFilter::FilterText(*this, QuickSaver::SanitizePath(name, "_"),
                           [self, snapshotCode, xmlBytes, levelType](const std::string& filtered) {
                               if (self) KeepCopy(*self, filtered, snapshotCode, xmlBytes, levelType);
                           });
}

void UndergroundComputer::CreateLocalSaveFromRecentEntry(PickableBuildButton* button) {
    // One query at a time: a second click while a download is running is ignored.
    if (currentQuery) return;
    const SnapshotEntry* entry = EntryOf(button);
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!entry || !entry->Code() || !backEnd) return;

    // Blocks the buttons until the query finishes; its listener resets the masks and ends the
    // loading operation whether or not there was an error.
    PickableButton::maskAll = true;
    AddLoadingOperation();
    // Copied because the listener needs it later, when the entry may have changed.
    const std::string code = *entry->Code();
    currentQuery = backEnd->CreateQuery(false);
    const Ref<UndergroundComputer> self = this;
    // Connected before the query is sent, so that a result arriving at once is not missed.
    currentQuery->FinishListeners.ConnectForever([self, code](GameSparksQuery& query) {
        if (!self) return;
        PickableButton::ResetMasks();
        self->RemoveLoadingOperation();
        self->currentQuery.reset();
        if (query.HasError()) {
            Log::Error("The code could not be validated: {}", query.Error());
            Tell(Localization::Translate("Snapshot/CodeNotValidated"), UserMsgPriority::hi);
            Audio::Post(ErrorSound, self->GetObject());
            return;
        }
        const std::string* name = query.GetResultData<std::string>("name");
        const Bytes* bytes = query.GetResultData<Bytes>("bytes");
        const LevelTypes* type = query.GetResultData<LevelTypes>("levelType");
        // A result that is missing comes back as null and is passed on as an empty name, empty
        // bytes or the type Any.
        self->SaveLocalCopy(name ? *name : "", code, bytes ? std::string(bytes->begin(), bytes->end()) : "",
                            type ? *type : LevelTypes::Any);
    });
    currentQuery->GetXmlStringFromSnapshotCode(code, true);
}

// Loads the selected save and writes it back to the same path as plain XML text, in place of the
// form it was stored in.
void UndergroundComputer::DescrambleFile(PickableBuildButton* button) {
    const SnapshotEntry* entry = EntryOf(button);
    if (!entry || !IsSafeLevelFileName(entry->SnapshotName())) return;
    std::string filename;
    QuickSaver::FindLocalSaveFilenameWithoutExt(entry->SnapshotName(),
                                                [&](const std::string& found) { filename = found; });

    const std::string path = SaveFilePath(filename);
    const XmlDocument document = QuickSaver::TryLoadSnapshotXMLFromPath(path);
    // Leaves the file as it was when it cannot be loaded; the write below replaces it.
    if (!document) return;
    try {
        Files::Write(path, GetXmlString(*document));
    } catch (const FileError& failure) {
        Log::Error("Could not write the plain XML of {}: {}", path, failure.what());
        return;
    }
    Log::Info("Saved unscrambled XML directly to {}", path);
}

}  // namespace brambleton
