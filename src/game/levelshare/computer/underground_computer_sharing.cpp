// What turns a level into something another player can fetch: its code on the clipboard, a code for a level kept only
// on this device, and the three outside shares.

#include <fmt/format.h>

#include <cctype>
#include <memory>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "engine/system/os/clipboard.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/core/util/network_connectivity_status.h"
#include "game/core/util/open_url_wrapper.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/levelshare/computer/computer_entries.h"
#include "game/levelshare/computer/custom_portal.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/sharing/tablet_save_and_share_screen.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/online/backend/platform_feature_restrictions.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/saves/save_folders.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {

using namespace computer;
using UploadError = TabletSaveAndShareScreen::UploadError;

namespace {

constexpr float MessageSeconds = 2;
constexpr const char* TweetPath = "/intent/tweet";

void TellLow(const std::string& term) {
    ShowUserMessage({Localization::Translate(term), MessageSeconds, UserMsgPriority::lo, true});
}

/// A query's value as a web form sends it: UTF-8 bytes as %XX, a blank as "+".
std::string FormEncoded(std::string_view text) {
    // Works byte by byte, so a character outside ASCII becomes several escapes: "a b&é" turns into
    // "a+b%26%C3%A9". The loop variable is unsigned because std::isalnum is undefined for negative
    // values other than EOF, and because a negative byte would not format as two hex digits.
    std::string encoded;
    for (const unsigned char letter : text) {
        if (std::isalnum(letter) || letter == '-' || letter == '_' || letter == '.' || letter == '~') {
            encoded += static_cast<char>(letter);
        } else if (letter == ' ') {
            encoded += '+';
        } else {
            encoded += fmt::format("%{:02X}", letter);
        }
    }
    return encoded;
}

std::string TwitterHost() {
    return Preferences::GetText("twitterAddress", "https://twitter.com");
}

}  // namespace

// Ends quietly when there is no button, no entry on it, or a code that fails either check; the
// clipboard then keeps what it held and no message claims a copy. What is copied is the formatted
// code, not the raw one.
void UndergroundComputer::CopyCodeToClipboard(PickableBuildButton* button) {
    const SnapshotEntry* entry = button ? button->GetObject().Find<SnapshotEntry>() : nullptr;
    if (!entry) return;
    const std::string code = CodeOf(*entry);
    if (!GameSparksQuery::ValidateSnapshotCode(code) || !GameSparksQuery::SanitizeSnapshotCode(code)) return;
    Clipboard::SetText(GameSparksQuery::GetFormattedSnapshotCode(code));
    TellLow("Snapshot/ShareableCodeClipboard");
}

