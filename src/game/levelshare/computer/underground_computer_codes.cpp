/*
 * Looks up level codes that were typed, pasted or remembered, and fills the recent and favourites
 * pages from the save file. A submitted code starts a query whose answer fills the currentCode
 * fields and, unless the level is archived, opens the recent page and selects the level there.
 * currentQuery marks the lookup in progress: it blocks a second submission and tells a current
 * answer from a stale one. Requests are asynchronous, so each adds a loading operation that its
 * listener removes, and the page loaders report through onFinish once entries are in place.
 */
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/platform/platform_services.h"
#include "game/core/xml/xml_document.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/levelshare/computer/computer_entries.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

using namespace computer;

void SetButtonText(const Ref<PickableBuildButton>& button, const std::string& text) {
    if (button && button->buttonText) button->buttonText->SetText(text);
}

// The pointer is borrowed from the button and is null when the button or its field is missing, so
// callers test it before use.
TextField* FieldOf(const Ref<PickableBuildButton>& button) {
    return button && button->inputField ? button->inputField.Get() : nullptr;
}

}  // namespace

void UndergroundComputer::ActivateCodeEntryField(PickCursor* pickCusor) {
    TextField* field = FieldOf(codeEntryField);
    if (!field) return;
    Controller::LockInputField(
        *field,
        [self = Ref(this)](const std::string& text) {
            if (self) self->OnCodeEntryFieldSubmitted(text);
        },
        true);
    if (pickCusor) IPlatformServices::Get().OpenVirtualKeyboard(pickCusor, 0, 0, 10, 10);
    // The mask stays until OnCodeEntryFieldSubmitted resets it.
    PickableButton::maskAll = true;
    // Disconnecting first keeps a single handler when the field is activated twice in a row.
    field->Changed.Disconnect(*this);
    field->Changed.Connect(*this, [this](const std::string& text) { OnCodeEntryFieldChanged(text); });
}

// The results belong to the exact text that was looked up, so an edit discards them whatever the
// new text is.
void UndergroundComputer::OnCodeEntryFieldChanged(const std::string& /*str*/) {
    ResetCodeEntryStatus();
}

// Returns the lookup to its starting state. Dropping currentQuery also disowns a lookup in
// progress: an answer that still arrives fails the identity test in OnCodeQueryReturn. With that
// and currentCodeValidated cleared, the next submission is accepted.
void UndergroundComputer::ResetCodeEntryStatus() {
    SetButtonText(codeStatusCheckmark, "");
    SetButtonText(codeStatusText, "");
    currentCodeValidated = false;
    // An edited code has not been looked up, so nothing says that its level is archived.
    currentCodeArchived = false;
    currentCodeAssociatedXml.clear();
    currentCodeAssociatedName.clear();
    currentCodeAuthorInfo.reset();
    currentQuery.reset();
    currentCodeLevelType = LevelTypes::Any;
}

void UndergroundComputer::OnCodeEntryFieldSubmitted(const std::string& str) {
    // Comes before the early returns, so that an empty or refused submission doesn't leave the
    // buttons masked.
    PickableButton::ResetMasks();
    if (TextField* field = FieldOf(codeEntryField)) {
        field->Changed.Disconnect(*this);
        field->EditEnded.Disconnect(*this);
    }
    // Submitting again while a lookup runs, or after it succeeded, does nothing until
    // ResetCodeEntryStatus has been called. A failed lookup leaves both conditions false, so the
    // same code can be tried again unedited.
    if (currentQuery || currentCodeValidated || str.empty()) return;
    GameSparksManager* backEnd = GameSparksManager::Instance();
    // Tested before the loading operation is added, since without a query no listener would remove
    // it.
    if (!backEnd) return;
    currentCodeAssociatedXml.clear();
    currentCodeAssociatedName.clear();
    currentCodeAuthorInfo.reset();
    currentCodeLevelType = LevelTypes::Any;
    SetButtonText(codeStatusText, Localization::Translate("Snapshot/LookingUpCode"));
    SetButtonText(codeStatusCheckmark, Localization::Translate("Snapshot/Ellipsis"));
    AddLoadingOperation();
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    query->FinishListeners.Connect(*this, GetCodeQueryReturnFunc(query, str));
    // The listener and currentQuery are both set before the request starts. An answer arriving at
    // once would otherwise go unheard or be taken for a stale one.
    currentQuery = query;
    query->GetXmlStringFromSnapshotCode(str, true);
}

