/*
 * Runs the tablet page on which a player names the current level, chooses how to keep it, and
 * saves or uploads it. The toggle handlers copy the selected indices into shareLocalValue,
 * levelTypeValue and publicUnlistedValue, where -1 means no choice yet, and UpdatePublishButtons
 * derives the visible buttons and messages from these. Alongside the form runs a fullness score:
 * piece events adjust it as the level changes, and a full recount replaces it when the notebook
 * opens on a changed level. ResetButton brings the form back to a known state, and the frame
 * update follows platform restrictions and the number of local saves.
 */
#include "game/levelshare/sharing/tablet_save_and_share_screen.h"

#include <cmath>
#include <utility>

#include "engine/assets/localization.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/piece_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/tween/easings.h"
#include "game/cursors/pick_cursor.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/piece_messages.h"
#include "game/online/backend/platform_feature_restrictions.h"
#include "game/pieces/goal_block.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/stage/level.h"
#include "game/tablet/screens/tablet_menu_homes.h"
#include "game/tablet/screens/tablet_sidebar.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggle_button_group.h"

namespace brambleton {

REGISTER_COMPONENT(TabletSaveAndShareScreen);

namespace {

constexpr float NameFadeSeconds = 0.25f;
constexpr float MessageSeconds = 2;
/// Above this share of the saves that a device may keep, the screen says how many there are.
constexpr float LocalSaveWarningShare = 0.9f;

void TellLow(const std::string& text) {
    ShowUserMessage({text, MessageSeconds, UserMsgPriority::lo, true});
}

}  // namespace

void TabletSaveAndShareScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("codeDisplayContainer", codeDisplayContainer);
    fields.Required("codeDisplayText", codeDisplayText);
    fields.Required("nameEntryField", nameEntryField);
    fields.Required("nameEntryFieldBackground", nameEntryFieldBackground);
    fields.Required("nameEntryFieldAnimator", nameEntryFieldAnimator);
    fields.Required("nameEntryFieldDisableGroup", nameEntryFieldDisableGroup);
    fields.Required("levelFullnessText", levelFullnessText);
    fields.Required("levelFullnessWarningText", levelFullnessWarningText);
    fields.Required("saveModifiersButton", saveModifiersButton);
    fields.Required("saveModifiersXImage", saveModifiersXImage);
    fields.Required("publishButton", publishButton);
    fields.Required("publishButtonText", publishButtonText);
    fields.Required("shareLocalToggleGroup", shareLocalToggleGroup);
    fields.Required("levelTypeToggleGroup", levelTypeToggleGroup);
    fields.Required("publicUnlistedToggleGroup", publicUnlistedToggleGroup);
    fields.Required("levelTypeDisableGroup", levelTypeDisableGroup);
    fields.Required("shareLocalDisableGroup", shareLocalDisableGroup);
    fields.Required("publicUnlistedDisableGroup", publicUnlistedDisableGroup);
    fields.Required("shareLocalContainer", shareLocalContainer);
    fields.Required("publicUnlistedContainer", publicUnlistedContainer);
    fields.Required("publishButtonsContainer", publishButtonsContainer);
    fields.Required("localSaveButtonContainer", localSaveButtonContainer);
    fields.Required("ShareLevelContainer", ShareLevelContainer);
    fields.Required("NameInputContainer", NameInputContainer);
    fields.Required("formSectionContainer", formSectionContainer);
    fields.Required("restrictUGCOnlineMessage", restrictUGCOnlineMessage);
    fields.Required("restrictUGCOfflineMessage", restrictUGCOfflineMessage);
    fields.Required("localScoreSaveWarning", localScoreSaveWarning);
    fields.Required("localSaveStorageLine", localSaveStorageLine);
    fields.Required("localSaveStorageCalculating", localSaveStorageCalculating);
    fields.Required("localSaveStorageValue", localSaveStorageValue);
    fields.Required("playButtons", playButtons);
    fields.Optional("Uploadscreenshot", Uploadscreenshot);
    fields.Optional("DebugSimulateUGCBlocked", DebugSimulateUGCBlocked);
    fields.Optional("DebugSimulateNotSignedIn", DebugSimulateNotSignedIn);
    fields.Operation<&TabletSaveAndShareScreen::OnClickGetShareableCodeButton>("OnClickGetShareableCodeButton");
    fields.Operation<&TabletSaveAndShareScreen::OnClickSaveLocally>("OnClickSaveLocally");
    fields.Operation<&TabletSaveAndShareScreen::OnClickReset>("OnClickReset");
    fields.Operation<&TabletSaveAndShareScreen::OnSnapshotNameChanged>("OnSnapshotNameChanged");
    fields.Operation<&TabletSaveAndShareScreen::OnClickShareLocalToggle>("OnClickShareLocalToggle");
    fields.Operation<&TabletSaveAndShareScreen::OnClickLevelTypeToggle>("OnClickLevelTypeToggle");
    fields.Operation<&TabletSaveAndShareScreen::OnClickPublicUnlistedToggle>("OnClickPublicUnlistedToggle");
    fields.Operation<&TabletSaveAndShareScreen::OnClickSaveModifiersButton>("OnClickSaveModifiersButton");
    fields.Operation<&TabletSaveAndShareScreen::OnClickNameEntryField>("OnClickNameEntryField");
    fields.Operation<&TabletSaveAndShareScreen::OnClickTwitterShareButton>("OnClickTwitterShareButton");
    fields.Operation<&TabletSaveAndShareScreen::OnClickRedditShareButton>("OnClickRedditShareButton");
    fields.Operation<&TabletSaveAndShareScreen::OnClickImgurShareButton>("OnClickImgurShareButton");
    fields.Operation<&TabletSaveAndShareScreen::ReloadLevelInNewMode>("ReloadLevelInNewMode");
}

