// The save-and-share screen's ways of keeping a level: the upload for a code, the file on this device, the shares of
// an uploaded level, and playing it again in another mode.

#include <algorithm>
#include <filesystem>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/system/log.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/text_field.h"
#include "game/core/events/user_message_events.h"
#include "game/core/platform/platform_filter.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/util/network_connectivity_status.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/sharing/tablet_save_and_share_screen.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/match_messages.h"
#include "game/net/players/lobby_player.h"
#include "game/online/backend/platform_feature_restrictions.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/pieces/placeable.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/tablet/screens/tablet_menu_homes.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

namespace {

// Shared by Tell and the messages built by hand below, so they all stay up equally long.
constexpr float MessageSeconds = 2;
// Counts the raw code as the answer delivers it. The check is made before GetFormattedSnapshotCode
// has changed the text.
constexpr size_t CodeLength = 8;

// Takes a localization term, not finished text. Messages that need an argument or an added name
// build their UserMessage themselves.
void Tell(const std::string& term, UserMsgPriority priority) {
    ShowUserMessage({Localization::Translate(term), MessageSeconds, priority, true});
}

/// The first player of this device who has joined, in slot order.
Ref<LobbyPlayer> FirstLocalLobbyPlayer() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    if (!session) return nullptr;
    for (const Ref<LobbyPlayer>& player : session->GetLobbyPlayers()) {
        // A slot may hold no player, or one that has not finished joining, so both are tested
        // before the player is asked whether it is local.
        if (player && player->Initialized() && player->IsLocalPlayer()) return player;
    }
    return nullptr;
}

// Cuts spaces, tabs and line ends from both ends and leaves those inside alone. For "  Tower \n"
// the first kept index is 2 and the last is 6, so substr(2, 5) gives "Tower".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks has no first character to keep. Leaving here matters because
    // substr with npos as its start would throw.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

bool TabletSaveAndShareScreen::PlayingAlone() {
    return TabletPlayButtonController::PlayingAlone();
}

void TabletSaveAndShareScreen::ShowUploadError(UploadError error) {
    // A player who is not signed in reads the same message as for a generic error; only a lost
    // connection has its own text. None shows nothing.
    switch (error) {
        case UploadError::Generic:
        case UploadError::NotSignedIn: return Tell("Snapshot/ErrorUploadingSnapshot", UserMsgPriority::hi);
        case UploadError::NoConnection: return Tell("Snapshot/ErrorUploadingSnapshotNoConnection", UserMsgPriority::hi);
        case UploadError::None: return;
    }
}

// Getting a code

void TabletSaveAndShareScreen::OnClickGetShareableCodeButton(PickCursor*) {
    // A set currentQuery means that an upload is still running, including the wait for the image
    // link after the code has arrived. Further clicks are dropped so that one upload cannot
    // replace another.
    if (currentQuery) return;
    // The button has two jobs. ShowUploadedCode sets this flag once a code is on display, and from
    // then on a click copies the code instead of uploading again.
    if (clipboardCopyEnabled) {
        Clipboard::SetText(codeDisplayText->text());
        Tell("Snapshot/ShareableCodeClipboard", UserMsgPriority::lo);
        return;
    }
    // Tested before the form is locked, so a refused player can go on editing it.
    if (!CurrentLevelHasGoal()) {
        Tell("Snapshot/NoGoalBlock", UserMsgPriority::hi);
        Log::Error("Can't save because there is no goal block!");
        return;
    }
    // OnUploadFailed is the counterpart that unlocks the form again.
    LockForm();
    // This platform has no text filter, so the name goes as it was typed.
    UploadCurrentSnapshotBase(false, nullptr);
}

