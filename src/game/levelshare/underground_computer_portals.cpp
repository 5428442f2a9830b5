/*
 * Groups the questions and actions that concern level slots and their portals: what is loaded
 * where, loading a level into a slot, clearing slots, and choosing what to play. Each body calls
 * Pending() and leaves slotPortals and its arguments alone. The queries agree on an empty state:
 * no portal, no name, no match. Lookups report a miss through an empty Ref, optional or vector,
 * which callers have to test.
 */
#include "engine/system/pending.h"
#include "game/levelshare/underground_computer.h"

namespace brambleton {

// Gives an empty Ref for any slot, so test it before following it to the portal.
Ref<CustomLevelPortal> UndergroundComputer::GetPortalForSlot(LevelSlotEnum /*slotEnum*/) const {
    Pending();
    return {};
}

// Consistent with GetPortalForSlot above: with no portal to hand, the slot counts as unpopulated.
bool UndergroundComputer::IsPortalPopulated(LevelSlotEnum /*slotEnum*/) const {
    Pending();
    return false;
}

bool UndergroundComputer::IsAnyPortalPopulated() const {
    Pending();
    return false;
}

// An empty optional means there is no name at all, which is distinct from a name that is an empty
// string. Check has_value before dereferencing, since reading an empty optional with * is
// undefined.
std::optional<std::string> UndergroundComputer::nameOfSnapShotInSlot(LevelSlotEnum /*slotEnum*/) const {
    Pending();
    return {};
}

// Asks about the slots as a whole, while the InSlot form below asks about one. Both answer false,
// so neither contradicts the other.
bool UndergroundComputer::CodeAlreadyLoaded(const std::string& /*code*/) const {
    Pending();
    return false;
}

bool UndergroundComputer::CodeAlreadyLoadedInSlot(const std::string& /*code*/, LevelSlotEnum /*slotEnum*/) const {
    Pending();
    return false;
}

bool UndergroundComputer::CodeEntryAlreadyLoaded() const {
    Pending();
    return false;
}

bool UndergroundComputer::CodeEntryMatchesLoadedCodeInSlot(LevelSlotEnum /*slotEnum*/) const {
    Pending();
    return false;
}

// The entry is a reference, so there must be a real button before this is called. Handlers such as
// OnSelectEntry take a pointer instead, and code going from one to the other has to test for null
// first.
bool UndergroundComputer::SnapshotAlreadyLoaded(const PickableBuildButton& /*entry*/) const {
    Pending();
    return false;
}

bool UndergroundComputer::SnapshotAlreadyLoadedInSlot(const PickableBuildButton& /*entry*/,
                                                      LevelSlotEnum /*slotEnum*/) const {
    Pending();
    return false;
}

// The empty vector is returned by value, so a caller can loop over it directly and simply does
// nothing, with no null case to handle.
std::vector<UndergroundComputer::LevelSlotEnum> UndergroundComputer::GetSlotsContainingSnapshot(
    const std::string& /*code*/, const std::string& /*levelName*/) const {
    Pending();
    return {};
}

// Returns an empty Ref. The arguments go code first and name second, the same order as
// GetSlotsContainingSnapshot, and both are strings, so a swap would pass unnoticed.
Ref<SnapshotEntry> UndergroundComputer::FindSnapshotInDisplayList(const std::string& /*code*/,
                                                                  const std::string& /*snapshotName*/) const {
    Pending();
    return {};
}

// Gives no image for any level, so a caller needs something to draw, or a way to draw nothing,
// when the optional is empty.
std::optional<Image> UndergroundComputer::GetSpriteForLevel(LevelName /*levelEnum*/) const {
    Pending();
    return {};
}

Ref<PickCursor> UndergroundComputer::GetPickCursorForController(const Controller& /*sender*/) const {
    Pending();
    return {};
}

// This and the three loaders after it share their ending: slot, selectEntry, onFinish. Those three
// put the button in front, by reference, so it cannot be null. None of the four bodies invokes
// onFinish.
void UndergroundComputer::LoadCurrentCodeIntoSlot(LevelSlotEnum /*slot*/, bool /*selectEntry*/, OnFinish /*onFinish*/) {
    Pending();
}

void UndergroundComputer::LoadCurrentLocalSaveIntoSlot(PickableBuildButton& /*button*/, LevelSlotEnum /*slot*/,
                                                       bool /*selectEntry*/, OnFinish /*onFinish*/) {
    Pending();
}

void UndergroundComputer::LoadCurrentRecentCodeIntoSlot(PickableBuildButton& /*button*/, LevelSlotEnum /*slot*/,
                                                        bool /*selectEntry*/, OnFinish /*onFinish*/) {
    Pending();
}

void UndergroundComputer::LoadCurrentFavoriteIntoPortalSlot(PickableBuildButton& /*button*/, LevelSlotEnum /*slot*/,
                                                            bool /*selectEntry*/, OnFinish /*onFinish*/) {
    Pending();
}

// Three strings stand in a row as xml, code, name. SaveLocalCopy takes its own three the other way
// round, as name, code, xml, so arguments copied from one call to the other would compile with the
// contents in the wrong places. The author info is a shared_ptr, which may be null and, taken by
// value, shares ownership for the length of the call.
void UndergroundComputer::LoadSnapshotIntoPortalSlot(LevelSlotEnum /*slot*/, const std::string& /*xml*/,
                                                     const std::string& /*code*/, const std::string& /*name*/,
                                                     int /*portalIdx*/, LevelTypes /*levelType*/,
                                                     std::shared_ptr<GSData> /*authorInfo*/, bool /*selectEntry*/) {
    Pending();
}

void UndergroundComputer::OnClickClearCode(LevelSlotEnum /*slotEnum*/) {
    Pending();
}

void UndergroundComputer::ClearAllSlots() {
    Pending();
}

// Old name first, new name second, as in RenameSnapshotThumbnail. The save data is a non-const
// reference, so the caller must own it and expect that it can be altered.
void UndergroundComputer::updateLevelPortalInfo(const std::string& /*originalName*/, const std::string& /*newName*/,
                                                SaveFileData& /*saveFileData*/) {
    Pending();
}

void UndergroundComputer::OnSelectEntry(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::OnSelectLevelSlot(PickableBuildButton& /*button*/) {
    Pending();
}

void UndergroundComputer::ShowQuickLevelInfo(SnapshotEntry* /*snapshotEntry*/) {
    Pending();
}

void UndergroundComputer::OnClickPlayNow(PickCursor* /*pickCursor*/, bool /*suggested*/) {
    Pending();
}

// portalIdx is a plain int, not a LevelSlotEnum as in most slot methods here, so the compiler does
// not check that it names a real portal.
void UndergroundComputer::CloseComputerAndWarpToPortal(PickCursor* /*pickCursor*/, int /*portalIdx*/) {
    Pending();
}

void UndergroundComputer::SuggestQuickPlayMode(GameMode /*mode*/) {
    Pending();
}

void UndergroundComputer::NextQuickPlayMode() {
    Pending();
}

void UndergroundComputer::PrevQuickPlayMode() {
    Pending();
}

}  // namespace brambleton
