/*
 * Points that come in wait in one list until a tally, which turns them into totals and streaks and
 * moves them to the history. An award normally leaves as a message to the host and is recorded
 * when a message comes back through the event handler; an immediate one skips that trip. Setup has
 * to run first, because a point whose player number has no record is dropped. Two objects
 * installed during static initialisation connect the characters' awards and the comeback question
 * to the single keeper.
 */
#include "game/match/scoring/score_keeper.h"

#include <set>

#include "engine/net/net.h"
#include "engine/system/log.h"
#include "game/character/life/point_awards.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/hud/scoreboards/comeback_watch.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/match_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/saves/achievements/achievement_checker.h"
#include "game/saves/profile/save_file_data.h"
#include "game/saves/profile/stat_tracker.h"

namespace brambleton {
namespace {

/// Empty for the kinds that the profile does not count.
std::optional<StatKey<StatCount>> StatisticFor(PointBlockType type) {
    switch (type) {
        case PointBlockType::winDead: return Stats::PostmortemVictories;
        case PointBlockType::soloWin: return Stats::SoloPointsEarned;
        case PointBlockType::trap: return Stats::TrapPointsEarned;
        case PointBlockType::comeback: return Stats::ComebackPointsEarned;
        case PointBlockType::coin: return Stats::CoinsCollected;
        // A plain win is among the kinds that end here, so it adds to no statistic through this
        // path.
        default: return {};
    }
}

bool IsCoin(const PointBlock& point) {
    return point.type == PointBlockType::coin;
}

/// The characters' points go to the score keeper.
class CharacterPoints final : public PointAwards {
public:
    void Award(PointBlockType type, int playerNumber) override {
        // False sends the point by message. A kind that the rules leave out vanishes quietly here,
        // as the result is not looked at.
        ScoreKeeper::Instance().AwardPoint(PointBlock(type, playerNumber), false);
    }
};

CharacterPoints characterPoints;
// The variable exists so that Install runs during static initialisation. It has to stand below
// characterPoints, because objects in one source file are initialised from top to bottom.
[[maybe_unused]] const bool takesCharactersPoints = (PointAwards::Install(characterPoints), true);

}  // namespace

ScoreKeeper::ScoreKeeper() {
    // The keeper is built by the first call of Instance, so it hears messages only from then on.
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent>(this, true);
}

ScoreKeeper& ScoreKeeper::Instance() {
    static ScoreKeeper instance;
    return instance;
}

void ScoreKeeper::Setup() {
    newPointBlocks.clear();
    historyPointBlocks.clear();
    playerTotal.clear();
    // This list decides who can score: a player without an entry here is not found by number
    // later, and their points are ignored.
    for (const Ref<GamePlayer>& player : LobbyManager::instance()->PlayerTracker->GetGamePlayers())
        playerTotal[player] = {};
}

bool ScoreKeeper::AwardPoint(const PointBlock& pointBlock, bool addImmediate) {
    // The rules are asked on the awarding peer. addPointBlock does not ask again when the message
    // arrives.
    if (!GameSettings::GetInstance().PointTypeEnabled(pointBlock.type)) return false;
    if (addImmediate) {
        addPointBlock(pointBlock);
    } else {
        MsgPointAwarded message;
        message.PlayerNumber = pointBlock.playerNumber;
        message.PointType = pointBlock.type;
        message.AlwaysAward = pointBlock.AlwaysAward();
        Net::SendToHost(message);
    }
    return true;
}

void ScoreKeeper::handleEvent(const GameEvent& event) {
    if (auto* awarded = MessageIn<MsgPointAwarded>(event)) addPointBlock({awarded->PointType, awarded->PlayerNumber});
    // A tally started by this message leaves both streaks as they are.
    if (MessageIn<MsgReadyToTallyPoints>(event)) TallyPointBlockAllPlayers(false);
}

void ScoreKeeper::addPointBlock(const PointBlock& point) {
    GamePlayer* player = PlayerNumbered(point.playerNumber);
    // Dropping the point here keeps it out of the history and out of the coin checks too, not just
    // out of the total.
    if (!player || InfoOf(player).disconnected) return;
    newPointBlocks.push_back(point);
    // The profile counts a point on arrival and only where the player is local, so a point
    // recorded on several peers adds to one profile. Clearing the new points later does not take
    // it back.
    if (player->IsLocalPlayer()) OnPointEarnedForPlayer(*player, point.type);
}

void ScoreKeeper::OnPointEarnedForPlayer(const GamePlayer& player, PointBlockType type) {
    const std::optional<StatKey<StatCount>> statistic = StatisticFor(type);
    if (!statistic) return;
    if (SaveFileData* save = StatTracker::Instance().GetSaveFileDataForLocalPlayer(player.localNumber, true)) {
        save->IncrementStat(*statistic);
        // Runs after the increment, so that the checks see the new count.
        AchievementChecker::Instance().Point_AchievementChecks(*save);
    }
}

bool ScoreKeeper::AreThereCoinPoints() const {
    return std::ranges::any_of(newPointBlocks, IsCoin);
}

bool ScoreKeeper::AreThereNonCoinPoints() const {
    // all_of is true for an empty list, so without new points this is false, as is
    // AreThereCoinPoints.
    return !std::ranges::all_of(newPointBlocks, IsCoin);
}

void ScoreKeeper::ClearNewPointBlocks() {
    std::erase_if(newPointBlocks, [](const PointBlock& point) { return !point.AlwaysAward(); });
}

void ScoreKeeper::RemoveSpecialPoints() {
    const GameSettings& rules = GameSettings::GetInstance();
    std::erase_if(newPointBlocks, [&](const PointBlock& point) { return !rules.PointTypeEnabled(point.type); });
}

void ScoreKeeper::TallyPointBlockAllPlayers(bool checkStreaks) {
    if (newPointBlocks.empty()) return;
    for (auto& [player, info] : playerTotal) {
        // Each call walks the whole list for its own player's points, so the list may be emptied
        // only after this loop.
        if (player && !info.disconnected) Tally(*player, info, checkStreaks);
    }
    historyPointBlocks.insert(historyPointBlocks.end(), newPointBlocks.begin(), newPointBlocks.end());
    newPointBlocks.clear();
}

void ScoreKeeper::Tally(const GamePlayer& player, scoreInfo& info, bool checkStreaks) const {
    int sum = 0;
    bool won = false;
    for (const PointBlock& point : newPointBlocks) {
        if (point.playerNumber != player.networkNumber) continue;
        sum += point.pointValue();
        won |= point.type == PointBlockType::win || point.type == PointBlockType::winDead;
    }
    // The handicap is a percentage, and the fraction is cut off at each tally: with a handicap of
    // 50, a sum of 5 gives 2.5 and adds 2, so two such runs add 4, not 5. A sum of 0 or less
    // changes nothing.
    if (sum > 0)
        info.totalScore += static_cast<int>(static_cast<float>(player.Handicap) / 100.0f * static_cast<float>(sum));

    if (!checkStreaks) return;
    // One streak grows while the other falls to 0. Points without a win, such as coins alone,
    // still lengthen the losing streak.
    info.winStreak = won ? info.winStreak + 1 : 0;
    info.loseStreak = won ? 0 : info.loseStreak + 1;
    if (!won) Log::Info("Player {} lose streak: {}", player.networkNumber, info.loseStreak);
}

void ScoreKeeper::AddPointsDirectly(GamePlayer* player, int points) {
    if (scoreInfo* info = playerTotal.find(player)) info->totalScore += points;
}

void ScoreKeeper::MarkPlayerDisconnected(GamePlayer* player) {
    if (scoreInfo* info = playerTotal.find(player)) info->disconnected = true;
}

bool ScoreKeeper::IsPlayerInLoseStreak(int playerNumber) const {
    // A set sorts the totals and merges equal ones, so its second entry is the next higher score,
    // not merely the next player.
    std::set<int> totals;
    for (const auto& [player, info] : playerTotal) {
        if (!player || !player->CharacterInstance) continue;
        // One disconnected player who still has a character rules out a comeback for everybody.
        if (info.disconnected) return false;
        totals.insert(info.totalScore);
    }
    GamePlayer* player = PlayerNumbered(playerNumber);
    if (!player || totals.empty()) return false;

    const GameSettings& rules = GameSettings::GetInstance();
    const int lowest = *totals.begin();
    // If a win is worth 5, totals of 3 and 8 are close, as the gap of 5 is not more than a win,
    // while 3 and 9 are not. When all are level there is no second total, and the streak decides.
    const bool isCloseBehind =
        totals.size() > 1 && *std::next(totals.begin()) - lowest <= rules.PointTypeValue(PointBlockType::win);
    return !isCloseBehind && GetPlayerTotal(player) == lowest && GetPlayerLoseStreak(player) >= rules.ComebackStreak;
}

bool ScoreKeeper::SpecialPointCheck(const GamePlayer& player) const {
    // Looks at tallied points only; one still waiting in newPointBlocks does not count yet.
    return std::ranges::any_of(historyPointBlocks, [&](const PointBlock& point) {
        return point.playerNumber == player.networkNumber && point.type != PointBlockType::win;
    });
}

ScoreKeeper::scoreInfo ScoreKeeper::InfoOf(GamePlayer* player) const {
    const scoreInfo* info = playerTotal.find(player);
    // A missing player yields a fresh record of zeros, and callers get a copy, so changing it does
    // not alter the score.
    return info ? *info : scoreInfo();
}

GamePlayer* ScoreKeeper::PlayerNumbered(int playerNumber) const {
    for (const auto& [player, info] : playerTotal) {
        if (player && player->networkNumber == playerNumber) return player;
    }
    return nullptr;
}

namespace {

/// A player on a losing streak is due a comeback.
class LoseStreaks final : public ComebackWatch {
public:
    bool DueComeback(int networkNumber) const override {
        return ScoreKeeper::Instance().IsPlayerInLoseStreak(networkNumber);
    }
};

LoseStreaks loseStreaks;
[[maybe_unused]] const bool comebacksAsked = (ComebackWatch::Install(loseStreaks), true);

}  // namespace
}  // namespace brambleton