void TabletSaveAndShareScreen::UploadCurrentSnapshotBase(bool includeScreenshot, ShareFunction shareFunc) {
    // Must come before the limit check below, which reads lastLevelFullnessScore.
    RecalculateLevelFullness();
    // The share buttons enter here too, without passing through the publish button, so the choices
    // are checked here and not in the click handler.
    if (publicUnlistedValue == -1 || levelTypeValue == -1) {
        Log::Error("ERROR: level type or public/unlisted is not set.");
        return;
    }
    const bool published = publicUnlistedValue == 0;
    publishButtonText->SetTerm(published ? "Snapshot/Publishing" : "Snapshot/Uploading");

    QuickSaver* saver = CurrentSaver();
    // Too full a level is only refused by the warning that the screen shows already.
    if (lastLevelFullnessScore > GameSettings::GetInstance().LevelFullnessScoreLimit || !saver) return;

    // "  Tower " is uploaded as "Tower", while the field keeps what was typed. Only a blank name
    // is replaced, and the generated one is written back so the player sees what the level is
    // called.
    std::string name = Trimmed(nameEntryField->Text());
    if (name.empty()) {
        name = QuickSaver::GetNewLocalSaveName(nullptr);
        nameEntryField->SetText(name);
    }
    // From here on each failure has to go through OnUploadFailed, which enables the button again.
    publishButton->SetDisabled(true);

    // Both connection checks come before a query is created, so these exits have no currentQuery
    // to drop.
    if (!NetworkConnectivityStatus::Connected()) {
        Log::Info("Skipped uploading snapshot: No network connection");
        return OnUploadFailed(UploadError::NoConnection);
    }
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (PlatformFeatureRestrictions::IsNotConnected() || !backEnd) {
        Log::Info("Skipped uploading snapshot: Social account not signed in");
        return OnUploadFailed(UploadError::NotSignedIn);
    }

    // Decided once and used twice: for the snapshot text and for the flag sent with it. If
    // modifiers are left out, the flag is false even when some are active in the round; the two
    // must agree.
    const bool omit = OmitModifiers();
    std::string levelText = GetXmlString(*saver->GetCurrentXmlSnapshot(omit));
    // Taken together with the level text so that picture and level show the same moment. It waits
    // inside the listener, since it can only be sent once the code is known.
    Bytes thumbnail = QuickSaver::GetCurrentSceneThumbnailBytes();
    currentQuery = backEnd->CreateQuery(false);
    // Connected before the upload starts, so the answer cannot arrive without a listener. The
    // share function and the thumbnail are moved into it and must not be used below.
    currentQuery->FinishListeners.Connect(
        *this, [this, name, published, includeScreenshot, shareFunc = std::move(shareFunc),
                thumbnail = std::move(thumbnail)](GameSparksQuery& query) {
            OnUploadAnswered(query, name, published, includeScreenshot, shareFunc, thumbnail);
        });
    currentQuery->UploadStringAsFile(std::move(levelText), name, published, GetSelectedLevelType(),
                                     !omit && Modifiers::GetInstance().AppliedAndNonDefault());
}

void TabletSaveAndShareScreen::OnUploadAnswered(GameSparksQuery& query, const std::string& name, bool published,
                                                bool includeScreenshot, const ShareFunction& shareFunc,
                                                const Bytes& thumbnail) {
    // In the failure branches currentQuery is dropped last. The query and the listener's captures,
    // to which name, shareFunc and thumbnail refer, may live no longer than that pointer.
    if (query.HasError()) {
        Log::Error("Error while uploading snapshot: {}", query.Error());
        OnUploadFailed(UploadError::Generic);
        currentQuery.reset();
        return;
    }
    // The result is a pointer that may be null, so the conditions below test it before they read
    // the text.
    const std::string* code = query.GetResultData<std::string>("code");
    // An answer with a code of another length names no level that anyone could fetch, so it fails like no code.
    if (!code || code->size() != CodeLength) {
        if (!code || code->empty())
            Log::Error("Received upload code was null or empty...");
        else
            Log::Error("Received upload code was not {} characters long: {}", CodeLength, *code);
        OnUploadFailed(UploadError::Generic);
        currentQuery.reset();
        return;
    }

    const std::string formatted = GameSparksQuery::GetFormattedSnapshotCode(*code);
    Log::Info("Got upload code: {}", formatted);
    // Stored before the code is displayed, because the image share and the reload read it later.
    lastUploadedSnapshotCode = formatted;
    // The thumbnail travels in a query of its own, and its failure is only logged: the level
    // already has its code, so the upload still counts. The listener captures nothing and
    // therefore does not depend on this screen staying alive.
    if (GameSparksManager* backEnd = GameSparksManager::Instance()) {
        std::shared_ptr<GameSparksQuery> upload = backEnd->CreateQuery(false);
        upload->FinishListeners.ConnectForever([](GameSparksQuery& answered) {
            if (answered.HasError())
                Log::Error("Thumbnail upload failed: {}", answered.Error());
            else
                Log::Info("Thumbnail successfully uploaded");
        });
        // The formatted code is turned back into its plain form for the back end.
        upload->UploadLevelThumbnail(GameSparksQuery::SanitizeSnapshotCode(formatted).value_or(""), thumbnail);
    }

    // Without a picture the upload ends here. With one, currentQuery stays set until the link
    // callback runs, which keeps the code button from starting another upload meanwhile.
    if (!includeScreenshot) return ShowUploadedCode(name, formatted, published);
    // The callback copies the name and the code because it may run after this method has returned.
    // A failed picture gives an empty link and the share goes ahead without it. Sharing does not
    // need the screen, so self is tested only for the display.
    UploadBigScreenshotToImgur(
        name, formatted, true,
        [self = Ref<TabletSaveAndShareScreen>(this), name, formatted, published,
         shareFunc](const std::optional<std::string>& link) {
            if (shareFunc) shareFunc(name, formatted, link.value_or(""));
            if (self) self->ShowUploadedCode(name, formatted, published);
        },
        false);
}

