#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/routines/routine.h"
#include "game/core/events/game_event.h"
#include "game/online/matchmaking/relay_matchmaker.h"

namespace brambleton {

class GSData;
class GamesparksMatchmakingLobby;

/// The matchmaker that the game makes: it keeps every online lobby as a record on the back end. The owner sends its
/// record's changes in batches; joiners re-read it every minute and give up after three failed reads in a row.
class GamesparksMatchmaker : public RelayMatchmaker, public IGameEventListener {
public:
    /// Seconds a pending change waits before it is sent.
    static constexpr float SET_LOBBY_TIME_INTERVAL = 5;
    /// Seconds to wait for the back-end sign-in.
    static constexpr float maxAuthWaitTime = 10;
    /// Attempts while the back end is not available.
    static constexpr int maxRetries = 5;
    /// Failed re-reads in a row that are borne; the next ends the game.
    static constexpr int maxGetLobbyDataAttempts = 2;

    /// The platform text that a lobby search sends.
    static std::string GetLobbyPlatformString(SocialPlatform platform);
    /// What a lobby of that skill quality scores in the list; 0 for a quality below 0.
    static int SkillScore(float quality);

    void CreateLobby() override;
    void FindLobbies(LobbyListingCallback callback) override;
    void JoinLobby(const std::string& lobbyID, bool useCode, std::function<void(bool)> callback) override;
    void leavePlatformLobby() override;

    void handleEvent(const GameEvent& e) override;
    virtual void createSocialLobby() {}
    virtual void joinSocialLobby(const std::string& /*lobbyID*/) {}
    virtual void leaveSocialLobby() { enteredSocialLobby = false; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Routine createAfterGameSparksAuth();
    Routine retryCreateGamesparksLobby();
    Routine joinAfterGameSparksAuth(std::string lobbyID, bool useCode, std::function<void(bool)> callback);
    Routine retryJoinGamesparksLobby(std::string lobbyID, bool useCode, std::function<void(bool)> callback);
    void attemptToCreateGamesparksLobby();
    void attemptToJoinGamesparksLobby(const std::string& lobbyID, bool useCode, std::function<void(bool)> callback);
    /// Each takes the answer's script data and, for an answer that failed, its errors. A query that ended without an
    /// answer comes as one that failed, with the query's own error.
    void gamesparksMatchCreated(const std::shared_ptr<GSData>& scriptData, const std::string& errors);
    void gamesparksLobbyList(const std::shared_ptr<GSData>& scriptData, const std::string& errors);
    /// The second half of a join; the callback hears whether it went through.
    Routine gamesparksMatchJoined(std::shared_ptr<GSData> scriptData, std::string errors,
                                  std::function<void(bool)> callback);
    /// Takes the record, fetches the lobby's relay server and hands over to the relay layer. A failure, such as no
    /// relay server, throws.
    Routine JoinFromAnswer(std::shared_ptr<GSData> scriptData, std::string errors, bool* joined);
    /// The platform's own lobby that goes with the record, where this platform has one; empty for none.
    std::string SocialLobbyToJoin(const GamesparksMatchmakingLobby& lobby);
    void StepLobbyRecord();
    void OnLobbyDataRead(bool success);
    /// Whether the wait for the sign-in ended signed in.
    bool WaitForSignIn(float& timer) const;

    bool enteredSocialLobby = false;
    float timeSinceLastLobbyUpdate = 0;  ///< Seconds.
    float maxLobbyUpdateWaitTime = 60;   ///< Seconds.
    bool forceLobbyUpdate = false;
    int getLobbyDataAttempts = 0;
    bool doUpdates = false;
};

}  // namespace brambleton
