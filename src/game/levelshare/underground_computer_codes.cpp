/*
 * Groups the computer's handling of level codes: typing, submitting and pasting them, and the
 * recent and favourite lists. Each body calls Pending() and leaves its arguments unused. The two
 * that return something give back an empty function and a coroutine that ends at once.
 */
#include "engine/system/pending.h"
#include "game/levelshare/underground_computer.h"

namespace brambleton {

void UndergroundComputer::ActivateCodeEntryField(PickCursor* /*pickCusor*/) {
    Pending();
}

void UndergroundComputer::OnCodeEntryFieldChanged(const std::string& /*str*/) {
    Pending();
}

void UndergroundComputer::ResetCodeEntryStatus() {
    Pending();
}

void UndergroundComputer::OnCodeEntryFieldSubmitted(const std::string& /*str*/) {
    Pending();
}

// Returns an empty std::function. Calling one throws std::bad_function_call, so test it before
// handing it to a query or invoking it. Query and code are taken by value, which lets a returned
// callback own them after the caller's variables are gone.
std::function<void(GameSparksQuery&)> UndergroundComputer::GetCodeQueryReturnFunc(
    std::shared_ptr<GameSparksQuery> /*query*/, std::string /*codeInput*/) {
    Pending();
    return {};
}

void UndergroundComputer::OnCodeQueryReturn(GameSparksQuery& /*query*/, const std::string& /*codeInput*/) {
    Pending();
}

// The code is a string by value because a coroutine can outlive the call that started it: its
// frame then holds its own copy, where a reference could dangle.
Routine UndergroundComputer::OpenLevelInfoForRecentCode(std::string /*codeInput*/) {
    Pending();
    co_return;
}

void UndergroundComputer::PasteCodeFromClipboard() {
    Pending();
}

void UndergroundComputer::OnSelectLevelCodesTab() {
    Pending();
}

void UndergroundComputer::OnClickSaveArchivedLevel() {
    Pending();
}

// The callback is not invoked in this body, so work chained to onFinish does not start from here.
// The same holds for the favourites variant below.
void UndergroundComputer::PopulateFeaturedLevelEntriesFromRecent(int /*startIdx*/, std::function<void()> /*onFinish*/) {
    Pending();
}

void UndergroundComputer::PopulateFeaturedLevelEntriesFromFavourites(int /*startIndex*/,
                                                                     std::function<void()> /*onFinish*/) {
    Pending();
}

void UndergroundComputer::DeleteRecentCode(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::ToggleFavorite(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::RemoveFavorite(PickableBuildButton* /*button*/) {
    Pending();
}

void UndergroundComputer::SetFavoriteButtonState(bool /*isFavorite*/) {
    Pending();
}

void UndergroundComputer::RefreshSearch(bool /*keepPage*/) {
    Pending();
}

}  // namespace brambleton