// Both upload paths, with and without a picture, end here.
void TabletSaveAndShareScreen::ShowUploadedCode(const std::string& name, const std::string& formatted, bool published) {
    ShowCodeDisplay(true);
    codeDisplayText->SetText(formatted);
    publishButtonText->SetTerm(published ? "Snapshot/Published" : "Snapshot/Uploaded");
    // Turns the publish button from uploading into copying the code.
    clipboardCopyEnabled = true;
    lastUploadedSnapshotName = name;
    Audio::Post("UI_Snapshot_GetCode", GetObject());
    // Comes after the last use of name, which may refer to a capture of the listener that this
    // query owns.
    currentQuery.reset();
    if (!GameState::GetInstance().UsingHotSeat) playButtons->EnablePlayButtons();
    // The sharing section appears only when a filter is found and allows it; no filter counts as a
    // refusal.
    const IPlatformFilter* filter = ShareLevelContainer->Find<IPlatformFilter>();
    ShareLevelContainer->SetActive(filter && filter->GetAllowed());
    // The form stays locked until the next reset; analytics are off on this platform.
}

// Leaves currentQuery alone. A caller that has already created a query must reset it, or the code
// button will ignore later clicks.
void TabletSaveAndShareScreen::OnUploadFailed(UploadError error) {
    Audio::Post("UI_Snapshot_Error", GetObject());
    ShowUploadError(error);
    UnlockForm();
    publishButton->SetDisabled(false);
    // Runs last so that it works on the form after it has been unlocked and the button enabled.
    UpdatePublishButtons();
}

// Keeping it on this device

void TabletSaveAndShareScreen::OnClickSaveLocally(PickCursor*) {
    QuickSaver* saver = CurrentSaver();
    if (levelTypeValue == -1) {
        Log::Info("Level type toggle not set");
        return PickableButton::ResetMasks();
    }
    if (!CurrentLevelHasGoal()) {
        Tell("Snapshot/NoGoalBlock", UserMsgPriority::hi);
        Log::Error("Can't save because there is no goal block!");
        return PickableButton::ResetMasks();
    }
    if (!saver) {
        Tell("Snapshot/ErrorSavingFile", UserMsgPriority::hi);
        Log::Error("Error: where is QuickSaver?");
        return PickableButton::ResetMasks();
    }

    // Counting and saving finish in callbacks, so the buttons stay blocked across both. Each way
    // out of either callback has to call ResetMasks, or the player is left with buttons that do
    // not respond.
    PickableButton::maskAll = true;
    std::string name = QuickSaver::SanitizePath(nameEntryField->Text(), "_");
    // The screen may be gone when the count is done, hence the test of self. The lambda is mutable
    // because it edits its own copy of the name.
    QuickSaver::RecountLocalSaves([self = Ref<TabletSaveAndShareScreen>(this), name]() mutable {
        if (!self) return PickableButton::ResetMasks();
        const int limit = GameSettings::GetInstance().maxLocalSnapshots;
        // With a limit of 50, a player who has 49 saves may add one more, and one who has 50 is
        // refused.
        if (QuickSaver::numLocalSaves >= limit) {
            ShowUserMessage({Localization::Translate("Snapshot/SaveShare/SnapshotLimitReached", std::to_string(limit)),
                             MessageSeconds, UserMsgPriority::hi, true});
            Log::Error("Too many snapshots! (max: {} current: {})", limit, QuickSaver::numLocalSaves);
            return PickableButton::ResetMasks();
        }
        // Looked up again instead of captured, as the round may have ended while the saves were
        // counted.
        QuickSaver* current = CurrentSaver();
        if (!current) return PickableButton::ResetMasks();
        // A further replacement after SanitizePath: "A*B" becomes "A-B". The field is then given
        // the same text that is passed to the save.
        std::ranges::replace(name, '*', '-');
        self->nameEntryField->SetText(name);
        current->DoLocalSave(name, self->GetSelectedLevelType(), self->OmitModifiers(),
                             [self](bool success, const std::string& filename) {
                                 if (self)
                                     self->OnLocalSaveDone(success, filename);
                                 else
                                     PickableButton::ResetMasks();
                             });
    });
}

