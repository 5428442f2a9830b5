/*
 * Groups the work on levels saved locally: listing, finding, renaming, checking, deleting and
 * storing them. Each body calls Pending() and neither reads nor writes a file. Those with a result
 * return page 0, false or an empty callback.
 */
#include "engine/system/pending.h"
#include "game/levelshare/underground_computer.h"

namespace brambleton {

void UndergroundComputer::RefreshLocalSavesList(bool /*keepPage*/, std::function<void()> /*onFinish*/) {
    Pending();
}

void UndergroundComputer::PopulateFeaturedLevelEntriesFromLocalSaves(int /*startIndex*/) {
    Pending();
}

void UndergroundComputer::SetLocalLevelEntry(int /*entryIdx*/, const std::string& /*filenameWithoutExt*/) {
    Pending();
}

// Page 0 comes back for any file name, so the result cannot show whether the file was found.
int UndergroundComputer::GetPageNumberForFileEntry(const std::string& /*filenameWithoutExtension*/) const {
    Pending();
    return 0;
}

void UndergroundComputer::ClearMissingLocalSnapshotCodeEntries(SaveFileData& /*saveFileData*/) {
    Pending();
}

void UndergroundComputer::RenamedLocalLevel(PickableBuildButton& /*button*/, PickCursor* /*pickCursor*/) {
    Pending();
}

// The returned std::function is empty and throws std::bad_function_call if invoked, so test it
// first. The button comes in by reference: a callback that captures it that way must not outlive
// it.
std::function<void(const std::string&)> UndergroundComputer::GetOnRenameCallback(PickableBuildButton& /*button*/) {
    Pending();
    return {};
}

// Says false for each name, so a caller that saves or renames only on a true answer goes no
// further.
bool UndergroundComputer::IsFilenameValid(const std::string& /*fileName*/) {
    Pending();
    return false;
}

void UndergroundComputer::RenameSnapshotThumbnail(const std::string& /*originalName*/, const std::string& /*newName*/) {
    Pending();
}

void UndergroundComputer::OnClickConfirmDeleteLocalFile() {
    Pending();
}

// The order is name, code, xml, the reverse of LoadSnapshotIntoPortalSlot. All three are strings,
// so check each argument by hand when moving a call between them.
void UndergroundComputer::SaveLocalCopy(const std::string& /*name*/, const std::string& /*snapshotCode*/,
                                        const std::string& /*xmlBytes*/, LevelTypes /*levelType*/) {
    Pending();
}

void UndergroundComputer::CreateLocalSaveFromRecentEntry(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::DescrambleFile(PickableBuildButton* /*button*/) {
    Pending();
}

}  // namespace brambleton