// Turns a local save into a shared level in four steps that each wait for the one before: find the
// file by name, load its XML in a file job, upload it, then store the code that comes back. From
// the name check on, the outcome is reported through onFinish as long as the computer exists. The
// returns before that check, for a running query, no connection, no sign-in, no entry or an entry
// that has a code, don't call it.
void UndergroundComputer::GetCodeForLocalSave(PickableBuildButton* button, OnFinish onFinish) {
    if (currentQuery) return;
    if (!NetworkConnectivityStatus::Connected()) {
        Log::Info("Could not get code for local save: No network connection");
        return TabletSaveAndShareScreen::ShowUploadError(UploadError::NoConnection);
    }
    if (PlatformFeatureRestrictions::IsNotConnected()) {
        Log::Info("Could not get code for local save: Not signed in");
        return TabletSaveAndShareScreen::ShowUploadError(UploadError::NotSignedIn);
    }
    const Ref<SnapshotEntry> entry = button ? button->GetObject().Find<SnapshotEntry>() : nullptr;
    if (!entry || !CodeOf(*entry).empty()) return;
    // onFinish may be empty, so the callbacks use this wrapper, which tests it first. It holds its
    // own copy, since they can run after this function has returned.
    auto finish = [onFinish](bool success) {
        if (onFinish) onFinish(success);
    };

    const std::string name = entry->SnapshotName();
    // A name with a separator in it is shown, but never taken for a file.
    if (!IsSafeLevelFileName(name)) {
        Log::Error("Could not load XML file!");
        ShowError("Snapshot/ErrorLoadingFromDisk");
        return finish(false);
    }
    // Both outlast this call. A new way out of the callbacks has to lift the masks and, while the
    // computer still exists, take back the loading operation, or the buttons stay masked and the
    // operation stays open.
    PickableButton::maskAll = true;
    AddLoadingOperation();
    QuickSaver::FindLocalSaveFilenameWithoutExt(
        name, [self = Ref(this), entry, name, finish](const std::string& fileName) {
            if (!self) return PickableButton::ResetMasks();
            const std::string path = SaveFolders::Levels() + "/" + fileName + QuickSaver::Extension;
            // Shared by the two halves of the job: the first writes the loaded document into it,
            // the second reads it. An empty value means that loading failed.
            auto document = std::make_shared<XmlDocument>();
            WorkerThreadManager::Instance().AddFileOpJob(
                [path, document] { *document = QuickSaver::TryLoadSnapshotXMLFromPath(path); },
                [self, entry, name, finish, document] {
                    if (!self) return PickableButton::ResetMasks();
                    // Closes the operation opened for finding and loading. The upload opens its
                    // own further down, so the early returns between the two leave nothing open.
                    self->RemoveLoadingOperation();
                    if (!*document) {
                        Log::Error("Could not load XML file!");
                        ShowError("Snapshot/ErrorLoadingFromDisk");
                        PickableButton::ResetMasks();
                        return finish(false);
                    }
                    // Only a score above the limit is refused; one equal to it still goes up. The
                    // check comes before the query is created, so a refused level is not uploaded.
                    if (QuickSaver::CalculateLevelFullnessFromXML(**document, self->metadataList) >
                        GameSettings::GetInstance().LevelFullnessScoreLimit) {
                        Log::Error("Could not upload snapshot: Too big!");
                        ShowError("Snapshot/ErrorTooBig");
                        PickableButton::ResetMasks();
                        return finish(false);
                    }
                    GameSparksManager* backEnd = GameSparksManager::Instance();
                    if (!backEnd) {
                        PickableButton::ResetMasks();
                        return finish(false);
                    }
                    TellLow("Snapshot/UploadingSnapshot");
                    // A placeholder until the answer: SetCode replaces it with the new code, or
                    // with an empty text on failure, because it is called there with no code and
                    // isLocal false.
                    if (entry && entry->codeText) entry->codeText->SetText("...");
                    self->AddLoadingOperation();
                    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
                    // Kept so that a second call returns at once while this upload runs, and so
                    // that the listener can tell the current query's answer from an older one.
                    self->currentQuery = query;
                    query->FinishListeners.Connect(*self, [self, entry, name, finish](GameSparksQuery& answered) {
                        // Comes before the identity check so that an ignored answer closes its
                        // loading operation too.
                        self->RemoveLoadingOperation();
                        if (self->currentQuery.get() != &answered) {
                            Log::Info("Ignoring result for old query");
                            return finish(false);
                        }
                        self->currentQuery.reset();
                        PickableButton::ResetMasks();
                        if (answered.HasError()) {
                            Log::Error("Error while uploading snapshot: {}", answered.Error());
                            ShowError("Snapshot/ErrorUploadingSnapshot");
                            Audio::Post("UI_Snapshot_Error", self->GetObject());
                            if (entry) entry->SetCode(std::nullopt, false);
                            return finish(false);
                        }
                        const std::string* answeredCode = answered.GetResultData<std::string>("code");
                        // An answer without a code is formatted as an empty text, and an empty
                        // result is handled below like a failed upload, so no blank code reaches
                        // the save data or the clipboard.
                        const std::string code =
                            GameSparksQuery::GetFormattedSnapshotCode(answeredCode ? *answeredCode : "");
                        if (code.empty()) {
                            Log::Error("Error while uploading snapshot: the answer holds no code");
                            ShowError("Snapshot/ErrorUploadingSnapshot");
                            Audio::Post("UI_Snapshot_Error", self->GetObject());
                            if (entry) entry->SetCode(std::nullopt, false);
                            return finish(false);
                        }
                        if (entry) entry->SetCode(code, false);
                        const std::string* answeredName = answered.GetResultData<std::string>("name");
                        SaveFileData& save = MainUser();
                        // The recent list takes the name from the answer when there is one, but
                        // the association and the favourite below keep the local name, because
                        // that is what the save was looked up by.
                        save.AddRecentSnapshotCode(SaveFileData::RecentSnapshotEntry::SnapshotType::Uploaded, code,
                                                   answeredName ? *answeredName : name);
                        save.AssociateLocalSnapshotCode(name, code);
                        if (save.IsFavorite(name, "")) save.AddCodeToLocalFavorite(name, code);
                        Clipboard::SetText(code);
                        TellLow("Snapshot/ShareableCodeClipboard");
                        Audio::Post("UI_Snapshot_GetCode", self->GetObject());
                        finish(true);
                    });
                    query->UploadStringAsFile(GetXmlString(**document), name, false, LevelTypes::Versus,
                                              QuickSaver::CheckNonDefaultModsFromXML(**document));
                });
        });
}