// The code is moved into the returned function because the answer comes after the caller's string
// may be gone. The loading operation is removed before the answer is examined, so stale and failed
// answers release it too.
std::function<void(GameSparksQuery&)> UndergroundComputer::GetCodeQueryReturnFunc(
    std::shared_ptr<GameSparksQuery> /*query*/, std::string codeInput) {
    return [this, codeInput = std::move(codeInput)](GameSparksQuery& answer) {
        RemoveLoadingOperation();
        OnCodeQueryReturn(answer, codeInput);
    };
}

// Clears the previous results, then either reports the error and leaves them empty or fills them
// from the answer.
void UndergroundComputer::OnCodeQueryReturn(GameSparksQuery& query, const std::string& codeInput) {
    // Stale first: an old answer must not wipe what a newer lookup found.
    if (&query != currentQuery.get()) return Log::Info("Ignoring result for old query");
    currentCodeValidated = false;
    currentCodeArchived = false;
    currentCodeAssociatedXml.clear();
    currentCodeAssociatedName.clear();
    currentCodeAuthorInfo.reset();
    currentCodeLevelType = LevelTypes::Any;
    // Released before the outcome is known, so that success and failure both end the lookup.
    currentQuery.reset();

    if (query.HasError()) {
        SetButtonText(codeStatusCheckmark, "<color=#ffaaaa>✗</color>");
        SetButtonText(codeStatusText, Localization::Translate("Snapshot/InvalidCode"));
        Log::Warning("The code could not be validated: {}", query.Error());
        ShowError("Snapshot/CodeNotValidated");
        Audio::Post("UI_Snapshot_Error", GetObject());
        return;
    }

    currentCodeValidated = true;
    // Each part of the result is optional, and a missing one leaves the cleared value: without
    // "levelType", for example, the type stays Any.
    if (const Bytes* bytes = query.GetResultData<Bytes>("bytes"))
        currentCodeAssociatedXml = GetXmlStringFromBytes(*bytes);
    if (const std::string* name = query.GetResultData<std::string>("name")) currentCodeAssociatedName = *name;
    if (const LevelTypes* levelType = query.GetResultData<LevelTypes>("levelType")) currentCodeLevelType = *levelType;
    if (std::shared_ptr<GSData> author = query.GetResultDataGSData("authorInfo")) {
        const std::string id = author->GetString("playerID").value_or("");
        // An author record without a player ID counts as no author, even if it has a display name.
        if (!id.empty()) {
            currentCodeAuthorInfo = AuthorInfoFromRecord(id, author->GetString("authorDisplayName").value_or(""),
                                                         author->GetGSData("authorPlatformIds").get());
        }
    }
    currentCodeArchived = query.GetResultDataBool("archived", false);

    if (TextField* field = FieldOf(codeEntryField)) {
        // The handler must be off before SetText: a change notice would reach ResetCodeEntryStatus
        // and wipe the results just stored.
        field->Changed.Disconnect(*this);
        field->SetText(GameSparksQuery::GetFormattedSnapshotCode(codeInput));
    }
    SetButtonText(codeStatusCheckmark, "<color=#ccff99>✓</color>");
    SetButtonText(codeStatusText, Localization::Translate("Snapshot/LevelName") + " " + currentCodeAssociatedName);

    // The slots are shown only for a level that is neither archived nor already loaded.
    const bool offer = !currentCodeArchived && !CodeAlreadyLoaded(codeInput);
    for (const Ref<PickableBuildButton>& slot : ComputerSlots) {
        if (!slot) continue;
        if (Ref<Animator> animator = slot->GetObject().Find<Animator>()) animator->SetBool("Visible", offer);
    }
    // An archived level stops here and is not looked for on the recent page.
    if (currentCodeArchived) return UpdateVisibility();
    StartRoutine(OpenLevelInfoForRecentCode(codeInput));
}

