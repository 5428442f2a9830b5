/*
 * Declares the events as static methods without shared state, so they can be called at any time
 * and in any order. The public helpers addChangedModifiersToDict and Batches only build data and
 * work whether or not the service is on; sending is private and goes through sendEvent.
 */
#pragma once

#include "game/core/levels/level_name.h"
#include "game/core/rules/settings/online_modes.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/animals.h"
#include "game/core/types/level_types.h"
#include "game/core/types/social_link.h"
#include "game/platform/analytics_wrapper.h"

namespace brambleton {

// Forward declarations are enough here because both classes are only taken by reference.
class GameRulePreset;
class Modifiers;

/// Every analytics event and what it carries. Each returns at once while `AnalyticsWrapper` is off.
class AnalyticEvent {
public:
    // JoinMatchEvent sends this as a number, LIST as 0 up to DISCORD as 4. A new method belongs at
    // the end, since one put in between would shift the meaning of those after it.
    enum class JoinMethod { LIST, CODE, INVITE, MANUAL, DISCORD };
    using SocialLink = brambleton::SocialLink;
    enum class ShareSite { Twitter, Reddit };

    static void JoinMatchEvent(const std::string& lobbyGuid, JoinMethod joinedBy, bool crossPlatform);
    static void MatchStartHostEvent(const std::string& matchGuid, bool online, LevelName level, GameMode gameMode,
                                    int numPlayers, const std::string& levelCode, LobbyTags lobbyTag, bool twitch);
    static void MatchStartClientEvent(const std::string& matchGuid, int localPlayers, float globalCamTime,
                                      float localCamTime);
    static void CharacterPickedEvent(const std::string& matchGuid, Animals character, int outfits, int handicap);
    static void MatchEndHostEvent(const std::string& matchGuid, int pointSpread, int playersKicked, int playersQuit,
                                  float duration, int rounds, bool complete);
    static void MatchEndClientEvent(const std::string& matchGuid, float globalCamTime, float localCamTime);
    static void PlayerRankingEvent(const std::string& matchGuid, int rank, int score, double skillMean,
                                   double skillStdDev);
    static void CharacterUnlockedEvent(Animals character, float totalPlaytime);
    static void LevelUnlockedEvent(LevelName level, float totalPlaytime);
    static void OutfitUnlocked(Animals forCharacter, int outfit, int totalOutfits, float totalPlaytime);
    static void CheatCodeUsedEvent(int treehouseState, float totalPlaytime);
    static void ProgressResetEvent(float totalPlaytime, bool hadCheated);
    static void LinkClickedEvent(SocialLink website, const std::string& url);
    static void GameStartEvent(const std::string& language);
    static void GameQuitEvent(float runtime);

    // These four can hold more entries than one event takes, so each may arrive as several events
    // with the same key and MatchGuid.
    static void MatchModifiersEvent(const std::string& matchGuid, const Modifiers& modifiers);
    static void MatchRulesEvent(const std::string& matchGuid, const GameRulePreset& preset);
    static void MatchPointsEvent(const std::string& matchGuid, const GameRulePreset& preset);
    static void MatchBlocksEvent(const std::string& matchGuid, const GameRulePreset& preset);

    /// Adds the modifiers that differ from normal.
    static void addChangedModifiersToDict(const Modifiers& modifiers, AnalyticRecord& record);

    /// Cuts a record into at least one batch, each led by `id` and small enough for the service.
    static std::vector<AnalyticRecord> Batches(const AnalyticRecord& record, const AnalyticRecord::value_type& id);

private:
    // Known at compile time: where it is false, the sending code is still compiled and checked but
    // never runs.
    static constexpr bool IsOn() { return AnalyticsWrapper::EnabledOnPlatform(); }
    // Does not test IsOn or count the entries; both are up to the caller.
    static void sendEvent(const std::string& eventKey, const AnalyticRecord& record);
    // The id is passed apart from the record because it has to be repeated in every batch; the
    // record itself should not contain it.
    static void sendBatchedEvent(const std::string& eventKey, const AnalyticRecord& record, const std::string& idKey,
                                 const AnalyticValue& id);
    static void SendModifiers(const std::string& eventKey, const std::string& matchGuid, const Modifiers& modifiers);
};

}  // namespace brambleton