// Registers for events and blanks the displays only; the form itself is set up from OnStart or
// later.
void TabletSaveAndShareScreen::OnCreate() {
    TabletScreen::OnCreate();
    ChangeListener(true);
    levelFullnessWarningText->SetActive(false);
    levelFullnessText->SetText("0/" + std::to_string(GameSettings::GetInstance().LevelFullnessScoreLimit));
    ShowCodeDisplay(false);
}

void TabletSaveAndShareScreen::OnStart() {
    // The form's widgets take their colours from the tablet, which may start after this page.
    if (tablet)
        SetUpForm();
    else
        formAwaitsTablet = true;
}

// The groups are reset before ResetButton runs, because that ends up reading their selected
// indices.
void TabletSaveAndShareScreen::SetUpForm() {
    for (TabletToggleButtonGroup* group :
         {shareLocalToggleGroup.Get(), levelTypeToggleGroup.Get(), publicUnlistedToggleGroup.Get()})
        group->ResetButtons();
    RecalculateLevelFullness();
    ResetButton(true, true);
}

void TabletSaveAndShareScreen::OnDestroy() {
    ChangeListener(false);
    TabletScreen::OnDestroy();
}

void TabletSaveAndShareScreen::ChangeListener(bool adding) {
    if (adding == listening) return;
    listening = adding;
    GameEventManager::ChangeListener<NoteBookDisplayEvent, PiecePlacedEvent, DestroyPieceEvent,
                                     NetworkMessageReceivedEvent>(this, adding);
}

// Null outside a round. Callers use it to find out whether there is a level to measure or capture
// at all.
QuickSaver* TabletSaveAndShareScreen::CurrentSaver() {
    if (!IRoundControl::Current()) return nullptr;
    return Scene::Find<QuickSaver>();
}

bool TabletSaveAndShareScreen::CurrentLevelHasGoal() {
    const Ref<IRoundControl> control = IRoundControl::Current();
    const Ref<Level> layout = control ? control->Layout() : nullptr;
    // The layout's own goal is tried first; the scene is searched only if there is no layout or it
    // has no goal.
    return (layout && layout->Goal) || Scene::Find<GoalBlock>();
}

// The player's choice counts in free play alone. In every other mode this is false, even with
// saveModifiers turned off.
bool TabletSaveAndShareScreen::OmitModifiers() const {
    return GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY && !saveModifiers;
}

// How full the level is

