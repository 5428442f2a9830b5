/*
 * Runs the tablet page about the level being played: it fills the labels, marks favourites, writes
 * a local copy, uploads the level for a code, shares it and starts it again. OnCreate notes
 * whether the level has a name and a code, and Initialize fills the page once, from whichever of
 * OnStart, OnUpdate or a share request comes first. After that, usingCode and localSaveName steer
 * the rest: they pick the key for favourites and decide whether sharing has to upload first.
 * Saving and uploading pass slow work to a file job, whose follow-up checks that the page still
 * exists and lifts the button masks.
 */
#include "game/tablet/tablet_loaded_level_screen.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/scene/scene.h"
#include "engine/system/log.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/ui_image.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/round_control.h"
#include "game/core/state/game_state.h"
#include "game/core/util/network_connectivity_status.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/levelshare/sharing/tablet_save_and_share_screen.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/menus/elements/loading_interstitial_splash.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/match_messages.h"
#include "game/online/backend/platform_feature_restrictions.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/pieces/placeable.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"
#include "game/tablet/screens/tablet_menu_homes.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletLoadedLevelScreen);

namespace {

using UploadError = TabletSaveAndShareScreen::UploadError;

constexpr float MessageSeconds = 2;

void Tell(const std::string& text, UserMsgPriority priority) {
    ShowUserMessage({text, MessageSeconds, priority, true});
}

// Without a lobby manager the answer is false, so the page then behaves as it does for a guest.
bool IsHost() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return session && session->IsHost();
}

// This is a reference to the live record, not a copy, so a code written into GameState later shows
// up in the next call.
const PlayedSnapshotInfo& Played() {
    return GameState::GetInstance().currentSnapshotInfo;
}

SaveFileData& MainUserSave() {
    return StatTracker::Instance().GetSaveFileDataForMainUser();
}

// Gives an empty string when no level XML has been kept; the save and share paths both take that
// as nothing to do and return early.
std::string LastLoadedXml() {
    return QuickSaver::lastLoadedXml.value_or("");
}

}  // namespace

// The strings are the names under which content finds these members, so renaming one here means
// changing the content too. The two challenge handlers are not listed because they take a
// scoreboard instead of a cursor and are called from code.
void TabletLoadedLevelScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
    fields.Required("levelNameText", levelNameText);
    fields.Required("snapshotCodeText", snapshotCodeText);
    fields.Required("publishAreaController", publishAreaController);
    fields.Required("publishAreaSpinnerRect", publishAreaSpinnerRect);
    fields.Required("publishAreaPublishButtonRect", publishAreaPublishButtonRect);
    fields.Required("publishAreaCodeRect", publishAreaCodeRect);
    fields.Required("toggleFavoriteButton", toggleFavoriteButton);
    fields.Required("toggleFavoriteButtonText", toggleFavoriteButtonText);
    fields.Required("favStar", favStar);
    fields.Required("saveLocalCopyButton", saveLocalCopyButton);
    fields.Required("authorNametag", authorNametag);
    fields.Required("playButtons", playButtons);
    fields.Operation<&TabletLoadedLevelScreen::OnClickToggleFavorite>("OnClickToggleFavorite");
    fields.Operation<&TabletLoadedLevelScreen::OnClickCopyToClipboard>("OnClickCopyToClipboard");
    fields.Operation<&TabletLoadedLevelScreen::OnClickSaveLocally>("OnClickSaveLocally");
    fields.Operation<&TabletLoadedLevelScreen::OnClickRedditShareButton>("OnClickRedditShareButton");
    fields.Operation<&TabletLoadedLevelScreen::OnClickTwitterShareButton>("OnClickTwitterShareButton");
    fields.Operation<&TabletLoadedLevelScreen::OnClickImgurShareButton>("OnClickImgurShareButton");
    fields.Operation<&TabletLoadedLevelScreen::OnClickGetCurrentSnapshotCode>("OnClickGetCurrentSnapshotCode");
    fields.Operation<&TabletLoadedLevelScreen::ReloadLevelInNewMode>("ReloadLevelInNewMode");
}

void TabletLoadedLevelScreen::OnCreate() {
    TabletScreen::OnCreate();
    // Set before the lobby check, so Instance() finds the page even when there is no session and
    // the two flags below stay false.
    instance = this;
    if (!LobbyManager::instance()) return;
    currentlyInSnapshot = !Played().snapshotName.empty();
    usingCode = !Played().snapshotCode.empty();
}

void TabletLoadedLevelScreen::OnStart() {
    // Its buttons take their colours from the tablet, which may start after this page.
    if (!initialized && tablet) Initialize();
}

