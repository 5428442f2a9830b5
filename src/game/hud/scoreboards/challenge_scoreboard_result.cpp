/*
 * Shows the result of a run as an animated tally. ShowNewResult stores the times, asks for the
 * leaderboard as host or waits for it as client, and starts showResult. That routine runs the
 * clock up to the average time, brings in the players, counts their coins, then plays the record
 * banner, fades in the leaderboard and places the cursors. The fills run as routines of their own
 * beside it and share the skip flag or the bars' fill amounts. DrawingScore keeps a second tally
 * from starting while one is running.
 */
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/system/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/state/game_state.h"
#include "game/core/types/played_snapshot_info.h"
#include "game/cursors/pick_cursor.h"
#include "game/hud/scoreboards/challenge_scoreboard.h"
#include "game/hud/scoreboards/ui_element_animation.h"
#include "game/net/lobby_manager.h"

namespace brambleton {
namespace {

// At this rate the panel goes from hidden to opaque in half a second.
constexpr float LeaderboardFadeRate = 2;      ///< Opacity a second.
constexpr float AverageLineDelay = 1;         ///< Seconds of game time.
constexpr float CursorHeightOnButton = 0.3f;  ///< Where the cursors start, as a share of the button's height.

// NONE has no sound and gives an empty name, so showResult rules it out before posting. Leaving
// out a default case lets the compiler warn when a new type has no sound.
std::string_view RecordSound(ChallengeScoreboard::NewRecordType type) {
    using enum ChallengeScoreboard::NewRecordType;
    switch (type) {
        case PERSONALBESTBOTH: return "UI_Ingame_ChallengeMode_PersonalBestBoth";
        case PERSONALBESTALLCOIN: return "UI_Ingame_ChallengeMode_PersonalBestAllCoins";
        case PERSONALBESTFASTEST: return "UI_Ingame_ChallengeMode_PersonalBestFastest";
        case WORLDRECORDBOTH: return "UI_Ingame_ChallengeMode_WorldRecordBoth";
        case WORLDRECORDALLCOIN: return "UI_Ingame_ChallengeMode_WorldRecordAllCoins";
        case WORLDRECORDFASTEST: return "UI_Ingame_ChallengeMode_WorldRecordFastest";
        case NONE: break;
    }
    return {};
}

/// The ease of a fill: its speed by the share of the way still to go.
float EaseAt(const Curve& curve, float remaining) {
    // The share falls from 1 at the start to 0 at the target, so the curve is read from its right
    // end to its left. An empty curve means constant speed.
    return curve.IsEmpty() ? 1 : curve.Evaluate(remaining);
}

}  // namespace

// The times are stored in members because showResult reads them in later frames. The sum is
// divided by the present players: 90 seconds for two give an average of 45, and the lower bound of
// 1 avoids a division by zero.
void ChallengeScoreboard::ShowNewResult(float roundTime, float sumOfTimes) {
    TotalRoundTime = roundTime;
    AverageRoundTime = sumOfTimes / static_cast<float>(std::max(1, PresentCount()));

    // An empty code means there is no leaderboard for the level, so the offline message takes its
    // place and neither side asks or waits.
    if (GameState::GetInstance().currentSnapshotInfo.snapshotCode.empty()) {
        ShowRecordTerm("Empty");
        ShowLoadingIndicator(false);
        OfflineMessage->SetActive(true);
    } else {
        OfflineMessage->SetActive(false);
        const Ref<LobbyManager> session = LobbyManager::instance();
        if (!session || session->IsHost()) {
            waitingForHostData = false;
            // A failed run is sent too, marked as not to be recorded, so that the board can still
            // show the leaderboard.
            UploadRoundTime(AverageRoundTime, !RunWasSuccessful());
        } else {
            waitingForHostData = true;
        }
    }

    NewRecordAnimator->Reset();
    // Two things hide the panel, and both must be undone before it is seen: PopulateScoreboard
    // makes it active once the data is there, and FadeInLeaderboard raises the alpha after the
    // tally.
    leaderboardContainer->SetActive(false);
    if (leaderboardCointainerCanvasGroup) leaderboardCointainerCanvasGroup->alpha = 0;
    AverageText->SetEnabled(false);
    AverageLine->fillAmount = 0;
    StartRoutine(showResult());
}

Routine ChallengeScoreboard::showResult() {
    // The flag is taken before the first wait and given back on the last line, so a call made in
    // between ends at once.
    if (DrawingScore) co_return;
    DrawingScore = true;
    int coins = 0;
    bool successful = true;
    int playerCount = 0;
    for (int i = 0; i < Slots; ++i) {
        ChallengePlayer& slot = players[i];
        slot.Showing = false;
        CharacterSprites[i]->SetEnabled(false);
        CharacterSpritesBG[i]->SetEnabled(false);
        if (!slot.Present()) continue;
        ++playerCount;
        // Coins count only for players who came through, and a single dead one fails the run. Two
        // living players with 3 and 5 coins and a dead one with 4 make 8 coins and no success.
        if (slot.Alive) {
            coins += slot.Coins;
        } else {
            successful = false;
        }
        // Keeps each player's share of the run at 1 or below. A larger share would never be
        // reached by the progress, and that player would not appear.
        slot.EndTime = std::min(slot.EndTime, TotalRoundTime);
    }

    // On a level without coins there is nothing to collect, and no best time with every coin.
    const bool levelHasCoins = TotalCoins != 0;
    const bool allCoins = levelHasCoins && TotalCoins == static_cast<float>(coins);
    for (Component* coinPart :
         {static_cast<Component*>(CoinCounterFill.Get()), static_cast<Component*>(CoinBackDrop.Get()),
          static_cast<Component*>(CoinMultiple.Get())}) {
        if (coinPart) coinPart->SetEnabled(levelHasCoins);
    }
    for (const Ref<Object>& part : CoinOnlyParts) part->SetActive(levelHasCoins);
    CoinCounter->SetText(levelHasCoins ? "0" : "");
    CoinCounterFill->fillAmount = 0;
    ResultClock->SetText("0:00.00");
    ResultClock->color = ResultNormalColor;
    AverageText->SetEnabled(playerCount > 1);
    if (PlayerTimesText) PlayerTimesText->SetEnabled(playerCount > 1);

    // The tally takes between MinTimerTime and MaxTimerTime seconds, however long the run was.
    float rate = TimerSpeedMultiplier;
    // With a multiplier of 20, a run of 60 seconds would take 3. If MinTimerTime is 5, the rate
    // drops to 12 and 60 seconds take 5. The upper bound works the same way for long runs.
    if (TotalRoundTime / rate < MinTimerTime) {
        rate = TotalRoundTime / MinTimerTime;
    } else if (TotalRoundTime / rate > MaxTimerTime) {
        rate = TotalRoundTime / MaxTimerTime;
    }
    const float coinInterval =
        TimePerCoin * static_cast<float>(coins) > MaxCoinTime ? MaxCoinTime / static_cast<float>(coins) : TimePerCoin;
    float clock = 0;
    int coinsToAdd = 0;
    int coinsCounted = 0;
    float coinTimer = 0;
    bool averageLinePlaced = false;

    // The tally waits until the board can be seen, and skip is cleared only after that, so a press
    // made earlier does not cut it short.
    co_await NextFrame();
    while (!actuallyVisible) co_await NextFrame();
    skip = false;
    Audio::Post("UI_Ingame_ChallengeMode_ScoreboardTimerTally_Start", GetObject());

    // Coins may take longer than the clock. The loop then goes on with the clock held at the
    // average until the last coin is counted.
    while (clock < AverageRoundTime || coinsToAdd > 0) {
        clock += rate * Time::UnscaledDelta();
        // Skipping puts the clock at its end, so progress becomes 1 and the slots below all come
        // in during this same frame.
        if (clock > AverageRoundTime || skip) clock = AverageRoundTime;
        ShowTime(*ResultClock, clock);
        const float progress = AverageRoundTime > 0 ? Clamp01(clock / AverageRoundTime) : 1;
        ResultClock->color = successful ? ResultNormalColor : Lerp(ResultNormalColor, ResultFailureColor, progress);

        for (int i = 0; i < Slots; ++i) {
            ChallengePlayer& slot = players[i];
            // A player's place on the clock is a share of the longest time, not a number of
            // seconds. One who ended at 30 of 60 appears when the clock is halfway to the average.
            const float share = TotalRoundTime > 0 ? slot.EndTime / TotalRoundTime : 1;
            if (!slot.Present() || slot.Showing || share > progress) continue;
            slot.Showing = true;
            CharacterSprites[i]->SetEnabled(true);
            if (slot.Alive) {
                CharacterSprites[i]->SetImage(slot.LiveSprite);
                CharacterSpritesBG[i]->SetEnabled(playerCount > 1);
                // The bar fills to the same share, so players' bars compare their times. It is
                // shown only in a group, where there is something to compare.
                if (playerCount > 1) StartRoutine(FillBar(CharacterSpritesBG[i], share));
                coinsToAdd += slot.Coins;
            } else {
                CharacterSprites[i]->SetImage(slot.DeadSprite);
                CharacterSpritesBG[i]->SetEnabled(false);
            }
        }

        if (playerCount < 2) {
            AverageLine->SetEnabled(false);
        } else if (!std::exchange(averageLinePlaced, true)) {
            AverageLine->SetEnabled(successful);
            Object& line = AverageLine->GetObject();
            const float top = Top->LocalPosition().y;
            const float bottom = Bottom->LocalPosition().y;
            const float share = TotalRoundTime > 0 ? Clamp01(AverageRoundTime / TotalRoundTime) : 1;
            const Vec3 at = line.LocalPosition();
            // The line's height stands for the average within the longest time. For 45 of 60 the
            // share is 0.75, which between a bottom of -100 and a top of 100 gives 50.
            line.SetLocalPosition(Vec3(at.x, bottom + (top - bottom) * share, at.z));
            StartRoutine(FillAverageLine());
        }

        if (skip) {
            if (coins != 0) CoinCounter->SetText(std::to_string(coins));
            // A level without coins has no bar to fill.
            if (levelHasCoins) StartRoutine(FillCoinBar(static_cast<float>(coins) / TotalCoins));
            // This must come after the slots have added their coins. They are all in by now, so
            // nothing can raise the count again and the loop ends.
            coinsToAdd = 0;
        } else if (coinsToAdd > 0) {
            coinTimer += Time::UnscaledDelta();
            if (coinTimer >= coinInterval) {
                // The remainder is kept, so uneven frames do not slow the count. At most one coin
                // is counted a frame, each with its own sound.
                coinTimer -= coinInterval;
                --coinsToAdd;
                ++coinsCounted;
                Audio::Post("UI_Ingame_ChallengeMode_Scoreboard_CountCoin", GetObject());
                StartRoutine(FillCoinBar(static_cast<float>(coinsCounted) / TotalCoins));
                CoinCounter->SetText(std::to_string(coinsCounted));
            }
        }
        co_await NextFrame();
    }

    Audio::Post("UI_Ingame_ChallengeMode_ScoreboardTimerTally_End", GetObject());
    if (!successful) Audio::Post("UI_Ingame_ChallengeMode_Failed", GetObject());
    // SetWorldRecord left the type here and disabled the text. Setting it back to NONE keeps the
    // banner from playing again for a later run.
    if (TriggerNewRecordAnimation != NewRecordType::NONE) {
        NewRecordText->SetEnabled(true);
        NewRecordAnimator->Activate();
        Audio::Post(RecordSound(TriggerNewRecordAnimation), GetObject());
        TriggerNewRecordAnimation = NewRecordType::NONE;
    }
    StartRoutine(FadeInLeaderboard());
    if (allCoins) {
        Log::Info("All coins collected!");
    } else if (levelHasCoins) {
        Log::Info("Collected {}/{} coins.", coins, TotalCoins);
    }

    // A group's time is its average, as the leaderboard keeps it, not the time of its slowest player.
    if (successful) {
        // A best of 0 means none yet, so the first success counts whatever its time. The coin best
        // below also needs every coin collected.
        if (bestTime == 0 || bestTime > AverageRoundTime) {
            bestTime = AverageRoundTime;
            ShowTime(*BestTimeText, AverageRoundTime);
        }
        if (allCoins && (bestCoinTime == 0 || bestCoinTime > AverageRoundTime)) {
            bestCoinTime = AverageRoundTime;
            ShowTime(*BestTimeWithCoinsText, AverageRoundTime);
        }
    }
    if (GameShowingScore) PlaceCursors();
    DrawingScore = false;
}

// Each cursor starts on the default button, so that a press, or a click where the pointer already is, needs no
// steering first. With several players they stand side by side along it, in the order of their numbers.
void ChallengeScoreboard::PlaceCursors() {
    // Without a default button both ends stay at the centre of the bounds, so all cursors start
    // there.
    Vec3 from = CursorBounds.center;
    Vec3 to = from;
    if (DefaultButton) {
        const Rect button = UiRect::Of(*DefaultButton).WorldRect();
        // Low on the button, so that the arrows leave its word readable.
        const float low = button.min.y + (button.max.y - button.min.y) * CursorHeightOnButton;
        const float margin = (button.max.x - button.min.x) * DefaultButtonMargin;
        from = GetObject().WorldToLocal(Vec3(button.min.x + margin, low, 0));
        to = GetObject().WorldToLocal(Vec3(button.max.x - margin, low, 0));
    }
    const int present = PresentCount();
    for (PickCursor* cursor : cursors) {
        if (!cursor) continue;
        // Numbers 1 to 4 give 0, 1/3, 2/3 and 1 along the button, whether or not all four play.
        // One player alone starts in the middle, whatever the number.
        const float share = present > 1 ? Clamp01(static_cast<float>(cursor->networkNumber - 1) / 3) : 0.5f;
        // Only x and y come from the button. The cursor keeps its own depth.
        const Vec3 at = Vec3(Vec2(from + (to - from) * share), cursor->GetObject().LocalPosition().z);
        cursor->GetObject().SetLocalPosition(at);
        Log::Info("Spawning cursor at local position {} {}", at.x, at.y);
        if (!Paused) cursor->Enable();
    }
}

Routine ChallengeScoreboard::FillBar(Ref<UiImage> bar, float target) {
    bar->fillAmount = 0;
    // The bar is tested again after each wait, as it may be gone by then. A target of 0 ends the
    // loop before the division by it.
    while (bar && bar->fillAmount < target) {
        const float step =
            Time::UnscaledDelta() * CoinCounterFillSpeed * EaseAt(EaseCurve, (target - bar->fillAmount) / target);
        bar->fillAmount = MoveTowards(bar->fillAmount, target, step);
        co_await NextFrame();
    }
}

// The tally starts one of these for each counted coin, each with a higher target: the third of 4
// coins aims at 0.75. Only the last coin of a full set reaches 1 and sets off the explosion.
Routine ChallengeScoreboard::FillCoinBar(float target) {
    for (;;) {
        if (CoinCounterFill->fillAmount >= target || skip) {
            CoinCounterFill->fillAmount = target;
            if (target >= 1 && CoinExplosion) CoinExplosion->SetTrigger("Play");
            co_return;
        }
        CoinCounterFill->fillAmount =
            MoveTowards(CoinCounterFill->fillAmount, target, Time::UnscaledDelta() * CoinCounterFillSpeed);
        co_await NextFrame();
    }
}

Routine ChallengeScoreboard::FillAverageLine() {
    AverageLine->fillAmount = 0;
    co_await Seconds(AverageLineDelay);
    // The full length is the stored fill amount and not 1, so the line ends as long as that value
    // says.
    const float full = averageLineStartFillAmount;
    while (AverageLine->fillAmount < full) {
        const float step =
            Time::UnscaledDelta() * AverageLineFillSpeed * EaseAt(EaseCurve, (full - AverageLine->fillAmount) / full);
        AverageLine->fillAmount = MoveTowards(AverageLine->fillAmount, full, step);
        co_await NextFrame();
    }
    AverageLine->fillAmount = full;
}

// Only the leaderboard's answer shows the panel: until then it may hold the rows of an earlier run, and a client whose
// host's answer never came, or came garbled, shows none.
Routine ChallengeScoreboard::FadeInLeaderboard() {
    if (!leaderboardCointainerCanvasGroup) co_return;
    // The alpha rises whether or not the data has come. If the panel is made active later, it
    // appears at the opacity reached by then.
    while (leaderboardCointainerCanvasGroup->alpha < 1) {
        leaderboardCointainerCanvasGroup->alpha =
            std::min(1.0f, leaderboardCointainerCanvasGroup->alpha + LeaderboardFadeRate * Time::UnscaledDelta());
        co_await NextFrame();
    }
}

}  // namespace brambleton