// Takes the code by value, because the routine is suspended while the page loads and a reference
// could dangle by then.
Routine UndergroundComputer::OpenLevelInfoForRecentCode(std::string codeInput) {
    OpenSpecialFilterPage(FeaturedSpecialFilter::SpecialFilterType::Recent);
    // The recent page is filled by an asynchronous answer, so searching before the wait could miss
    // the new entry.
    co_await WaitForLoadingOperations();
    const std::string code = GameSparksQuery::SanitizeSnapshotCode(codeInput).value_or("");
    const Ref<SnapshotEntry> entry = FindSnapshotInDisplayList(code, currentCodeAssociatedName);
    // A level that isn't on the loaded page is left unselected, without an error.
    if (!entry) co_return;
    if (Ref<PickableBuildButton> button = entry->GetObject().Find<PickableBuildButton>()) button->Select(false);
}

void UndergroundComputer::PasteCodeFromClipboard() {
    const std::string code = GameSparksQuery::GetFormattedSnapshotCode(Clipboard::Text());
    // Text that can't be formatted as a code is refused before the reset, so the results of an
    // earlier lookup survive a bad paste.
    if (code.empty()) {
        ShowError("Snapshot/InvalidCode");
        return Log::Warning("The clipboard doesn't seem to contain a valid code.");
    }
    // Without this reset, an earlier validated code or a running lookup would make the submission
    // below return at once.
    ResetCodeEntryStatus();
    if (TextField* field = FieldOf(codeEntryField)) field->SetText(code);
    OnCodeEntryFieldSubmitted(code);
}

void UndergroundComputer::OnClickSaveArchivedLevel() {
    // An archived level can be saved only from the XML that its lookup brought back, so all three
    // conditions must hold.
    if (!currentCodeValidated || !currentCodeArchived || currentCodeAssociatedXml.empty()) return;
    const TextField* field = FieldOf(codeEntryField);
    SaveLocalCopy(currentCodeAssociatedName, field ? field->Text() : "", currentCodeAssociatedXml, LevelTypes::Any);
}

// Loads one page of recent codes, with startIdx counting entries rather than pages. The totals are
// set at once from the save file, while the entries wait for the answer. onFinish is called only
// after an answer without an error.
void UndergroundComputer::PopulateFeaturedLevelEntriesFromRecent(int startIdx, std::function<void()> onFinish) {
    const SaveFileData& save = MainUser();
    featuredLevelEntries.clear();
    firstFeaturedEntryIndex = startIdx;
    totalFeaturedEntries = Count(save.recentSnapshotEntries);
    ClearFeaturedLevelPage();
    std::vector<std::string> codes;
    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    for (int slot = 0; slots && slot < Count(*slots); ++slot) {
        const int index = startIdx + slot;
        // The last page may be short: with 23 saved codes, startIdx 20 and 8 slots, indices 20 to
        // 22 are read and 23 ends the loop.
        if (index < 0 || index >= Count(save.recentSnapshotEntries)) break;
        // A code that fails sanitising is skipped and takes no place in the request.
        if (auto code = GameSparksQuery::SanitizeSnapshotCode(save.recentSnapshotEntries[index].code)) {
            codes.push_back(*code);
        }
    }
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return;
    AddLoadingOperation();
    MaskAllButTabs();
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    query->FinishListeners.Connect(*this, [this, onFinish](GameSparksQuery& answer) {
        // Masks and loading operation are released before the error test, so a failed request
        // doesn't keep the computer locked.
        PickableButton::ResetMasks();
        RemoveLoadingOperation();
        if (answer.HasError()) return Log::Error("Error: {}", answer.Error());
        // Cleared again because entries may have been added while the request was under way, and
        // the answer replaces them.
        featuredLevelEntries.clear();
        if (const auto* records = answer.GetResultData<std::vector<FeaturedLevelData>>("records")) {
            for (const FeaturedLevelData& record : *records) featuredLevelEntries.emplace_back(record);
        }
        if (onFinish) onFinish();
    });
    query->GetLevelInfo(std::move(codes));
}