void TabletLoadedLevelScreen::OnUpdate() {
    TabletScreen::OnUpdate();
    // Catches the case where the tablet was not yet there in OnStart.
    if (!initialized) Initialize();
}

void TabletLoadedLevelScreen::Initialize() {
    // Set before the early returns, so a page without a session or a snapshot also counts as set
    // up and is not tried again on each update.
    initialized = true;
    if (!LobbyManager::instance()) return;
    const PlayedSnapshotInfo& played = Played();
    if (played.authorID.empty()) {
        authorNametag->GetObject().SetActive(false);
    } else {
        authorNametag->InitializeAsync(played.authorDisplayName, played.authorPlatformID, played.authorID,
                                       played.authorPlatform);
    }
    if (!currentlyInSnapshot) return;
    levelNameText->SetText(played.snapshotName);

    const bool host = IsHost();
    // Replaying in another mode is offered to the host alone, and just for a level that has a
    // code. A guest in a level without a code also has no name to file a favourite under, so that
    // button stays off until a local copy supplies one.
    if (host && usingCode) {
        playButtons->EnablePlayButtons();
    } else {
        playButtons->DisablePlayButtons();
        if (!host && !usingCode && localSaveName.empty()) toggleFavoriteButton->SetDisabled(true);
    }
    // The host's own local save, or a shared level that this device keeps a copy of already.
    if (host && (!usingCode || MainUserSave().IsLocalSnapshotWithCode(played.snapshotName, played.snapshotCode))) {
        saveLocalCopyButton->SetDisabled(true);
        // Must come before UpdateFavoriteButtonText below, which looks a level without a code up
        // by this name. A filled name also makes OnClickSaveLocally return at once.
        localSaveName = played.snapshotName;
    }
    // The label is the page's store for the code: ShownCode, copying and sharing all read it back,
    // so it has to be filled before the favourite text is worked out.
    if (usingCode) snapshotCodeText->SetText(GameSparksQuery::GetFormattedSnapshotCode(played.snapshotCode));
    UpdateFavoriteButtonText();
    ShowPublishPage(usingCode ? publishAreaCodeRect : publishAreaPublishButtonRect);
}

std::string TabletLoadedLevelScreen::ShownCode() const {
    // A code that came from this page's upload is not in the played level's record.
    return GameSparksQuery::GetFormattedSnapshotCode(snapshotCodeText->text());
}

// An unset page leaves the publish area showing what it showed before.
void TabletLoadedLevelScreen::ShowPublishPage(const Ref<Object>& page) {
    if (page) publishAreaController->ForceSubdialog(*page);
}

// Favourites

void TabletLoadedLevelScreen::UpdateFavoriteButtonText() {
    // A shared level is looked up by its name and code, a local one by its save name alone. With
    // neither, as for a guest who has no copy, it counts as not a favourite.
    const PlayedSnapshotInfo& played = Played();
    const SaveFileData& save = MainUserSave();
    bool favourite = false;
    if (usingCode)
        favourite = save.IsFavorite(played.snapshotName, ShownCode());
    else if (!localSaveName.empty())
        favourite = save.IsFavorite(localSaveName, "");
    toggleFavoriteButtonText->SetTerm(favourite ? "Snapshot/RemoveFavorite" : "Snapshot/AddToFavorites");
    const GameSettings& settings = GameSettings::GetInstance();
    favStar->SetImage(Image::Named(favourite ? settings.FavStarFilled : settings.FavStarEmpty));
}

// Chooses the key in the same way as UpdateFavoriteButtonText. The two must stay in step, or a
// click would change one entry while the star shows the state of another.
void TabletLoadedLevelScreen::OnClickToggleFavorite(PickCursor*) {
    const PlayedSnapshotInfo& played = Played();
    SaveFileData& save = MainUserSave();
    if (usingCode) {
        const std::string code = ShownCode();
        if (save.IsFavorite(played.snapshotName, code))
            save.RemoveFavoriteSnapshotCode(played.snapshotName, code);
        else
            save.AddFavoriteSnapshotCode(played.snapshotName, code);
    } else if (!localSaveName.empty()) {
        if (save.IsFavorite(localSaveName, ""))
            save.RemoveFavoriteSnapshotCode(localSaveName, "");
        else
            save.AddFavoriteSnapshotCode(localSaveName, "");
    }
    UpdateFavoriteButtonText();
}

