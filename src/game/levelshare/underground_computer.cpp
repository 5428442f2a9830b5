/*
 * Ties the computer's scene fields to their names through four Describe methods, three of them on
 * nested types, and defines its lifecycle, event, loading, dialog and tab methods. Outside the
 * Describe methods each body calls Pending() and touches none of the bound members. Those that
 * return a value then give back null, false, zero or an empty string, so callers have to cope with
 * these answers. The one coroutine finishes without suspending on anything of its own.
 */
#include "game/levelshare/underground_computer.h"

#include "engine/render/sprite.h"
#include "engine/system/pending.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/input/input_event.h"
#include "game/levelshare/ugc_name_tag.h"
#include "game/menus/buttons/dropdown_menu.h"
#include "game/menus/buttons/small_buttons.h"
#include "game/online/backend/game_sparks_query.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"

namespace brambleton {

// Registers the outer component alone. The nested definitions below are plain parts of it, reached
// through its own Describe.
REGISTER_COMPONENT(UndergroundComputer);

// Both entries are optional, so a slot definition may come without a template, without a
// container, or without either. Code that reads one has to test each separately.
void UndergroundComputer::DisplaySlotDef::Describe(Fields& fields) {
    fields.Optional("entryTemplate", entryTemplate);
    fields.Optional("slotContainer", slotContainer);
}

// The page must be named, but its list and grid layouts may each be left out. Anything that
// switches between the two views has to allow for a page that has just one of them.
void UndergroundComputer::DisplaySlotPageDef::Describe(Fields& fields) {
    fields.Required("buildPage", buildPage);
    fields.Optional("listViewSlotDef", listViewSlotDef);
    fields.Optional("gridViewSlotDef", gridViewSlotDef);
}

// A level and its sprite make sense only as a pair, so both are required: an entry with one half
// is not a valid description.
void UndergroundComputer::LevelSignSprite::Describe(Fields& fields) {
    fields.Required("level", level);
    fields.Required("sprite", sprite);
}

// Yields an empty string after Pending(), so text built around it gains nothing from this call.
std::string UndergroundComputer::Breadcrumbs::GetDebugInfo() const {
    Pending();
    return {};
}

// Each field here is optional, unlike the required ones in the nested types, so a scene can leave
// out parts such as the admin panel. The price is that no member bound here may be taken as
// present: test it before use. The quoted name is the key and the second argument the member, so a
// member can be renamed in code while its key stays, but changing a key cuts it off from data that
// uses the old one.
void UndergroundComputer::Describe(Fields& fields) {
    fields.Optional("levelSignSprites", levelSignSprites);
    fields.Optional("displaySlotDefs", displaySlotDefs);
    fields.Optional("codeEntryField", codeEntryField);
    fields.Optional("codeStatusText", codeStatusText);
    fields.Optional("codeStatusCheckmark", codeStatusCheckmark);
    fields.Optional("codeArchivedText", codeArchivedText);
    fields.Optional("codeSaveLocalCopy", codeSaveLocalCopy);
    fields.Optional("nextButton", nextButton);
    fields.Optional("prevButton", prevButton);
    fields.Optional("pageIndicator", pageIndicator);
    // The key has a capital first letter, unlike its neighbours, and has to keep it if keys are
    // matched exactly.
    fields.Optional("ComputerSlots", ComputerSlots);
    fields.Optional("tabContainer", tabContainer);
    fields.Optional("spinnyLoadingThing", spinnyLoadingThing);
    fields.Optional("metadataList", metadataList);
    fields.Optional("mainRowContainer", mainRowContainer);
    fields.Optional("mainFilterContainer", mainFilterContainer);
    fields.Optional("playerLevelsContainer", playerLevelsContainer);
    fields.Optional("myLevelsQuickFilter", myLevelsQuickFilter);
    fields.Optional("currentFilter", currentFilter);
    fields.Optional("playerLevelsNameTag", playerLevelsNameTag);
    fields.Optional("adminPanelButton", adminPanelButton);
    fields.Optional("adminPanelContainer", adminPanelContainer);
    fields.Optional("adminPanelTemplate", adminPanelTemplate);
    fields.Optional("adminFlaggedLevelControls", adminFlaggedLevelControls);
    fields.Optional("adminApprovalStatusDropdown", adminApprovalStatusDropdown);
    fields.Optional("adminHideAcknowledgedCheckmark", adminHideAcknowledgedCheckmark);
    fields.Optional("allowUnpublishedAdminText", allowUnpublishedAdminText);
    fields.Optional("showPublishedYesImage", showPublishedYesImage);
    fields.Optional("showModsTipText", showModsTipText);
    fields.Optional("showModsOverlayYesImage", showModsOverlayYesImage);
    fields.Optional("showModsOverlayNoImage", showModsOverlayNoImage);
    fields.Optional("mainFilterDropdown", mainFilterDropdown);
    fields.Optional("levelTypeDropdown", levelTypeDropdown);
    fields.Optional("dateCutoffDropdown", dateCutoffDropdown);
    fields.Optional("difficultyDropdown", difficultyDropdown);
    fields.Optional("advancedSearchBox", advancedSearchBox);
    fields.Optional("advancedSearchButton", advancedSearchButton);
    fields.Optional("featuredContentRect", featuredContentRect);
    fields.Optional("featuredRestrictedMessageRect", featuredRestrictedMessageRect);
    fields.Optional("featuredAccessRestrictedMessage", featuredAccessRestrictedMessage);
    fields.Optional("featuredNotConnectedMessage", featuredNotConnectedMessage);
    fields.Optional("featuredNotConnectedRetryButton", featuredNotConnectedRetryButton);
    fields.Optional("featuredAccessRestrictedAllUGCMessage", featuredAccessRestrictedAllUGCMessage);
    fields.Optional("userInfoPopupTemplate", userInfoPopupTemplate);
}

void UndergroundComputer::handleEvent(const GameEvent& /*event*/) {
    Pending();
}

void UndergroundComputer::ReceiveEvent(InputEvent& /*event*/) {
    Pending();
}

void UndergroundComputer::OnCreate() {
    Pending();
}

void UndergroundComputer::OnStart() {
    Pending();
}

void UndergroundComputer::OnUpdate() {
    Pending();
}

void UndergroundComputer::OnDestroy() {
    Pending();
}

void UndergroundComputer::Initialize() {
    Pending();
}

void UndergroundComputer::ChangeListener(bool /*adding*/) {
    Pending();
}

void UndergroundComputer::UpdateVisibility() {
    Pending();
}

void UndergroundComputer::SetTopPanelMode(FeaturedLevelTopPanelModes /*mode*/) {
    Pending();
}

// The empty braces make a null pointer here, not an empty page definition. Test the result before
// reading a field such as buildPage through it.
const UndergroundComputer::DisplaySlotPageDef* UndergroundComputer::GetCurrentSlotPageDef() const {
    Pending();
    return {};
}

// Returns null, which is not the same as a pointer to an empty list: a range loop over the
// dereferenced result needs a null test first, and a size check alone does not cover it.
const std::vector<Ref<Object>>* UndergroundComputer::GetCurrentEntrySlots() const {
    Pending();
    return {};
}

// Null as well, so a caller must check that there is a template before making an entry from it.
const Template<Object>* UndergroundComputer::GetCurrentEntryTemplate() const {
    Pending();
    return {};
}

void UndergroundComputer::AddLoadingOperation() {
    Pending();
}

void UndergroundComputer::RemoveLoadingOperation() {
    Pending();
}

// The co_return is what makes this a coroutine. With it gone, the function would have to return a
// Routine of its own, and falling off the end would be undefined behaviour. It awaits nothing, so
// once resumed it runs straight through to its end.
Routine UndergroundComputer::WaitForLoadingOperations() {
    Pending();
    co_return;
}

void UndergroundComputer::AddWaitingForFileOperation(BuildScreenStates /*state*/) {
    Pending();
}

void UndergroundComputer::RemoveWaitingForFileOperation(BuildScreenStates /*state*/) {
    Pending();
}

// Answers false after Pending(), without looking at any page or state, so a caller that waits
// while this is true goes straight on.
bool UndergroundComputer::WaitingForFileOperationOnCurrentPage() const {
    Pending();
    return false;
}

void UndergroundComputer::OpenShareDialog(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::OpenReportDialog(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::OpenViewReportsDialog(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::OpenDeleteDialog(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::OnClickOpenAdminDialog() {
    Pending();
}

void UndergroundComputer::CloseShareDialog() {
    Pending();
}

void UndergroundComputer::CloseReportDialog() {
    Pending();
}

void UndergroundComputer::CloseViewReportsDialog() {
    Pending();
}

void UndergroundComputer::CloseDeleteDialog() {
    Pending();
}

void UndergroundComputer::CloseAdminDialog() {
    Pending();
}

void UndergroundComputer::OnClickDeleteConfirm() {
    Pending();
}

// Being const, it can be asked from code that holds the computer read-only. The answer is false,
// which sends callers down their path for no open submenu.
bool UndergroundComputer::IsInSubmenu() const {
    Pending();
    return false;
}

void UndergroundComputer::BackOutOfSubmenu(bool /*autoClosing*/) {
    Pending();
}

// The users come by const reference, so the list belongs to the caller and must outlive the call.
// Anything that keeps it for longer needs its own copy.
void UndergroundComputer::PopupNameOptions(const std::vector<UserInfoPopup::UserInfo>& /*users*/) {
    Pending();
}

// The job passed in does not affect the result: it is false for each tab.
bool UndergroundComputer::IsTabHighlighted(BuildButtonJobs /*job*/) const {
    Pending();
    return false;
}

void UndergroundComputer::MaskAllButTabs() {
    Pending();
}

// Zero is also a valid first index in a zero-based list, so the result alone cannot tell a caller
// that no tab is chosen.
int UndergroundComputer::GetCurrentTabIndex() const {
    Pending();
    return 0;
}

void UndergroundComputer::TryRefreshCurrentScreen() {
    Pending();
}

void UndergroundComputer::OnClickRetryConnectButton() {
    Pending();
}

void UndergroundComputer::MemorizeBreadcrumbs() {
    Pending();
}

// The count is 64 bits wide, so totals beyond about 68 years of seconds, where a signed 32-bit
// value overflows, still fit. The returned text is empty whatever the total.
std::string UndergroundComputer::TimeToString(int64_t /*totalSeconds*/) {
    Pending();
    return {};
}

// Neither word is picked: a count of 1 and a count of 5 both give an empty string. The two words
// are adjacent parameters of one type, singular first, so the compiler cannot catch a swap.
std::string UndergroundComputer::PluralFromCount(int64_t /*count*/, const std::string& /*singular*/,
                                                 const std::string& /*plural*/) {
    Pending();
    return {};
}

void UndergroundComputer::CopyCodeToClipboard(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::GetCodeForLocalSave(PickableBuildButton* /*button*/, OnFinish /*onFinish*/) {
    Pending();
}

}  // namespace brambleton