void TabletSaveAndShareScreen::RecalculateLevelFullness() {
    if (!LobbyManager::instance() || !CurrentSaver()) return;
    // Counts from scratch, which replaces whatever the piece events have added and subtracted
    // since the last count.
    lastLevelFullnessScore = QuickSaver::CalculateLevelFullness();
    const int limit = GameSettings::GetInstance().LevelFullnessScoreLimit;
    levelFullnessText->SetText(std::to_string(lastLevelFullnessScore) + "/" + std::to_string(limit));
    // Reaching the limit is still allowed. With a limit of 100, a score of 100 can be published,
    // while 101 shows the warning and disables the button.
    const bool over = lastLevelFullnessScore > limit;
    levelFullnessWarningText->SetActive(over);
    publishButton->SetDisabled(over);
}

void TabletSaveAndShareScreen::handleEvent(const GameEvent& event) {
    if (const auto* book = event.As<NoteBookDisplayEvent>()) {
        // Recounting and resetting wait until the book opens, and happen only if a piece has
        // changed since. Opening it on an unchanged level therefore keeps the name, the choices
        // and any code on display.
        if (book->Opened && levelDirty) {
            RecalculateLevelFullness();
            ResetButton(true, true);
            levelDirty = false;
        }
        return;
    }
    if (const auto* placed = event.As<PiecePlacedEvent>()) {
        levelDirty = true;
        if (placed->PlacedBlock) OnPiecePlaced(placed->PlacedBlock->placementCost);
        return;
    }
    if (const auto* destroyed = event.As<DestroyPieceEvent>()) {
        levelDirty = true;
        // A piece in hand has already lost its cost through the pick-up message below. Without
        // this test, lifting and then destroying a piece of cost 5 would take off 10.
        if (destroyed->Piece && !destroyed->Piece->PickedUp())
            lastLevelFullnessScore -= destroyed->Piece->placementCost;
        return;
    }
    // Pieces with the id 0 are never matched. The search stops at the first piece with the id, so
    // the cost comes off once.
    if (const auto* lifted = MessageIn<MsgPiecePickedUp>(event); lifted && lifted->PieceID != 0) {
        for (const Ref<Placeable>& piece : Placeable::AllPlaceables()) {
            if (!piece || piece->ID != lifted->PieceID) continue;
            lastLevelFullnessScore -= piece->placementCost;
            break;
        }
    }
}

// The running score is kept in every mode, but only free play tells the player about it.
void TabletSaveAndShareScreen::OnPiecePlaced(int cost) {
    const int before = lastLevelFullnessScore;
    lastLevelFullnessScore += cost;
    if (GameSettings::GetInstance().GameMode() != GameMode::FREEPLAY) return;
    const auto limit = static_cast<float>(GameSettings::GetInstance().LevelFullnessScoreLimit);
    // The shares before and after the placement are compared. With a limit of 100, going from 48
    // to 52 gives 0.48 and 0.52 and tells 50%; going from 40 to 80 passes two marks, but also
    // tells only 50%.
    const float older = static_cast<float>(before) / limit;
    const float newer = static_cast<float>(lastLevelFullnessScore) / limit;
    // Only the first mark that this placement passes is told.
    struct Mark {
        float share;
        const char* suffix;
    };
    for (const Mark mark : {Mark{0.5f, " 50%"}, Mark{0.75f, " 75%"}, Mark{0.95f, " 95%"}}) {
        // Strictly below before, at or above after: landing exactly on a mark tells it, and the
        // next placement from there does not repeat it. A mark is told again if the score has
        // dropped below it in between.
        if (older < mark.share && newer >= mark.share)
            return TellLow(Localization::Translate("Snapshot/ShareLimitMessage") + mark.suffix);
    }
    // Reached only when no smaller mark was told for this placement, as the loop returns on the
    // first one.
    if (older < 1.0f && newer >= 1.0f) TellLow(Localization::Translate("Snapshot/ShareLimitMaxMessage"));
}

// The form

void TabletSaveAndShareScreen::ShowCodeDisplay(bool onOff) {
    codeDisplayContainer->SetActive(onOff);
}