// Takes the text from the label, so a code that was uploaded a moment ago can be copied as well.
void TabletLoadedLevelScreen::OnClickCopyToClipboard(PickCursor*) {
    if (!usingCode) return;
    Clipboard::SetText(snapshotCodeText->text());
    Tell(Localization::Translate("Snapshot/ShareableCodeClipboard"), UserMsgPriority::lo);
}

// A copy on this device

void TabletLoadedLevelScreen::FailSave(const std::string& logLine) {
    // Shared ending for a local save that fails after the masks were set: it logs, tells the
    // player, plays the error sound and gives the buttons back. Callers return straight after it.
    Log::Error("{}", logLine);
    Tell(Localization::Translate("Snapshot/ErrorSavingFile"), UserMsgPriority::hi);
    Audio::Post("UI_Snapshot_Error", GetObject());
    PickableButton::ResetMasks();
}

void TabletLoadedLevelScreen::OnClickSaveLocally(PickCursor*) {
    const std::string xml = LastLoadedXml();
    // A filled localSaveName means that a copy exists already, so a second click writes no
    // duplicate.
    if (!localSaveName.empty() || xml.empty()) return;
    // From here on, each way out has to reach ResetMasks, directly or through FailSave, or the
    // buttons stay masked.
    PickableButton::maskAll = true;
    auto document = std::make_shared<pugi::xml_document>();
    if (const pugi::xml_parse_result parsed = document->load_string(xml.c_str()); !parsed)
        return FailSave(std::string("Could not load in XML: ") + parsed.description());
    // Runs before any path is built or written, while the job below still lies ahead.
    SaveFolders::CheckSaveFolders();

    const PlayedSnapshotInfo& played = Played();
    // The level's name becomes part of a path, so it is sanitized first, with an underscore as the
    // replacement.
    const std::string base = SaveFolders::Levels() + "/" + QuickSaver::SanitizePath(played.snapshotName, "_");
    const std::string suffix = QuickSaver::GetLocalSaveSuffixForLevelType(played.snapshotType);
    // A full level takes longer than a frame to compress, so the file worker compresses it.
    auto bytes = std::make_shared<Bytes>();
    const auto compress = [bytes, document] { *bytes = GetCompressedBytesFromXmlDoc(*document); };
    // This platform has no word filter, so the path stays as it is.
    const auto write = [self = Ref<TabletLoadedLevelScreen>(this), base, suffix, bytes] {
        // The page may have gone while the job ran. Nothing is written then, but the masks still
        // have to be lifted.
        if (!self) return PickableButton::ResetMasks();
        if (bytes->empty()) return self->FailSave("Could not compress the level");
        // The limit is checked against a fresh count, since files may have come or gone since the
        // last one. The rest of the save waits in this callback, which tests the page again.
        QuickSaver::RecountLocalSaves([self, base, suffix, bytes] {
            if (!self) return PickableButton::ResetMasks();
            const int limit = GameSettings::GetInstance().maxLocalSnapshots;
            // With a limit of 50, a player who has 49 saves may add one more, and a player who has
            // 50 is refused.
            if (QuickSaver::numLocalSaves >= limit) {
                Tell(Localization::Translate("Snapshot/SaveShare/SnapshotLimitReached", std::to_string(limit)),
                     UserMsgPriority::hi);
                Log::Error("Too many snapshots! (max: {} current: {})", limit, QuickSaver::numLocalSaves);
                return PickableButton::ResetMasks();
            }
            // An empty result means that no free name was found, which ends the save before
            // anything is written.
            const std::string free = QuickSaver::EnsureUniqueLocalLevelName(base);
            if (free.empty()) return self->FailSave("Could not save the file!");
            const std::string path = free + suffix + QuickSaver::Extension;
            if (!QuickSaver::SaveBytesToFile(*bytes, path)) return self->FailSave("Could not save the file: " + path);

            // For a path that ends in "Maze.abc", the message names "Maze.abc" while localSaveName
            // keeps "Maze", without the extension.
            const std::string fileName = std::filesystem::path(path).filename().string();
            self->localSaveName = std::filesystem::path(path).stem().string();
            self->saveLocalCopyButton->SetDisabled(true);
            // Undoes the lock that Initialize puts on a guest without a code: the copy now has a
            // name to file a favourite under.
            self->toggleFavoriteButton->SetDisabled(false);
            Tell(Localization::Translate("Snapshot/SavedFileAs") + " " + fileName, UserMsgPriority::lo);
            // Keeps the shared count right after this save without another recount.
            ++QuickSaver::numLocalSaves;
            self->UpdateFavoriteButtonText();
            PickableButton::ResetMasks();
        });
    };
    WorkerThreadManager::Instance().AddFileOpJob(compress, write);
}

// Sharing

