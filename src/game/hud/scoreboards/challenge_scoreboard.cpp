/*
 * Keeps what the challenge board knows of a run and puts it on its labels, buttons and cursors.
 * ResetRound clears the last run's results, the SetPlayer methods then fill the slots by player
 * number, and RunWasSuccessful and CountCoins read the outcome from them. Level details and best
 * times come in separately and go straight to the labels. Cursors are made once for each local
 * player, kept disabled until needed, and refitted to the board every frame. Hide disables them
 * and empties the slots of players who have left.
 */
#include "game/hud/scoreboards/challenge_scoreboard.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite.h"
#include "engine/scene/objects/layers.h"
#include "engine/system/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/menu_events.h"
#include "game/core/stages/round_control.h"
#include "game/core/types/played_snapshot_info.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/scoreboards/scoreboard_buttons.h"
#include "game/hud/scoreboards/scoreboard_report_dialog.h"
#include "game/hud/scoreboards/ui_element_animation.h"
#include "game/input/controller.h"
#include "game/input/input_event.h"
#include "game/levelshare/players/ugc_name_tag.h"
#include "game/menus/book/inventory_book.h"
#include "game/menus/buttons/pickable_button.h"
#include "game/menus/widgets/highscore_display_entry.h"
#include "game/net/players/game_player.h"
#include "game/online/backend/queries/game_sparks_query.h"