// The two flags are independent: the name and the choices can each survive a reset. The code, the
// upload's name and the clipboard state are dropped either way.
void TabletSaveAndShareScreen::ResetButton(bool eraseName, bool resetToggles) {
    publishButtonText->SetTerm("Snapshot/GetShareableCode");
    RecalculateLevelFullness();
    lastUploadedSnapshotName.reset();
    // Must be cleared before the toggle handler runs below, since UpdatePublishButtons would
    // otherwise show the code display again.
    clipboardCopyEnabled = false;
    ShowCodeDisplay(false);
    codeDisplayText->SetText("");
    if (eraseName) nameEntryField->SetText("");
    if (resetToggles) {
        for (TabletToggleButtonGroup* group :
             {shareLocalToggleGroup.Get(), levelTypeToggleGroup.Get(), publicUnlistedToggleGroup.Get()})
            group->Deselect();
        levelTypeToggleGroup->GetObject().SetActive(false);
        publicUnlistedContainer->SetActive(false);
        // The stored values are set along with the groups, because the later steps read these and
        // not the groups.
        shareLocalValue = levelTypeValue = publicUnlistedValue = -1;
    }
    // Runs the handler as if the toggle had been pressed, so that the visible parts of the form
    // follow the group's present index.
    OnClickShareLocalToggle();
    playButtons->DisablePlayButtons();
    ShareLevelContainer->SetActive(false);

    // The same conditions as in UpdatePublishButtons: a local save needs a level type, while an
    // upload needs the public or unlisted choice as well.
    const bool typeChosen = levelTypeValue != -1;
    localSaveButtonContainer->SetActive(typeChosen && shareLocalValue == 1);
    publishButtonsContainer->SetActive(typeChosen && shareLocalValue == 0 && publicUnlistedValue != -1);
    // A reset also ends a lock, so the player can always edit the form after it.
    UnlockForm();

    const bool freePlay = GameSettings::GetInstance().GameMode() == GameMode::FREEPLAY;
    saveModifiersButton->GetObject().SetActive(freePlay);
    if (freePlay) UpdateSaveModifiersButton();
}

void TabletSaveAndShareScreen::OnClickShareLocalToggle() {
    const int index = shareLocalToggleGroup->SelectedIndex();
    if (index >= -1 && index <= 1) {
        // Index 0, online, shows the name, the level type and the public or unlisted choice. Index
        // 1, local, shows the first two, and -1 hides all three. Passing false for reset keeps
        // earlier choices while their part is hidden.
        ShowNameInput(index != -1, false);
        ShowLevelType(index != -1, false);
        ShowPublicUnlisted(index == 0, false);
    }
    // Stored before the call, as UpdatePublishButtons looks at the stored values only.
    shareLocalValue = index;
    UpdatePublishButtons();
}

void TabletSaveAndShareScreen::OnClickLevelTypeToggle() {
    const int index = levelTypeToggleGroup->SelectedIndex();
    // The public or unlisted part depends on the online choice, not on the type: it is shown for
    // an online level even when the type is deselected.
    if (index == -1) {
        ShowPublicUnlisted(shareLocalValue == 0, false);
    } else if ((index == 0 || index == 1) && shareLocalValue == 0) {
        ShowPublicUnlisted(true, false);
    }
    levelTypeValue = index;
    UpdatePublishButtons();
}

void TabletSaveAndShareScreen::OnClickPublicUnlistedToggle() {
    const int index = publicUnlistedToggleGroup->SelectedIndex();
    if (index == 0 || index == 1) ShareLevelContainer->SetActive(false);
    publicUnlistedValue = index;
    UpdatePublishButtons();
}

// The container and the group are passed apart, because the visible part may be a larger object
// than its toggles; either may be null. Each call also takes away the play buttons and the share
// container, even when it shows a part.
void TabletSaveAndShareScreen::ShowFormPart(Object* container, TabletToggleButtonGroup* toggleGroup, bool onOff,
                                            bool reset) {
    if (reset && toggleGroup) toggleGroup->Deselect();
    if (container) container->SetActive(onOff);
    playButtons->DisablePlayButtons();
    ShareLevelContainer->SetActive(false);
}

void TabletSaveAndShareScreen::ShowNameInput(bool onOff, bool reset) {
    if (reset) nameEntryField->SetText("");
    NameInputContainer->SetActive(onOff);
}