void TabletLoadedLevelScreen::OnClickRedditShareButton(PickCursor*) {
    OnClickShareButtonBase(&UndergroundComputer::ShareSnapshotCodeOnReddit, false);
}

void TabletLoadedLevelScreen::OnClickTwitterShareButton(PickCursor*) {
    OnClickShareButtonBase(&UndergroundComputer::ShareSnapshotCodeOnTwitter, false);
}

void TabletLoadedLevelScreen::OnClickImgurShareButton(PickCursor*) {
    // The Imgur call takes just the link, so this lambda drops the name and code to fit
    // ShareFunction.
    OnClickShareButtonBase([](const std::string&, const std::string&,
                              const std::string& link) { UndergroundComputer::ShareSnapshotCodeOnImgur(link); },
                           false);
}

void TabletLoadedLevelScreen::OnClickChallengeTwitterShareButton(ChallengeScoreboard& scoreboard) {
    // Held as a Ref and tested in the callback, because the board may be gone by the time the
    // screenshot has been uploaded.
    const Ref<ChallengeScoreboard> board = &scoreboard;
    OnClickShareButtonBase(
        [board](const std::string& name, const std::string& code, const std::string& link) {
            if (board) board->ShareSnapshotCodeOnTwitter(name, code, link);
        },
        true);
}

// Works as the Twitter variant does; the final true asks for the scoreboard's own kind of
// screenshot.
void TabletLoadedLevelScreen::OnClickChallengeRedditShareButton(ChallengeScoreboard& scoreboard) {
    const Ref<ChallengeScoreboard> board = &scoreboard;
    OnClickShareButtonBase(
        [board](const std::string& name, const std::string& code, const std::string& link) {
            if (board) board->ShareSnapshotCodeOnReddit(name, code, link);
        },
        true);
}

// Goes through the normal share path, with copying to the clipboard as the "share", so a level
// without a code is uploaded first.
void TabletLoadedLevelScreen::OnClickGetCurrentSnapshotCode(PickCursor*) {
    OnClickShareButtonBase(
        [self = Ref<TabletLoadedLevelScreen>(this)](const std::string&, const std::string& code, const std::string&) {
            Clipboard::SetText(code);
            Tell(Localization::Translate("Snapshot/ShareableCodeClipboard"), UserMsgPriority::lo);
            // The code is on the clipboard by now, whatever this test decides. Just the host of a
            // challenge goes on to reload.
            if (!self || GameSettings::GetInstance().GameMode() != GameMode::CHALLENGE || !IsHost()) return;
            // Played again as a challenge that has a code, so that its times count.
            GameState::GetInstance().currentSnapshotInfo.snapshotCode = code;
            // Has to follow the assignment above, since FadeAndReloadScene copies the record and
            // reports its code as played.
            self->ReloadLevelInNewMode();
        },
        false);
}