// Ends the blocking that OnClickSaveLocally began, on failure as well as on success.
void TabletSaveAndShareScreen::OnLocalSaveDone(bool success, const std::string& filename) {
    if (!success) {
        Tell("Snapshot/ErrorSavingFile", UserMsgPriority::hi);
        Log::Error("Failed to make local save.");
        return PickableButton::ResetMasks();
    }
    // The callback's filename may hold a path, so only its last part is kept. The extension is cut
    // only on an exact match; a name such as "v1.2" that lacks it stays whole, where taking the
    // path's stem would leave "v1".
    std::string withoutExtension = std::filesystem::path(filename).filename().string();
    if (withoutExtension.ends_with(QuickSaver::Extension))
        withoutExtension.resize(withoutExtension.size() - std::string_view(QuickSaver::Extension).size());
    const std::string name = QuickSaver::GetSnapshotNameWithoutSuffix(withoutExtension);
    // Shows the name that was really saved, which can differ from the one typed.
    nameEntryField->SetText(name);
    ShowUserMessage(
        {Localization::Translate("Snapshot/SavedSnapshot") + " " + name, MessageSeconds, UserMsgPriority::lo, true});
    PickableButton::ResetMasks();
    // Keeps the count right without reading the folder again: 4 saves become 5. The next click
    // recounts anyway.
    ++QuickSaver::numLocalSaves;
    QuickSaver::SaveLocalThumbnail(name);
    lastUploadedSnapshotName = name;
    // What was uploaded before is another level now: a reload plays this save without its code.
    lastUploadedSnapshotCode.clear();
    if (!GameState::GetInstance().UsingHotSeat) playButtons->EnablePlayButtons();
}

// Sharing an uploaded level

void TabletSaveAndShareScreen::OnClickTwitterShareButton(PickCursor*) {
    ShareFunction share = &UndergroundComputer::ShareSnapshotCodeOnTwitter;
    // A share needs a fresh upload if no code is on display or if a picture is wanted. The share
    // function then runs from the link callback, once code and link are settled. Only a displayed
    // code with pictures turned off is shared directly.
    if (!clipboardCopyEnabled || Uploadscreenshot) return UploadCurrentSnapshotBase(true, std::move(share));
    ShareAtOnce(share);
}

void TabletSaveAndShareScreen::OnClickRedditShareButton(PickCursor*) {
    ShareFunction share = &UndergroundComputer::ShareSnapshotCodeOnReddit;
    if (!clipboardCopyEnabled || Uploadscreenshot) return UploadCurrentSnapshotBase(true, std::move(share));
    ShareAtOnce(share);
}

void TabletSaveAndShareScreen::ShareAtOnce(const ShareFunction& shareFunc) {
    Log::Error("This isn't possible anymore!");
    // No picture is made on this path, so the image link is empty.
    shareFunc(lastUploadedSnapshotName.value_or(""), codeDisplayText->text(), "");
}

void TabletSaveAndShareScreen::OnClickImgurShareButton(PickCursor*) {
    // Unlike the other two shares, this one never uploads the level; it needs a code that is
    // already on display.
    if (!clipboardCopyEnabled) {
        Log::Error("This isn't possible anymore!");
        return;
    }
    // Asks for the page link, where the upload path asks for the direct image link. The callback
    // uses nothing of the screen, so it holds no reference to it.
    UploadBigScreenshotToImgur(
        lastUploadedSnapshotName.value_or(""), lastUploadedSnapshotCode, false,
        [](const std::optional<std::string>& link) {
            UndergroundComputer::ShareSnapshotCodeOnImgur(link.value_or(""));
        },
        false);
}