void TabletSaveAndShareScreen::ShowLevelType(bool onOff, bool reset) {
    ShowFormPart(&levelTypeToggleGroup->GetObject(), levelTypeToggleGroup, onOff, reset);
}

void TabletSaveAndShareScreen::ShowPublicUnlisted(bool onOff, bool reset) {
    ShowFormPart(publicUnlistedContainer, publicUnlistedToggleGroup, onOff, reset);
}

// Decides in two steps. First, a restriction may replace the form with a message, depending on
// whether the online or the local choice is the one affected. Then the stored choices pick the
// save button, the publish buttons or neither.
void TabletSaveAndShareScreen::UpdatePublishButtons() {
    const bool online = shareLocalValue == 0;
    const bool local = shareLocalValue == 1;
    if (hide_online_ugc_features && online) {
        formSectionContainer->SetActive(false);
        restrictUGCOnlineMessage->SetActive(true);
        restrictUGCOfflineMessage->SetActive(false);
    } else if (hide_offline_ugc_features && local) {
        formSectionContainer->SetActive(false);
        restrictUGCOnlineMessage->SetActive(false);
        restrictUGCOfflineMessage->SetActive(true);
        localScoreSaveWarning->SetActive(false);
    } else {
        formSectionContainer->SetActive(true);
        restrictUGCOnlineMessage->SetActive(false);
        restrictUGCOfflineMessage->SetActive(false);
        // The warning goes with the local choice alone.
        localScoreSaveWarning->SetActive(local);
    }

    // For an online level of type 1 with nothing chosen in the third group, the values are 0, 1
    // and -1, and no button shows until that choice is made. A local save ignores the third value.
    const bool chosen = shareLocalValue != -1 && levelTypeValue != -1;
    if (chosen && local) {
        localSaveButtonContainer->SetActive(true);
        publishButtonsContainer->SetActive(false);
        ShowCodeDisplay(false);
    } else if (chosen && online && publicUnlistedValue != -1) {
        localSaveButtonContainer->SetActive(false);
        publishButtonsContainer->SetActive(true);
        ShowCodeDisplay(clipboardCopyEnabled);
        // A code on display keeps the word of its upload.
        if (!clipboardCopyEnabled)
            publishButtonText->SetTerm(publicUnlistedValue == 0 ? "Snapshot/Publish" : "Snapshot/Upload");
    } else {
        localSaveButtonContainer->SetActive(false);
        publishButtonsContainer->SetActive(false);
        ShowCodeDisplay(false);
    }
}

void TabletSaveAndShareScreen::SetNameInputFieldInteractable(bool onOff) {
    nameEntryFieldDisableGroup->SetDisabled(!onOff);
    nameEntryField->interactable = onOff;
}

// Freezes the name field and the three toggle groups together; UnlockForm must cover the same set.
void TabletSaveAndShareScreen::LockForm() {
    SetNameInputFieldInteractable(false);
    for (TabletDisableGroup* group :
         {levelTypeDisableGroup.Get(), shareLocalDisableGroup.Get(), publicUnlistedDisableGroup.Get()})
        group->SetDisabled(true);
}

void TabletSaveAndShareScreen::UnlockForm() {
    SetNameInputFieldInteractable(true);
    for (TabletDisableGroup* group :
         {levelTypeDisableGroup.Get(), shareLocalDisableGroup.Get(), publicUnlistedDisableGroup.Get()})
        group->SetDisabled(false);
}

void TabletSaveAndShareScreen::OnClickSaveModifiersButton(PickCursor*) {
    saveModifiers = !saveModifiers;
    UpdateSaveModifiersButton();
}

void TabletSaveAndShareScreen::UpdateSaveModifiersButton() {
    // The cross marks that modifiers are left out, hence the negation.
    saveModifiersXImage->SetActive(!saveModifiers);
    // The tooltip is optional content: a button without one says nothing on hover.
    if (const Ref<Object> tip = saveModifiersButton->ToolTip()) {
        if (const Ref<TabletTextLabel> text = tip->FindInChildren<TabletTextLabel>())
            text->SetText(Localization::Translate(saveModifiers ? "Snapshot/SaveModifiersTooltipOn"
                                                                : "Snapshot/SaveModifiersTooltipOff"));
    }
}

