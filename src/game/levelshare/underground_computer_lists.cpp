/*
 * Groups the computer's level listing: filters, dropdowns, search, levels by player, paging and
 * votes. Each body calls Pending() and changes no member. The paging queries agree with one
 * another: page 0 of 0 pages, with neither arrow nor page number to show. Both coroutines end
 * without a wait.
 */
#include "engine/system/pending.h"
#include "game/levelshare/underground_computer.h"

namespace brambleton {

void UndergroundComputer::OnSelectFeaturedLevelTab(bool /*refreshCurrentPage*/, bool /*resetFilters*/) {
    Pending();
}

void UndergroundComputer::OpenSpecialFilterPage(FeaturedSpecialFilter::SpecialFilterType /*filterType*/) {
    Pending();
}

void UndergroundComputer::RefreshMainFilter(int /*gotoPage*/) {
    Pending();
}

void UndergroundComputer::OnMainFilterDropdownValueChange() {
    Pending();
}

// The mode is a plain int, as in SetFeaturedViewMode below, and the two share one signature. A
// value meant for one is therefore accepted by the other without a compiler error.
void UndergroundComputer::SetFeaturedLevelMode(int /*levelType*/, bool /*refreshSearch*/) {
    Pending();
}

void UndergroundComputer::SetFeaturedViewMode(int /*viewMode*/, bool /*refreshSearch*/) {
    Pending();
}

void UndergroundComputer::SetAllowUnpublishedToggle(bool /*value*/, bool /*refreshSearch*/) {
    Pending();
}

void UndergroundComputer::OnClickAllowUnpublishedToggle() {
    Pending();
}

// Takes an int where SetAllowUnpublishedToggle takes a bool. A bool passed here converts silently
// to 0 or 1, so pass the intended number explicitly.
void UndergroundComputer::SetShowMods(int /*val*/, bool /*refreshSearch*/) {
    Pending();
}

void UndergroundComputer::OnClickShowModsToggle() {
    Pending();
}

void UndergroundComputer::UpdateLevelTypeFromDropdownValues(bool /*refreshPage*/) {
    Pending();
}

void UndergroundComputer::UpdateDateCutoffFromDropdownValues() {
    Pending();
}

void UndergroundComputer::UpdateDifficultyFromDropdownValues() {
    Pending();
}

void UndergroundComputer::OnLevelTypeDropdownValueChange() {
    Pending();
}

void UndergroundComputer::OnDateCutoffDropdownValueChange() {
    Pending();
}

void UndergroundComputer::OnDifficultyDropdownValueChange() {
    Pending();
}

void UndergroundComputer::OnAdminApprovalStatusDropdownValueChange() {
    Pending();
}

void UndergroundComputer::OnClickAdminHideAcknowledged(PickCursor* /*pickCursor*/) {
    Pending();
}

void UndergroundComputer::OnClickQuickFilter(const SortingFilter& /*filter*/, int /*forcePage*/) {
    Pending();
}

void UndergroundComputer::UpdateFeaturedLevelView(int /*startIndex*/) {
    Pending();
}

void UndergroundComputer::ActivateAdvancedSearchField(PickCursor* /*pickcursor*/) {
    Pending();
}

void UndergroundComputer::OnAdvancedSearchFieldSubmitted(const std::string& /*str*/) {
    Pending();
}

void UndergroundComputer::DoAdvancedSearch(const std::string& /*str*/) {
    Pending();
}

void UndergroundComputer::OnClickAdvancedSearchErase() {
    Pending();
}

// The result is empty for any input, and the argument is const, so the caller's own text stays as
// it was.
std::string UndergroundComputer::SanitizeSearchQuery(const std::string& /*str*/) {
    Pending();
    return {};
}

// Watch the argument order: name and platform id are both strings, and isAnonymous and isMe are
// neighbouring bools. Swapping either pair still compiles.
void UndergroundComputer::ShowLevelsByPlayer(const std::string& /*playerName*/, const std::string& /*platformId*/,
                                             const SortingFilter& /*filter*/, SocialPlatform /*platform*/,
                                             bool /*isAnonymous*/, bool /*isMe*/, int /*startPage*/) {
    Pending();
}

void UndergroundComputer::ShowMyLevels(const SortingFilter& /*sortingFilter*/) {
    Pending();
}

void UndergroundComputer::CloseLevelsByPlayer() {
    Pending();
}

// Returns 0, which matches NumPages below. Code that turns these into a last index must allow for
// the empty case: 0 pages minus 1 gives -1.
int UndergroundComputer::CurrentPage() const {
    Pending();
    return 0;
}

void UndergroundComputer::SetCurrentPage(int /*page*/) {
    Pending();
}

int UndergroundComputer::NumPages() const {
    Pending();
    return 0;
}

// False even though NumPages gives 0, so the two answers must not be treated as derived from each
// other.
bool UndergroundComputer::ShowingEmptyPage() const {
    Pending();
    return false;
}

// Prev, next and page number are three separate questions, each answered false, so a caller that
// shows controls by these answers shows none of the three.
bool UndergroundComputer::ShouldShowPrev() const {
    Pending();
    return false;
}

bool UndergroundComputer::ShouldShowNext() const {
    Pending();
    return false;
}

bool UndergroundComputer::ShouldShowPageNumber() const {
    Pending();
    return false;
}

void UndergroundComputer::ClampCurrentPageNumber() {
    Pending();
}

void UndergroundComputer::OnClickPrev() {
    Pending();
}

void UndergroundComputer::OnClickNext() {
    Pending();
}

void UndergroundComputer::UpdatePageIndicator() {
    Pending();
}

void UndergroundComputer::ClearFeaturedLevelPage() {
    Pending();
}

void UndergroundComputer::RefreshCurrentPage() {
    Pending();
}

// There are two overloads, one by index and one by code and name. Both need their co_return to be
// coroutines, and neither waits a frame in its body.
Routine UndergroundComputer::AutoSelectInOneFrame(int /*idx*/) {
    Pending();
    co_return;
}

// Both strings are copies so that they stay valid if the coroutine runs on after its caller
// returns.
Routine UndergroundComputer::AutoSelectInOneFrame(std::string /*code*/, std::string /*levelName*/) {
    Pending();
    co_return;
}

void UndergroundComputer::OnClickUpvote() {
    Pending();
}

void UndergroundComputer::OnClickDownvote() {
    Pending();
}

void UndergroundComputer::CastVote(int /*vote*/) {
    Pending();
}

}  // namespace brambleton