// Playing it again in another mode

void TabletSaveAndShareScreen::ReloadLevelInNewMode() {
    // The match's saver runs it, as the book's free-play page asks for it while this screen is hidden.
    if (QuickSaver* saver = CurrentSaver()) reload = saver->StartRoutine(FadeAndReloadScene());
}

Routine TabletSaveAndShareScreen::FadeAndReloadScene() {
    PickableButton::maskAll = true;
    QuickSaver* saver = CurrentSaver();
    // Nothing has been changed yet, so lifting the block is all the cleanup this exit needs.
    if (!saver) {
        PickableButton::ResetMasks();
        co_return;
    }
    // Must be filled before FadeAndReload, since the reloaded scene takes its level from here. The
    // snapshot is of the level as it stands now, which may have changed since it was kept.
    QuickSaver::levelPortalXml = GetXmlString(*saver->GetCurrentXmlSnapshot(OmitModifiers()));

    // A reference, so the game state's own record is updated in place. FadeAndReload receives a
    // copy.
    PlayedSnapshotInfo& info = GameState::GetInstance().currentSnapshotInfo;
    info.snapshotName = lastUploadedSnapshotName.value_or("");
    info.snapshotType = levelTypeValue == -1  ? LevelTypes::Any
                        : levelTypeValue == 0 ? LevelTypes::Challenge
                                              : LevelTypes::Versus;
    // The level was neither uploaded nor saved by choice, so code and author are cleared;
    // otherwise those of a level played earlier would stick to this one.
    if (shareLocalValue == -1) {
        info.snapshotCode.clear();
        info.authorID.clear();
        info.authorPlatform = SocialPlatform{};
        info.authorPlatformID.clear();
        info.authorDisplayName.clear();
    } else {
        // Empty after a local save, which clears it, so such a level is played without a code.
        info.snapshotCode = lastUploadedSnapshotCode;
        if (const Ref<LobbyPlayer> author = FirstLocalLobbyPlayer()) {
            info.authorID = author->GSID;
            info.authorPlatform = author->platform;
            info.authorPlatformID = author->platformUniqueID;
            info.authorDisplayName = author->playerName;
        }
        // Without a code nothing was shared, so there is no play to count.
        if (!lastUploadedSnapshotCode.empty()) {
            if (GameSparksManager* backEnd = GameSparksManager::Instance())
                backEnd->CreateQuery(false)->NotifySnapshotPlayed(lastUploadedSnapshotCode);
            Log::Info("Playing snapshot code {}", lastUploadedSnapshotCode);
        }
    }

    co_await FadeAndReload(info);
}

// The info is taken by value because the routine waits over several frames, and a reference could
// outlive what it points to.
Routine TabletSaveAndShareScreen::FadeAndReload(PlayedSnapshotInfo info) {
    // Set here as well, since this routine is public and can be started without
    // FadeAndReloadScene.
    PickableButton::maskAll = true;
    MsgPrepareToReloadScene message;
    message.reloadToMode = GameSettings::GetInstance().GameMode();
    message.snapshotInfo = std::move(info);
    // Sent before the fade, so the clients hear of the reload while the host is still covering its
    // screen.
    Net::SendToAll(message);

    const Ref<LoadingInterstitialSplash> splash = LoadingInterstitialSplash::Instance();
    // Without a splash there is nothing to wait for and the reload follows at once. The wait tests
    // the splash again each frame, so it also ends if the splash disappears.
    if (splash) {
        splash->showLevelInfoNextLoad = true;
        splash->FadeIn();
        while (splash && splash->State() != LoadingInterstitialSplash::STATE::SHOW) co_await NextFrame();
    }
    // Lifted only after the wait, so no button can be picked during the fade.
    PickableButton::ResetMasks();
    // Numbering starts again from 0 before the scene is loaded, so that the pieces of the new
    // round do not continue the old count.
    Placeable::SetInitialSequenceID(0);
    if (const Ref<LobbyManager> session = LobbyManager::instance())
        session->ReloadScene(GameSettings::GetInstance().GameMode());
}

}  // namespace brambleton