void TabletSaveAndShareScreen::OnClickNameEntryField(PickCursor* pickCursor) {
    // Remembered before the fade starts, so that the field can return to it when editing ends.
    const Color restColour = nameEntryFieldBackground->color;
    const TabletColorScheme* scheme = Scheme();
    // Without a colour scheme the highlight equals the resting colour, and the fade changes
    // nothing visible.
    const Color highlight = scheme ? scheme->buttonBgColor_TransparentHighlight : restColour;
    nameEntryFieldAnimator->FadeColor(restColour, highlight, NameFadeSeconds, Easings::Functions::CubicEaseOut);
    // Editing may end after this screen is gone, so the callback holds a Ref and tests it.
    auto onEnd = [self = Ref<TabletSaveAndShareScreen>(this), restColour](const std::string& text) {
        if (!self) return;
        self->nameEntryField->SetText(text);
        // Starts from the colour the field has at that moment, which avoids a jump if the first
        // fade is still running.
        self->nameEntryFieldAnimator->FadeColor(self->nameEntryFieldBackground->color, restColour, NameFadeSeconds,
                                                Easings::Functions::CubicEaseOut);
        self->OnSnapshotNameChanged();
    };
    if (pickCursor)
        Tablet::ActivateInputField(*pickCursor, *nameEntryField, Localization::Translate("Snapshot/Name"),
                                   std::move(onEnd));
}

// No choice, stored as -1, comes out as Any.
LevelTypes TabletSaveAndShareScreen::GetSelectedLevelType() const {
    switch (levelTypeValue) {
        case 0: return LevelTypes::Challenge;
        case 1: return LevelTypes::Versus;
        default: return LevelTypes::Any;
    }
}

// Every frame

void TabletSaveAndShareScreen::OnUpdate() {
    TabletScreen::OnUpdate();
    // Reads and clears the flag in one step, so a form that was put off is set up once, on the
    // first update after OnStart.
    if (std::exchange(formAwaitsTablet, false)) SetUpForm();
    // Looked up every frame because the restrictions may change while the page exists. The debug
    // switches can add a restriction but not remove one.
    const bool hiddenOnline = PlatformFeatureRestrictions::HideOnlineContent() || DebugSimulateUGCBlocked;
    const bool hiddenAll = PlatformFeatureRestrictions::MustHideAllUGC() || DebugSimulateNotSignedIn;
    // The buttons are worked out again only on a change, not in each frame.
    if (hiddenOnline != hide_online_ugc_features || hiddenAll != hide_offline_ugc_features) {
        hide_online_ugc_features = hiddenOnline;
        hide_offline_ugc_features = hiddenAll;
        UpdatePublishButtons();
    }
    StepLocalSaveCountLine();
}

void TabletSaveAndShareScreen::StepLocalSaveCountLine() {
    const int limit = GameSettings::GetInstance().maxLocalSnapshots;
    // A negative count means that the number is not known yet, which the lines at the end deal
    // with.
    if (QuickSaver::numLocalSaves >= 0) {
        // Rounded up and then compared strictly: for a limit of 25, 22.5 becomes 23, and the line
        // appears from 24 saves on.
        const auto threshold = static_cast<int>(std::ceil(static_cast<float>(limit) * LocalSaveWarningShare));
        const bool show = QuickSaver::numLocalSaves > threshold;
        localSaveStorageLine->SetActive(show);
        if (!show) return;
        // Switches back from the calculating text, which an earlier frame may have left on.
        localSaveStorageValue->GetObject().SetActive(true);
        localSaveStorageCalculating->SetActive(false);
        localSaveStorageValue->SetText(std::to_string(QuickSaver::numLocalSaves) + "/" + std::to_string(limit));
        return;
    }
    localSaveStorageLine->SetActive(true);
    localSaveStorageCalculating->SetActive(true);
    localSaveStorageValue->GetObject().SetActive(false);
    // The flag keeps a new count from being started each frame while one is pending. The callback
    // is empty because this method looks at the number again on the next update.
    if (!QuickSaver::numLocalSavesQueried) QuickSaver::RecountLocalSaves([] {});
}

}  // namespace brambleton
