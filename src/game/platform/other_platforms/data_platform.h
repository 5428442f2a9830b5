#pragma once

namespace brambleton {

/// One console's telemetry. Each event is called with its fields, the user and the session first; here all are dropped.
namespace DataPlatform::Events {

struct Dropped {
    template <class... Values>
    void operator()(const Values&...) const {}
};

inline constexpr Dropped SendAchievementUpdate, SendCharacterUnlocked, SendCoinDropped, SendContraptionBuilt,
    SendGameProgress, SendLevelUnlocked, SendMatchComplete, SendMatchStarted, SendMatchWon, SendMediaUsage,
    SendModePicked, SendMultiplayerRoundEnd, SendMultiplayerRoundStart, SendObjectiveEnd, SendObjectiveStart,
    SendOutfitUnlocked, SendPageAction, SendPageView, SendPiecePlaced, SendPlayerDefeated, SendPlayerGetsKill,
    SendPlayerJumped, SendPlayerKilled, SendPlayerSessionEnd, SendPlayerSessionPause, SendPlayerSessionResume,
    SendPlayerSessionStart, SendPlayerSpawned, SendPlayerTeleported, SendPointEarned, SendRoundStarted, SendSectionEnd,
    SendSectionStart, SendViewOffer;

}  // namespace DataPlatform::Events

}  // namespace brambleton