// The outside shares

std::string UndergroundComputer::TwitterShareText(const std::string& snapshotName, const std::string& code,
                                                  const std::string& imageURL) {
    std::string text = Localization::Translate("Snapshot/TwitterShareP1") + " \"" + snapshotName + "\" " +
                       Localization::Translate("Snapshot/TwitterShareP2") + " " + code;
    if (!imageURL.empty()) {
        std::string link = imageURL;
        // Cuts the first ".jpg" found, four characters, and keeps whatever follows it: "pic.jpg"
        // is shared as "pic". A link without it is left whole.
        if (const auto extension = link.find(".jpg"); extension != std::string::npos) link.erase(extension, 4);
        text += " " + link;
    }
    return text;
}

std::string UndergroundComputer::RedditShareText(const std::string& snapshotName, const std::string& code,
                                                 const std::string& imageURL) {
    std::string text = Localization::Translate("Snapshot/RedditShareDescriptionP1") + " " + snapshotName + "\n\n" +
                       Localization::Translate("Snapshot/RedditShareTitleP2") + " " + code;
    if (!imageURL.empty()) text += "\n\n" + imageURL;
    return text;
}

void UndergroundComputer::ShareSnapshotCodeOnTwitter(const std::string& snapshotName, const std::string& code,
                                                     const std::string& imageURL) {
    // The whole text is encoded as one value, so a "&" or "#" in a level's name can't end the text
    // parameter early.
    OpenURLWrapper::Open(TwitterHost() + TweetPath +
                         "?text=" + FormEncoded(TwitterShareText(snapshotName, code, imageURL)));
}

void UndergroundComputer::ShareSnapshotCodeOnReddit(const std::string& snapshotName, const std::string& code,
                                                    const std::string& imageURL) {
    // The text is not handed to the routine below; it reaches the post only by way of the
    // clipboard, so it is copied before the routine starts.
    Clipboard::SetText(RedditShareText(snapshotName, code, imageURL));
    ShowUserMessage(
        {Localization::Translate("Snapshot/ShareableCodeClipboard"), MessageSeconds, UserMsgPriority::hi, true});
    GameState& state = GameState::GetInstance();
    state.StartRoutine(state.OpenRedditUrlInASecond());
}

void UndergroundComputer::ShareSnapshotCodeOnImgur(const std::string& imageURL) {
    if (!imageURL.empty()) OpenURLWrapper::Open(imageURL);
}

}  // namespace brambleton