// Loads one page of favourites, keeping each at its place in the save file's order. Favourites
// without a usable code are filled in locally by name, and the others are requested from the
// backend.
void UndergroundComputer::PopulateFeaturedLevelEntriesFromFavourites(int startIndex, std::function<void()> onFinish) {
    const SaveFileData& save = MainUser();
    featuredLevelEntries.clear();
    firstFeaturedEntryIndex = startIndex;
    totalFeaturedEntries = Count(save.favoriteSnapshots);
    ClearFeaturedLevelPage();
    const std::vector<Ref<Object>>* slots = GetCurrentEntrySlots();
    // With 23 favourites, startIndex 20 and 8 slots, min(8, 3) gives 3 entries. A startIndex of 24
    // gives -1, which the clamp raises to 0.
    const int shown =
        std::clamp(std::min(slots ? Count(*slots) : 0, Count(save.favoriteSnapshots) - startIndex), 0, INT32_MAX);
    // Every place exists from the start, so that local entries and later answers can be written by
    // index.
    featuredLevelEntries.assign(shown, FeaturedLevelData());
    std::vector<std::pair<std::string, int>> wanted;  // Sanitised code and its place on the page.
    for (int i = 0; i < shown; ++i) {
        const SaveFileData::FavoriteSnapshotEntry& favourite = save.favoriteSnapshots[startIndex + i];
        const std::optional<std::string> code = GameSparksQuery::SanitizeSnapshotCode(favourite.code);
        if (!code) {
            SetLocalLevelEntry(i, favourite.name);
            continue;
        }
        // A repeated code is requested once and its later places are emptied: codes A, B, A ask
        // for A at place 0 and B at place 1, and empty place 2.
        const bool earlier = std::ranges::any_of(wanted, [&](const auto& seen) { return seen.first == *code; });
        if (earlier) {
            featuredLevelEntries[i].reset();
        } else {
            wanted.emplace_back(*code, i);
        }
    }
    // A page with no codes to request is already complete, so it finishes without the backend.
    if (wanted.empty()) {
        if (onFinish) onFinish();
        return;
    }
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return;
    AddLoadingOperation();
    MaskAllButTabs();
    std::vector<std::string> codes;
    for (const auto& [code, place] : wanted) codes.push_back(code);
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // The listener keeps its own copy of wanted, since it runs after this function has returned.
    query->FinishListeners.Connect(*this, [this, wanted, onFinish](GameSparksQuery& answer) {
        PickableButton::ResetMasks();
        RemoveLoadingOperation();
        if (answer.HasError()) return Log::Error("Error: {}", answer.Error());
        const auto* records = answer.GetResultData<std::vector<FeaturedLevelData>>("records");
        for (const auto& [code, place] : wanted) {
            // Another load may have shortened the list while this request was under way.
            if (place >= Count(featuredLevelEntries)) continue;
            // Emptied first, so that a code without a matching record ends as an empty place
            // instead of a blank level.
            featuredLevelEntries[place].reset();
            if (!records) continue;
            // Records are matched by sanitised code, not by position, so the answer may leave
            // codes out or return them in another order.
            const auto found = std::ranges::find_if(*records, [&](const FeaturedLevelData& record) {
                return record.code && GameSparksQuery::SanitizeSnapshotCode(*record.code) == code;
            });
            if (found != records->end()) featuredLevelEntries[place] = *found;
        }
        if (onFinish) onFinish();
    });
    query->GetLevelInfo(std::move(codes));
}