// Common path of the share buttons. With a code it uploads a screenshot and then calls share;
// without one it first uploads the level, and the answer's code goes into share and onto the page.
void TabletLoadedLevelScreen::OnClickShareButtonBase(ShareFunction share, bool challengeScoreboardScreenshot) {
    // A share may be asked for before the page's first update, and the labels read below are
    // filled by Initialize.
    if (!initialized) Initialize();
    // The network is tested before the sign-in, so an offline player is told about the connection
    // and not about the account.
    if (!NetworkConnectivityStatus::Connected()) {
        Log::Error("Could not get code for local save: No network connection");
        return TabletSaveAndShareScreen::ShowUploadError(UploadError::NoConnection);
    }
    if (PlatformFeatureRestrictions::IsNotConnected()) {
        Log::Error("Could not get code for local save: Not signed in");
        return TabletSaveAndShareScreen::ShowUploadError(UploadError::NotSignedIn);
    }
    // After a successful upload EnableCodeSection sets this flag, so a second share takes this
    // branch and does not upload the level again.
    if (usingCode) {
        const std::string name = levelNameText->text();
        const std::string code = snapshotCodeText->text();
        // A missing link is passed on as an empty one, so sharing goes ahead even when the picture
        // could not be uploaded.
        TabletSaveAndShareScreen::UploadBigScreenshotToImgur(
            name, code, false,
            [share, name, code](const std::optional<std::string>& link) { share(name, code, link.value_or("")); },
            challengeScoreboardScreenshot);
        return;
    }

    const std::string xml = LastLoadedXml();
    // Returns before the spinner and the masks are set, so there is nothing to undo.
    if (xml.empty()) return;
    ShowPublishPage(publishAreaSpinnerRect);
    PickableButton::maskAll = true;
    auto document = std::make_shared<pugi::xml_document>();
    // Carries the parse result from the job to its follow-up, which must not measure a document
    // that failed to load.
    auto parsed = std::make_shared<bool>(false);
    WorkerThreadManager::Instance().AddFileOpJob(
        [xml, document, parsed] { *parsed = static_cast<bool>(document->load_string(xml.c_str())); },
        [self = Ref<TabletLoadedLevelScreen>(this), share, xml, document, parsed] {
            if (!self) return PickableButton::ResetMasks();
            const int limit = GameSettings::GetInstance().LevelFullnessScoreLimit;
            GameSparksManager* backEnd = GameSparksManager::Instance();
            // The tests run from left to right, so fullness is worked out just for a document that
            // was parsed. The limit itself is allowed: with a limit of 1000, a score of 1000 is
            // uploaded and 1001 is refused.
            if (!*parsed || !backEnd || QuickSaver::CalculateLevelFullnessFromXML(*document, nullptr) > limit) {
                Log::Error("Could not upload snapshot: Too big!");
                Tell(Localization::Translate("Snapshot/ErrorTooBig"), UserMsgPriority::hi);
                self->ShowPublishPage(self->publishAreaPublishButtonRect);
                return PickableButton::ResetMasks();
            }
            Tell(Localization::Translate("Snapshot/UploadingSnapshot"), UserMsgPriority::lo);
            const std::string name = self->levelNameText->text();
            std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
            // Connected before the upload is started below, so the answer cannot come before its
            // listener.
            query->FinishListeners.Connect(*self, [self, share, name](GameSparksQuery& answered) {
                // This is null when the answer holds no code, which is why it is tested before it
                // is read.
                const std::string* answeredCode = answered.GetResultData<std::string>("code");
                const std::string code = GameSparksQuery::GetFormattedSnapshotCode(answeredCode ? *answeredCode : "");
                if (answered.HasError() || code.empty()) {
                    Log::Error("Error while uploading snapshot: {}",
                               answered.HasError() ? answered.Error() : "the answer holds no code");
                    Tell(Localization::Translate("Snapshot/ErrorUploadingSnapshot"), UserMsgPriority::hi);
                    Audio::Post("UI_Snapshot_Error", self->GetObject());
                    // Brings the publish button back in place of the spinner, so the player can
                    // try again.
                    return self->ShowPublishPage(self->publishAreaPublishButtonRect);
                }
                TabletSaveAndShareScreen::UploadBigScreenshotToImgur(
                    name, code, false,
                    [share, name, code](const std::optional<std::string>& link) {
                        share(name, code, link.value_or(""));
                    },
                    false);
                self->EnableCodeSection(code);
                Audio::Post("UI_Snapshot_GetCode", self->GetObject());
            });
            // Such an upload is always an unlisted versus level; its maker may publish it from the computer.
            query->UploadStringAsFile(xml, name, false, LevelTypes::Versus,
                                      QuickSaver::CheckNonDefaultModsFromXML(*document));
            // The buttons come back once the request has been made; the spinner page stays until
            // the listener above replaces it.
            PickableButton::ResetMasks();
        });
}

// The flag and the label are both set before the favourite text is refreshed, because that lookup
// reads them.
void TabletLoadedLevelScreen::EnableCodeSection(const std::string& formattedCode) {
    usingCode = true;
    snapshotCodeText->SetText(formattedCode);
    ShowPublishPage(publishAreaCodeRect);
    // From now on the favourite is the level with its code.
    UpdateFavoriteButtonText();
}

// Playing it again in another mode

void TabletLoadedLevelScreen::ReloadLevelInNewMode() {
    // Does nothing unless a round control is current and the scene holds a QuickSaver.
    if (IRoundControl::Current() && Scene::Find<QuickSaver>()) reload = StartRoutine(FadeAndReloadScene());
}

Routine TabletLoadedLevelScreen::FadeAndReloadScene() {
    PickableButton::maskAll = true;
    // Hands the level's XML over before the reload starts; the fade below gets just the level's
    // details.
    QuickSaver::levelPortalXml = QuickSaver::lastLoadedXml;
    // A copy, not a reference: it lives in the routine across the co_await, while the record in
    // GameState may change during the reload.
    const PlayedSnapshotInfo info = Played();
    if (!info.snapshotCode.empty()) {
        if (GameSparksManager* backEnd = GameSparksManager::Instance())
            backEnd->CreateQuery(false)->NotifySnapshotPlayed(info.snapshotCode);
    }
    co_await TabletSaveAndShareScreen::FadeAndReload(info);
}

}  // namespace brambleton
