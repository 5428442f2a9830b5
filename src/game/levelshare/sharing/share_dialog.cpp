/*
 * Runs the dialog that shows a level's code, makes one for a local save, publishes or unpublishes
 * the level and shares it. Entering the dialog raises an event, on which the selected entry's code
 * and name go to DisplayLevelData; a level with a code is then looked up at the back end, and the
 * answer chooses the pane through ShowPublishArea. The level itself is not stored here: the click
 * handlers read the build menu's current selection each time. Answers come later through
 * callbacks, so these look again at whatever may have gone meanwhile.
 */
#include "game/levelshare/sharing/share_dialog.h"

#include "engine/assets/localization.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/user_message_events.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/featured_quick_info_pane.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/entries/thumbnail_display_slot.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/records/sorting_filter.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

REGISTER_COMPONENT(ShareDialog);

namespace {

constexpr const char* Ellipsis = "...";

// Null when nothing is selected, or when the selected button's object has no snapshot entry; each
// caller has to test for it.
SnapshotEntry* SelectedLevelEntry() {
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    return selected ? selected->GetObject().Find<SnapshotEntry>() : nullptr;
}

// An empty string stands for a level without a code, which the rest of the dialog treats as a
// local save.
std::string EntryCode(const SnapshotEntry& entry) {
    return entry.Code().value_or("");
}

LevelTypes LevelTypeFromName(const std::string& name) {
    if (name == LevelTypeName(LevelTypes::Challenge)) return LevelTypes::Challenge;
    if (name == LevelTypeName(LevelTypes::Any)) return LevelTypes::Any;
    return LevelTypes::Versus;
}

void SetActive(const Ref<Object>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void ShareDialog::Describe(Fields& fields) {
    fields.Optional("undergroundComputer", undergroundComputer);
    fields.Required("codeAreaContainer", codeAreaContainer);
    fields.Required("levelNameText", levelNameText);
    fields.Required("codeText", codeText);
    fields.Required("thumbnailDisplaySlot", thumbnailDisplaySlot);
    fields.Required("codeInfoText", codeInfoText);
    fields.Required("generateCodeButtonText", generateCodeButtonText);
    fields.Required("loadingDataText", loadingDataText);
    fields.Required("publishAreaContainer", publishAreaContainer);
    fields.Required("alreadyPublishedContainer", alreadyPublishedContainer);
    fields.Required("publishMessageContainer", publishMessageContainer);
    fields.Required("publishMessageText", publishMessageText);
}

void ShareDialog::OnCreate() {
    ChangeListener(true);
    HideAllPanes();
}

void ShareDialog::OnDestroy() {
    ChangeListener(false);
}

// The flag makes repeated calls harmless: a second call with true returns before it can register
// the listener twice, and the same holds for removal.
void ShareDialog::ChangeListener(bool adding) {
    if (adding == listening) return;
    listening = adding;
    GameEventManager::ChangeListener<PlayerInGameRuleEvent>(this, adding);
}

void ShareDialog::HideAllPanes() {
    for (const Ref<Object>& pane :
         {codeAreaContainer, publishAreaContainer, publishMessageContainer, loadingDataText, alreadyPublishedContainer})
        SetActive(pane, false);
}

void ShareDialog::SetCodeText(const std::string& text) {
    codeText->SetText(text);
}

// A level without a code is shown at once, as there is nothing to ask the back end. One with a
// code shows just the loading text until its publish status arrives.
void ShareDialog::DisplayLevelData(const std::string& code, const std::string& levelName) {
    HideAllPanes();
    if (code.empty()) {
        codeAreaContainer->SetActive(true);
        levelNameText->SetText(levelName);
        SetCodeText("");
        loadingDataText->SetActive(false);
        thumbnailDisplaySlot->HideImage();
        UpdateCodeInfoText(false);
        thumbnailDisplaySlot->LoadThumbnail(code, levelName);
        return;
    }
    loadingDataText->SetActive(true);
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return;
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // Code and name are captured by value, because the caller's strings may be gone when the
    // answer comes.
    query->FinishListeners.Connect(*this, [this, code, levelName](GameSparksQuery& answered) {
        if (answered.HasError()) {
            Log::Error("Error with query: {}", answered.Error());
            return;
        }
        codeAreaContainer->SetActive(true);
        loadingDataText->SetActive(false);
        levelNameText->SetText(levelName);
        SetCodeText(GameSparksQuery::GetFormattedSnapshotCode(code));
        UpdateCodeInfoText(true);
        const std::string* category = answered.GetResultData<std::string>("category");
        // The flags arrive as integers, and a missing one counts as 0. An answer without "isOwner"
        // therefore reads as someone else's level and gets the message, not the publish buttons.
        ShowPublishArea(answered.GetResultDataInt("published", 0) == 1, answered.GetResultDataInt("isOwner", 0) == 1,
                        answered.GetResultDataInt("isAnonymous", 0) == 1, category ? *category : "");
        thumbnailDisplaySlot->LoadThumbnail(code, levelName);
    });
    query->GetLevelPublishStatus(code);
}

void ShareDialog::UpdateCodeInfoText(bool codeGenerated) {
    codeInfoText->SetText(
        Localization::Translate(codeGenerated ? "Snapshot/CodeInstructions" : "Snapshot/GetCodeinstructions"));
    generateCodeButtonText->SetText(Localization::Translate(codeGenerated ? "Snapshot/CopyCode" : "Snapshot/GetCode"));
}

// Shows one of three panes: the message for a level that is not the player's, the already
// published pane, or the publish area. It hides none of the others, so callers must do that
// beforehand, as DisplayLevelData and SetPublished do.
void ShareDialog::ShowPublishArea(bool published, bool isOwner, bool isAnonymous, const std::string& category) {
    const LevelTypes levelType = LevelTypeFromName(category);
    if (!isOwner) {
        publishMessageContainer->SetActive(true);
        publishMessageText->SetText(
            Localization::Translate(isAnonymous ? "Snapshot/AnonymousUserCreateNew" : "Snapshot/AnonymousUserMessage"));
        return;
    }
    if (published) {
        alreadyPublishedContainer->SetActive(true);
        return;
    }
    publishAreaContainer->SetActive(true);
    // The publish request sends this value, so it starts out from the level's own category.
    selectedLevelType = levelType;
}

// One button with two uses, in step with the label from UpdateCodeInfoText: it copies a code that
// exists, and otherwise asks for a new one.
void ShareDialog::OnClickGenerateCode() {
    if (PickableBuildButton::SelectedEntryHasCode()) {
        undergroundComputer->CopyCodeToClipboard(PickableBuildButton::SelectedEntry);
        return;
    }
    SetCodeText(Ellipsis);
    undergroundComputer->GetCodeForLocalSave(
        PickableBuildButton::SelectedEntry, [self = Ref<ShareDialog>(this)](bool success) {
            if (!self) return;
            // Looked up again, since the new code is read from the entry and the selection may be
            // empty by now.
            const SnapshotEntry* entry = SelectedLevelEntry();
            if (success && entry) {
                self->SetCodeText(GameSparksQuery::GetFormattedSnapshotCode(EntryCode(*entry)));
                // The status of a fresh code is given here without a query: not published, owned
                // by the player and not anonymous, which leads to the publish area.
                self->ShowPublishArea(false, true, false, "");
            } else {
                self->SetCodeText("");
            }
            self->UpdateCodeInfoText(success);
        });
}

void ShareDialog::SetPublished(bool published) {
    SnapshotEntry* entry = SelectedLevelEntry();
    if (!entry || EntryCode(*entry).empty()) return;
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return;
    // Set only after the early returns above, because nothing but the listener below lifts the
    // mask and ends the loading operation.
    PickableButton::maskAll = true;
    undergroundComputer->AddLoadingOperation();
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    // A Ref and not the raw pointer, so that the listener can tell whether the entry still exists.
    const Ref<SnapshotEntry> held = entry;
    query->FinishListeners.Connect(*this, [this, published, held](GameSparksQuery& answered) {
        // Both are undone before the error test, so that a failed request does not leave the
        // computer locked.
        undergroundComputer->RemoveLoadingOperation();
        PickableButton::ResetMasks();
        if (answered.HasError()) {
            ShowUserMessage({Localization::Translate("Snapshot/RequestError"), 2, UserMsgPriority::hi, true});
            Log::Error("There was an error with the request: {}", answered.Error());
            return;
        }
        const std::string typeName(LevelTypeName(selectedLevelType));
        if (published) {
            publishAreaContainer->SetActive(false);
        } else {
            alreadyPublishedContainer->SetActive(false);
        }
        // The type goes out as a name and is turned back by LevelTypeFromName, so a Challenge
        // level is still a Challenge after it is unpublished.
        ShowPublishArea(published, true, false, typeName);
        if (!held) return;
        // The inner callback holds the computer and the entry but not the dialog, and so can
        // update the info pane after the dialog has gone.
        undergroundComputer->RefreshSnapshotMetadata(held, [computer = undergroundComputer, held](bool refreshed) {
            if (refreshed && computer && held && computer->quickInfoPane)
                computer->quickInfoPane->SetSnapshotInfo(held->LevelData());
        });
    });
    query->SetLevelPublishStatus(GameSparksQuery::SanitizeSnapshotCode(EntryCode(*entry)).value_or(""), published,
                                 selectedLevelType);
}

void ShareDialog::OnClickShareReddit() {
    Share(true);
}

void ShareDialog::OnClickShareTwitter() {
    Share(false);
}

void ShareDialog::Share(bool toReddit) {
    SnapshotEntry* entry = SelectedLevelEntry();
    if (!entry) return;
    // Both are static functions of the computer, which is why they can be called below without an
    // object.
    const auto share =
        toReddit ? &UndergroundComputer::ShareSnapshotCodeOnReddit : &UndergroundComputer::ShareSnapshotCodeOnTwitter;
    // With a code the share happens at once; otherwise a code is made first and shared from the
    // callback.
    if (!EntryCode(*entry).empty()) return share(entry->SnapshotName(), EntryCode(*entry), "");

    SetCodeText(Ellipsis);
    undergroundComputer->GetCodeForLocalSave(
        PickableBuildButton::SelectedEntry, [self = Ref<ShareDialog>(this), share, toReddit](bool success) {
            const SnapshotEntry* shared = SelectedLevelEntry();
            if (success && shared) {
                const std::string code = GameSparksQuery::GetFormattedSnapshotCode(EntryCode(*shared));
                share(shared->SnapshotName(), code, "");
                // The share goes ahead even if the dialog has gone; only the text needs it.
                if (self) self->SetCodeText(code);
                return;
            }
            if (toReddit)
                Log::Error("Did not share code on Reddit - upload not successful!");
            else
                Log::Error("Did not share code on Twitter - upload not successful!");
            if (self) self->SetCodeText("");
        });
}

void ShareDialog::handleEvent(const GameEvent& event) {
    const auto* entered = event.As<PlayerInGameRuleEvent>();
    // Other rule events, leaving a rule, and entering one in another build menu state are ignored.
    if (!entered || !entered->Entered ||
        PickableBuildButton::buildMenuCurrentState != PickableBuildButton::BuildScreenStates::ShareDialog)
        return;
    const SnapshotEntry* entry = SelectedLevelEntry();
    // With no entry selected there is nothing to show, so the dialog closes again.
    if (!entry) return undergroundComputer->CloseShareDialog();
    DisplayLevelData(EntryCode(*entry), entry->SnapshotName());
}

}  // namespace brambleton