namespace brambleton {
namespace {

constexpr std::string_view NoTime = "--:--.--";

// Takes null, so callers can pass optional parts without a check of their own.
void SetShown(Object* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the component's whole object, children included, not just the component.
void SetShown(Component* component, bool shown) {
    if (component) component->GetObject().SetActive(shown);
}

}  // namespace

REGISTER_COMPONENT(ChallengeScoreboard);

// Required parts such as LevelTitle, ResultClock and AverageLine are used below without a null
// check, while optional ones are tested first. Making a required field optional therefore means
// adding a check wherever it is used.
void ChallengeScoreboard::Describe(Fields& fields) {
    BaseScoreboard::Describe(fields);
    fields.Optional("TimerSpeedMultiplier", TimerSpeedMultiplier);
    fields.Optional("MaxTimerTime", MaxTimerTime);
    fields.Optional("MinTimerTime", MinTimerTime);
    fields.Optional("TimePerCoin", TimePerCoin);
    fields.Optional("MaxCoinTime", MaxCoinTime);
    fields.Required("CharacterSprites", CharacterSprites);
    fields.Required("CharacterSpritesBG", CharacterSpritesBG);
    fields.Required("LevelTitle", LevelTitle);
    fields.Required("LevelCode", LevelCode);
    fields.Required("NewRecordText", NewRecordText);
    fields.Required("AverageText", AverageText);
    fields.Optional("authorNameTag", authorNameTag);
    fields.Required("NewRecordAnimator", NewRecordAnimator);
    fields.Required("ResultClock", ResultClock);
    fields.Required("BestTimeText", BestTimeText);
    fields.Required("BestTimeWithCoinsText", BestTimeWithCoinsText);
    fields.Optional("CoinOnlyParts", CoinOnlyParts);
    fields.Optional("ResultNormalColor", ResultNormalColor);
    fields.Optional("ResultFailureColor", ResultFailureColor);
    fields.Required("CoinCounter", CoinCounter);
    fields.Optional("CoinMultiple", CoinMultiple);
    fields.Required("CoinCounterFill", CoinCounterFill);
    fields.Optional("CoinBackDrop", CoinBackDrop);
    fields.Optional("CoinCounterFillSpeed", CoinCounterFillSpeed);
    fields.Optional("CoinExplosion", CoinExplosion);
    fields.Optional("Retry", Retry);
    fields.Optional("Treehouse", Treehouse);
    fields.Optional("UpVote", UpVote);
    fields.Optional("DownVote", DownVote);
    fields.Optional("Favourite", Favourite);
    fields.Optional("Flagged", Flagged);
    fields.Optional("CopyCode", CopyCode);
    fields.Optional("VoteContainer", VoteContainer);
    fields.Optional("ReportContainer", ReportContainer);
    fields.Required("leaderboardContainer", leaderboardContainer);
    fields.Optional("leaderboardLoadSpinner", leaderboardLoadSpinner);
    fields.Optional("ratingText", ratingText);
    fields.Optional("mainButtonsContainer", mainButtonsContainer);
    fields.Optional("resultBoxContainer", resultBoxContainer);
    fields.Optional("reportButtonsContainer", reportButtonsContainer);
    fields.Optional("reportBoxContainer", reportBoxContainer);
    fields.Optional("scoreboardReportDialog", scoreboardReportDialog);
    fields.Optional("connectionFailedText", connectionFailedText);
    fields.Optional("genericErrorText", genericErrorText);
    fields.Optional("SelfHighlightColor", SelfHighlightColor);
    fields.Optional("OtherPeopleColor", OtherPeopleColor);
    fields.Optional("NewRecordColor", NewRecordColor);
    fields.Optional("NewPersonalBestColor", NewPersonalBestColor);
    fields.Optional("fastestTimesAllCoinsContainer", fastestTimesAllCoinsContainer);
    fields.Optional("fastestTimeEntries", fastestTimeEntries);
    fields.Optional("fastestTimeAllCoinsEntries", fastestTimeAllCoinsEntries);
    fields.Required("AverageLine", AverageLine);
    fields.Required("Top", Top);
    fields.Required("Bottom", Bottom);
    fields.Optional("AverageLineFillSpeed", AverageLineFillSpeed);
    fields.Optional("EaseCurve", EaseCurve);
    fields.Optional("PlayerTimesText", PlayerTimesText);
    fields.Required("OfflineMessage", OfflineMessage);
    fields.Optional("CursorTemplate", CursorTemplate);
    fields.Optional("CursorBounds", CursorBounds);
    fields.Optional("DefaultButton", DefaultButton);
    fields.Optional("DefaultButtonMargin", DefaultButtonMargin);
    fields.Required("userInfoPopupTemplate", userInfoPopupTemplate);
    fields.Optional("twitterComposePage", twitterComposePage);
    fields.Operation<&ChallengeScoreboard::OnClickReportDialogBack>("OnClickReportDialogBack");
}

void ChallengeScoreboard::OnStart() {
    BaseScoreboard::OnStart();
    Controller::AddGlobalReceiver(this);
    SetShown(reportBoxContainer, false);
    SetShown(reportButtonsContainer, false);
    SetShown(connectionFailedText, false);
    SetShown(genericErrorText, false);
    leaderboardCointainerCanvasGroup = leaderboardContainer->Find<brambleton::CanvasGroup>();
    // Read at the start, while the line still has the fill that the board was made with.
    averageLineStartFillAmount = AverageLine->fillAmount;
}

void ChallengeScoreboard::ChangeListener(bool adding) {
    BaseScoreboard::ChangeListener(adding);
    // This listening is the class's own flag, apart from the private one in the base class. With
    // one shared flag, the base call above would already have set it, and this line would return
    // before the pause events were registered.
    if (std::exchange(listening, adding) == adding) return;
    GameEventManager::ChangeListener<SoftPauseEvent, PauseEvent>(this, adding);
}

void ChallengeScoreboard::handleEvent(const GameEvent& e) {
    BaseScoreboard::handleEvent(e);
    // Stays empty for events that have nothing to do with pausing, which keeps them apart from an
    // event that says the pause has ended.
    std::optional<bool> pause;
    if (const auto* hard = e.As<PauseEvent>()) pause = hard->Paused;
    if (const auto* soft = e.As<SoftPauseEvent>()) pause = soft->SoftPaused;
    if (!pause) return;
    // Stored even when the board shows no game result, so that Paused stays current; the cursors
    // are touched only while a result is up.
    Paused = *pause;
    if (!GameShowingScore) return;
    for (PickCursor* cursor : cursors) {
        if (!cursor) continue;
        if (Paused) {
            cursor->Disable(true, false);
        } else {
            cursor->Enable();
        }
    }
}

void ChallengeScoreboard::ReceiveEvent(InputEvent& e) {
    // Takes presses that belong to at least one player; releases and other keys are ignored. The
    // flag stays up after the press, and ResetRound lowers it for the next run.
    if (e.PlayerBitMask > 0 && e.IsPress() && (e.Key == InputKey::Accept || e.Key == InputKey::Back)) skip = true;
}

// Player numbers start at 1: player 1 has players[0] and player 4 has players[3]. Numbers such as
// 0 or 5 give null, which makes the setters ignore them, whereas GetPlayer throws for them.
ChallengeScoreboard::ChallengePlayer* ChallengeScoreboard::Slot(int playerNum) {
    return playerNum >= 1 && playerNum <= Slots ? &players[playerNum - 1] : nullptr;
}

int ChallengeScoreboard::PresentCount() const {
    return static_cast<int>(std::ranges::count_if(players, &ChallengePlayer::Present));
}

void ChallengeScoreboard::SetPlayerCharacter(int playerNum, Animals character) {
    ChallengePlayer* slot = Slot(playerNum);
    if (!slot) return;
    slot->Animal = character;
    // NONE marks the slot as empty, so there are no icons to look up; the old sprites stay in it,
    // but Present is now false.
    if (character == Animals::NONE) return;
    const CharacterSpriteManager& sprites = CharacterSpriteManager::GetInstance();
    slot->LiveSprite = sprites.GetCharaterAliveIcon(character);
    slot->DeadSprite = sprites.GetCharaterDeadIcon(character);
}

void ChallengeScoreboard::SetPlayerAlive(int playerNum, bool alive) {
    if (ChallengePlayer* slot = Slot(playerNum)) slot->Alive = alive;
}

void ChallengeScoreboard::SetPlayerCoins(int playerNum, int coins) {
    if (ChallengePlayer* slot = Slot(playerNum)) slot->Coins = std::max(0, coins);
}

void ChallengeScoreboard::SetPlayerEndTime(int playerNum, float time) {
    // Negative times become 0, which stands for a player who hasn't finished.
    if (ChallengePlayer* slot = Slot(playerNum)) slot->EndTime = std::max(0.0f, time);
}

void ChallengeScoreboard::SetPlayerGSID(int playerNum, const std::string& GSID) {
    if (ChallengePlayer* slot = Slot(playerNum)) slot->GSID = GSID;
}

void ChallengeScoreboard::SetPlayerDisconnected(int playerNum, bool disconnected) {
    ChallengePlayer* slot = Slot(playerNum);
    if (!slot) return;
    slot->Disconnected = disconnected;
    // A player who leaves after finishing keeps the result: with an end time of 42.5 the slot
    // stays alive, with 0 it counts as dead and the run as failed. The end time must therefore be
    // set before this call.
    if (slot->EndTime <= 0) slot->Alive = false;
}

void ChallengeScoreboard::AddCursorForPlayer(const GamePlayer& gamePlayer) {
    // Players on other machines get no cursor here, and neither does anyone if the board has no
    // template.
    if (!gamePlayer.IsOwnPlayer() || !CursorTemplate) return;
    const Ref<PickCursor> cursor = CursorTemplate.Instantiate({.parent = &GetObject()});
    KeepCameraSized(*cursor);
    cursor->GetObject().SetLocalPosition(CursorBounds.center);
    cursor->SetBounds(CursorBounds);
    cursor->UseCamera = UICamera;

    // Starts disabled, since the player joins before there is a result to click on.
    cursor->Disable(true, false);
    const int uiLayer = Layers::Index("UI");
    cursor->GetObject().SetLayerRecursively(uiLayer);
    // showingOnHost is read at this moment, so SetShowingOnHost has to come before the cursors are
    // made; it doesn't update those that exist.
    cursor->SetLayer(uiLayer, showingOnHost);
    cursor->networkNumber = gamePlayer.networkNumber;
    cursor->localNumber = gamePlayer.localNumber;
    cursor->SetSprites(gamePlayer.PickedAnimal);
    // The board passes pauses on itself in handleEvent, where it also checks that a result is
    // showing.
    cursor->ignoreDirectPauseEvents = true;

    if (Controller* controller = gamePlayer.Control.Get()) controller->AddReceiver(cursor);
    const SortingLayer onTop = SortingLayer::Named("UI 3");
    // Includes inactive children, so that parts of the cursor that are switched off for now are
    // also drawn on the right layer once they appear.
    for (Sprite* sprite : cursor->GetObject().FindAllInChildren<Sprite>(Inactive::Include))
        sprite->sortingLayer = onTop;
    cursors.push_back(cursor);
}

// The cursor is made in the camera's world units, like every other cursor: its art, its tip and its speed. Inside the
// board it would shrink with the canvas to a speck, so it takes the inverse of the canvas's scale, which follows the
// window's shape. Its position stays in the board's units, as its bounds and spawn points are.
void ChallengeScoreboard::KeepCameraSized(PickCursor& cursor) const {
    const Vec3 boardScale = GetObject().WorldScale();
    // A board squashed to nothing has no inverse scale; the cursor keeps its last size rather than
    // getting an infinite one.
    if (boardScale.x == 0 || boardScale.y == 0 || boardScale.z == 0) return;
    // With a board scale of 0.01 the cursor gets 100, which multiplies back to 1 in the world. The
    // absolute value keeps the local scale positive when the board is mirrored.
    cursor.GetObject().SetLocalScale(glm::abs(Vec3(1) / boardScale));
}

// Repeats the sizing each frame because the canvas's scale can change with the window while the
// cursors live on.
void ChallengeScoreboard::OnUpdate() {
    for (PickCursor* cursor : cursors) {
        if (!cursor) continue;
        KeepCameraSized(*cursor);
        cursor->SetBounds(CursorBounds);
    }
    const Ref<IRoundControl> control = IRoundControl::Current();
    const Ref<InventoryBook> book = control ? control->InventoryBook() : nullptr;
    // Layer 1 is switched off while the inventory book is open. With no round control or no book,
    // the book counts as closed and the layer stays on.
    PickableButton::SetMaskingLayerState(1, !(book && book->Visible));
}

void ChallengeScoreboard::SetShowingOnHost(bool onHost) {
    showingOnHost = onHost;
    if (Retry) Retry->SetOnHost(onHost);
    if (Treehouse) Treehouse->SetOnHost(onHost);
}

void ChallengeScoreboard::ShowTime(Label& label, float time) const {
    label.SetText(HighscoreDisplayEntry::GetTimeString(time));
}

// A time of 0 or less means that there is no record, and the label shows NoTime. The two times are
// handled apart, so a level can have a fastest time and still lack one with all coins.
void ChallengeScoreboard::SetBestTimes(float fastestTime, float fastestTimeAllCoins) {
    if (fastestTime > 0) {
        bestTime = fastestTime;
        ShowTime(*BestTimeText, fastestTime);
    } else {
        BestTimeText->SetText(std::string(NoTime));
    }
    if (fastestTimeAllCoins > 0) {
        bestCoinTime = fastestTimeAllCoins;
        ShowTime(*BestTimeWithCoinsText, fastestTimeAllCoins);
    } else {
        BestTimeWithCoinsText->SetText(std::string(NoTime));
    }
}

void ChallengeScoreboard::SetLevelInfo(const PlayedSnapshotInfo& info) {
    // A missing name leaves the title that is already there, such as the one from setupScoreboard,
    // while a missing code clears its label.
    if (!info.snapshotName.empty()) LevelTitle->SetText(info.snapshotName);
    LevelCode->SetText(info.snapshotCode.empty() ? std::string()
                                                 : GameSparksQuery::GetFormattedSnapshotCode(info.snapshotCode));
    // The buttons and the report dialog get the plain code; only the label gets the formatted one.
    if (Favourite) Favourite->SetSnapshot(info.snapshotName, info.snapshotCode);
    if (Flagged) Flagged->SetSnapshot(info.snapshotName, info.snapshotCode);
    if (CopyCode) CopyCode->SetSnapshot(info.snapshotName, info.snapshotCode);
    if (scoreboardReportDialog) scoreboardReportDialog->SetData(info.snapshotCode);
    if (!authorNameTag) return;
    // Without an author id there is nobody to look up, so the tag is hidden instead of keeping the
    // previous level's author.
    authorNameTag->GetObject().SetActive(!info.authorID.empty());
    if (!info.authorID.empty()) {
        authorNameTag->InitializeAsync(info.authorDisplayName, info.authorPlatformID, info.authorID,
                                       info.authorPlatform);
    }
}

void ChallengeScoreboard::SetLevelData(bool hasCode, int levelRating, int rating, bool favourite, bool flagged) {
    userRating = rating;
    // Voting and reporting need a level code, so both containers disappear for a level without
    // one.
    SetShown(VoteContainer, hasCode);
    SetShown(ReportContainer, hasCode);
    // Only the up-vote is set up; the down-vote keeps the state that the board was made with.
    if (UpVote) {
        UpVote->SetCanVote(hasCode);
        // Only a positive rating counts as an up-vote; 0 and negative ratings leave the button
        // unpressed.
        UpVote->SetVote(rating > 0);
    }
    if (CopyCode) CopyCode->DisableCollidersOnConsole();
    if (ratingText) ratingText->SetText(std::to_string(levelRating));
    if (Favourite) Favourite->SetFavourite(favourite);
    SetFlaggedState(flagged);
}

// Gives the board neutral texts with no code or author, which SetLevelInfo replaces once a level
// is known.
void ChallengeScoreboard::setupScoreboard() {
    LevelTitle->SetText(Localization::Translate("Brambleton -SingleLine"));
    LevelCode->SetText("");
    SetShown(authorNameTag, false);
}

// Clears just the results of the run. Character, sprites, back-end id and the disconnected mark
// stay, so the players need not be set up again for another try.
void ChallengeScoreboard::ResetRound() {
    for (ChallengePlayer& slot : players) {
        slot.Alive = true;
        slot.Coins = 0;
        slot.EndTime = 0;
    }
    TotalRoundTime = 0;
    ResultClock->SetText("0:00.00");
    CoinCounter->SetText("0");
    skip = false;
    // Drops the wait for the host's leaderboard, so an answer to the previous run isn't taken for
    // this one.
    waitingForHostData = false;
}

void ChallengeScoreboard::ShowLoadingIndicator(bool onOff) {
    SetShown(leaderboardLoadSpinner, onOff);
}

bool ChallengeScoreboard::RunWasSuccessful() const {
    // Empty slots pass, so one dead player among those present fails the run, and a board with no
    // players counts as successful.
    return std::ranges::all_of(players, [](const ChallengePlayer& slot) { return !slot.Present() || slot.Alive; });
}

int ChallengeScoreboard::CountCoins() const {
    int coins = 0;
    for (const ChallengePlayer& slot : players) {
        // Coins of the dead are lost: with 3 coins on a survivor and 2 on a dead player the count
        // is 3.
        if (slot.Present() && slot.Alive) coins += slot.Coins;
    }
    return coins;
}

void ChallengeScoreboard::PopupNameOptions(const std::vector<UserInfoPopup::UserInfo>& users) {
    Canvas* canvas = FindInChildren<Canvas>();
    if (!canvas) return Log::Error("PopupNameOptions: No Canvas element found...");
    // Parented to the canvas, as interface elements are drawn through one; the reference is kept
    // so that Hide can close the pop-up with the board.
    userInfoPopup = userInfoPopupTemplate.Instantiate({.parent = &canvas->GetObject()});
    userInfoPopup->Show(users, nullptr);
}

void ChallengeScoreboard::Hide(bool afterTally, bool allLocal) {
    // When the board isn't showing, the base returns early, but only from its own part: everything
    // below still runs. That includes the call from OnCreate, so these steps must work before
    // OnStart and with no cursors or pop-up.
    BaseScoreboard::Hide(afterTally, allLocal);
    for (PickCursor* cursor : cursors) {
        if (cursor) cursor->Disable(true, false);
    }
    waitingForHostData = false;
    for (ChallengePlayer& slot : players) {
        // Players who left keep their slot until now, so that their result stays on the board
        // while it is up. Resetting it sets Animal to NONE, and the next run no longer counts
        // them.
        if (slot.Disconnected) slot = {};
    }
    if (userInfoPopup) userInfoPopup->GetObject().Destroy();
    ShowRecordTerm("Empty");
}

}  // namespace brambleton