void UndergroundComputer::DeleteRecentCode(PickableBuildButton* button) {
    const Ref<SnapshotEntry> entry = button ? button->GetObject().Find<SnapshotEntry>() : nullptr;
    if (!entry) return;
    MainUser().DeleteRecentSnapshotCode(GameSparksQuery::GetFormattedSnapshotCode(CodeOf(*entry)));
    // Reloads from the same first index, so the following entries move up to close the gap.
    UpdateFeaturedLevelView(firstFeaturedEntryIndex);
}

void UndergroundComputer::ToggleFavorite(PickableBuildButton* button) {
    const Ref<SnapshotEntry> entry = button ? button->GetObject().Find<SnapshotEntry>() : nullptr;
    if (!entry) return;
    const std::string name = entry->SnapshotName();
    // A code that doesn't validate is replaced by an empty one, which leaves the name to identify
    // the favourite.
    const std::string code = GameSparksQuery::ValidateSnapshotCode(CodeOf(*entry)) ? CodeOf(*entry) : "";
    SaveFileData& save = MainUser();
    // Worked out once before the save changes, because asking again afterwards would give the
    // opposite answer. The star and the pane's button both use this value.
    const bool nowFavourite = !save.IsFavorite(name, code);
    if (nowFavourite) {
        save.AddFavoriteSnapshotCode(name, code);
    } else {
        save.RemoveFavoriteSnapshotCode(name, code);
    }
    if (const Ref<PickableBuildButton> selected = PickableBuildButton::SelectedEntry) {
        const Ref<SnapshotEntry> shown = selected->GetObject().Find<SnapshotEntry>();
        if (shown && shown->faveStar) {
            shown->faveStar->SetEnabled(nowFavourite);
            if (shown->faveStarBack) shown->faveStarBack->SetEnabled(nowFavourite);
        }
    }
    SetFavoriteButtonState(nowFavourite);
}

void UndergroundComputer::RemoveFavorite(PickableBuildButton* button) {
    const Ref<SnapshotEntry> entry = button ? button->GetObject().Find<SnapshotEntry>() : nullptr;
    if (!entry) return;
    // The text on the label, when there is one, takes precedence over the entry's own name.
    const std::string name = entry->levelNameText ? entry->levelNameText->Text() : entry->SnapshotName();
    const std::string code = GameSparksQuery::ValidateSnapshotCode(CodeOf(*entry)) ? CodeOf(*entry) : "";
    MainUser().RemoveFavoriteSnapshotCode(name, code);
    // The list itself has changed, so the page is loaded again, where ToggleFavorite only switches
    // images.
    UpdateFeaturedLevelView(firstFeaturedEntryIndex);
}

void UndergroundComputer::SetFavoriteButtonState(bool isFavorite) {
    if (!quickInfoPane) return;
    const Image& shown = isFavorite ? quickInfoPane->favoriteFilledImage : quickInfoPane->favoriteEmptyImage;
    // The three buttons show the same state, and one that is missing is passed over.
    for (const Ref<UiImage>& image : {quickInfoPane->favoriteButtonImage, quickInfoPane->localFavoriteButtonImage,
                                      quickInfoPane->archivedFavoriteButtonImage}) {
        if (image) image->SetImage(shown);
    }
}

void UndergroundComputer::RefreshSearch(bool keepPage) {
    // With the first index at 16, keeping the page reloads from 16. Otherwise the search starts
    // again from 0.
    UpdateFeaturedLevelView(keepPage ? firstFeaturedEntryIndex : 0);
}

void UndergroundComputer::OnSelectLevelCodesTab() {
    UpdateVisibility();
}

}  // namespace brambleton
