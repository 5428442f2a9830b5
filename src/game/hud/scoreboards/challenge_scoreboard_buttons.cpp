/*
 * Answers the challenge board's buttons for voting, reporting and sharing. A vote goes out as a
 * back end query, and the buttons, the rating text and userRating change only when its answer
 * arrives. The report dialog trades places with the main buttons and the result, and on closing
 * brings back whichever error text the board's flags remember. Sharing builds one message from the
 * best times and the level's code, then puts it in a compose page's query or on the clipboard.
 */
#include <fmt/format.h>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "engine/system/os/clipboard.h"
#include "engine/ui/label.h"
#include "game/core/state/game_state.h"
#include "game/core/types/played_snapshot_info.h"
#include "game/core/util/open_url_wrapper.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/scoreboards/scoreboard_buttons.h"
#include "game/hud/scoreboards/scoreboard_report_dialog.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/menus/user_message_manager.h"
#include "game/online/backend/session/game_sparks_manager.h"
#include "game/tablet/tablet_loaded_level_screen.h"

namespace brambleton {
namespace {

constexpr float ShareMessageSeconds = 2;

/// Everything but letters, digits and "-_.~" as %XX, for a query's value.
std::string UrlEscaped(std::string_view text) {
    std::string escaped;
    // The letter must be unsigned: std::isalnum is undefined for the negative values a plain char
    // may give for bytes above 127. A blank becomes "%20", and a letter of two UTF-8 bytes becomes
    // two escapes, such as "%C3%A9".
    for (const unsigned char letter : text) {
        if (std::isalnum(letter) || letter == '-' || letter == '_' || letter == '.' || letter == '~') {
            escaped += static_cast<char>(letter);
        } else {
            escaped += fmt::format("%{:02X}", letter);
        }
    }
    return escaped;
}

/// The picture's link goes after a blank, without its first ".jpg".
std::string WithImage(std::string message, std::string imageURL) {
    if (imageURL.empty()) return message;
    // Whatever follows the extension stays: "a.jpg?w=2" becomes "a?w=2".
    if (const size_t jpg = imageURL.find(".jpg"); jpg != std::string::npos) imageURL.erase(jpg, 4);
    return message + " " + imageURL;
}

void SetShown(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The mask goes up before the query and must come down on each way out, which are the missing back
// end here and the listener's first line, before the error check.
void ChallengeScoreboard::CastVote(VoteButton& button) {
    PickableButton::maskAll = true;
    // Pressing the button of the vote already given takes it back. With userRating 1, a button of
    // VoteScore 1 sends 0 and one of VoteScore -1 sends -1.
    const int vote = userRating == button.VoteScore ? 0 : button.VoteScore;
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) {
        PickableButton::ResetMasks();
        return;
    }
    voteQuery = backEnd->CreateQuery(false);
    const Ref<VoteButton> pressed = &button;
    // The listener is connected before the vote is sent, so that no answer can come unheard. It
    // runs later, which is why it tests the pressed button again.
    voteQuery->FinishListeners.Connect(*this, [this, pressed](GameSparksQuery& query) {
        PickableButton::ResetMasks();
        if (query.HasError()) {
            Log::Warning("Error casting vote: {}", query.Error());
            return;
        }
        const int myVote = query.GetResultDataInt("myVote", 0);
        if (myVote > 0) Audio::Post("UI_Ingame_ChallengeMode_RateUp", GetObject());
        if (myVote < 0) Audio::Post("UI_Ingame_ChallengeMode_RateDown", GetObject());
        if (pressed) {
            // The answer decides the state, not the press: a myVote of 0 means the vote was
            // withdrawn and leaves both buttons off.
            pressed->SetVote(myVote != 0);
            if (pressed->OppositeButton) pressed->OppositeButton->SetVote(false);
        }
        if (ratingText) ratingText->SetText(std::to_string(query.GetResultDataInt("newRating", 1)));
        userRating = myVote;
    });
    voteQuery->CastLevelVote(GameState::GetInstance().currentSnapshotInfo.snapshotCode, vote);
}

void ChallengeScoreboard::OnClickReport() {
    ShowReportDialog(true);
    if (scoreboardReportDialog) scoreboardReportDialog->Initialize();
}

void ChallengeScoreboard::ShowReportDialog(bool onOff) {
    SetShown(reportBoxContainer, onOff);
    SetShown(reportButtonsContainer, onOff);
    SetShown(mainButtonsContainer, !onOff);
    SetShown(resultBoxContainer, !onOff);
    // The error texts lie outside the swapped containers, so each returns only if
    // ShowLeaderboardError had set its flag.
    if (connectionFailedText) connectionFailedText->GetObject().SetActive(!onOff && showingConnectionFailed);
    if (genericErrorText) genericErrorText->GetObject().SetActive(!onOff && showingGenericError);
    if (!onOff) ShowLoadingIndicator(false);
}

void ChallengeScoreboard::SetFlaggedState(bool flagged) {
    if (Flagged) Flagged->SetFlagged(flagged);
}

void ChallengeScoreboard::OnClickChallengeTwitterShare() {
    if (const Ref<TabletLoadedLevelScreen> screen = TabletLoadedLevelScreen::Instance()) {
        screen->OnClickChallengeTwitterShareButton(*this);
    }
}

void ChallengeScoreboard::OnClickChallengeRedditShare() {
    if (const Ref<TabletLoadedLevelScreen> screen = TabletLoadedLevelScreen::Instance()) {
        screen->OnClickChallengeRedditShareButton(*this);
    }
}

// A best time of 0 stands for no record. The time is taken from the label, so the message has it
// written just as the board shows it.
std::string ChallengeScoreboard::ShareMessage(const std::string& code, bool blankAfterFirstPart) const {
    using Localization::Translate;
    if (bestTime == 0 && bestCoinTime == 0) return Translate("Snapshot/ChallengeShareNoRecord") + code;
    // The second test is needed because a missing coin time is 0 and would win as the smaller:
    // with 50 and 0 the plain best is shared. Equal times also give the plain best.
    const bool fastest = bestTime <= bestCoinTime || bestCoinTime == 0;
    const std::string& time = (fastest ? BestTimeText : BestTimeWithCoinsText)->Text();
    return Translate("Snapshot/ChallengeShareWithRecord") + (blankAfterFirstPart ? " " : "") + time +
           Translate("Snapshot/ChallengeShareWithRecordP2") + code;
}

void ChallengeScoreboard::ShareSnapshotCodeOnTwitter(const std::string& /*snapshotName*/, const std::string& code,
                                                     const std::string& imageURL) {
    const std::string message = WithImage(ShareMessage(code, true), imageURL);
    // The whole message is escaped, the picture's link included, since a bare "&" or "#" in it
    // would end the text value early.
    OpenURLWrapper::Open(twitterComposePage + "?text=" + UrlEscaped(message));
}

void ChallengeScoreboard::ShareSnapshotCodeOnReddit(const std::string& /*snapshotName*/, const std::string& code,
                                                    const std::string& imageURL) {
    // This text is pasted by hand and not put in a query, so it stays unescaped.
    Clipboard::SetText(WithImage(ShareMessage(code, false), imageURL));
    if (UserMessageManager* messages = UserMessageManager::Instance()) {
        messages->UserMessage(Localization::Translate("Snapshot/ShareableCodeClipboard"), ShareMessageSeconds,
                              UserMsgPriority::hi, true);
    }
    StartRoutine(GameState::GetInstance().OpenRedditUrlInASecond());
}

}  // namespace brambleton
