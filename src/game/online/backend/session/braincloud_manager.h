#pragma once

#include <functional>
#include <string>

#include "game/online/backend/client/backend_client.h"
#include "game/online/backend/requests/bcgs_request.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

/// The session manager over our back end's cloud scripts. Every request runs as a script; one that finds the session
/// gone signs in again with the identity it had and is sent once more. It also keeps the main user's frozen lobby
/// code, in `GameSettings::frozenLobbyCode`.
class BraincloudManager : public GameSparksManager {
public:
    /// The client that the manager, its queries and the script runs share; made on first use.
    static BackendClient& BC();
    bool Authenticated() const;

    bool Available() const override;
    void RetryReadingMainUserGSID(std::function<void(bool)> done) override;

    /// The answer hears whether it worked; a missing one is skipped.
    static void FreezeLobbyCode(const std::string& code, std::function<void(bool)> answer);
    static void UnfreezeLobbyCode(std::function<void(bool)> answer);

    /// Runs the event as the script "events/" + its key.
    static void SendLogEventRequest(LogEventRequest& request, std::function<void(const LogEventResponse&)> done);
    /// Runs the event as the script "ootb/OOTB_" + its key.
    static void SendOOTBRequest(LogEventRequest& request, std::function<void(const LogEventResponse&)> done);
    /// Runs one request as a script, signing in again first when the session is gone. A failure answers with an
    /// object whose "error" holds the error.
    static void SendScriptRequest(BCGSRequest& request, BCGSCallback done);

private:
    std::string_view FormName() const override { return "scripts"; }
    void Reconnect() override;
    void Disconnect() override;
    void ResetBackend() override;
    void onAwake() override;
    bool StepFrozenLobbyCode(bool starting) override;
    void cleanup() override;
    void onUpdate() override;
    void sendAccountDetailsRequest(AnswerHandler handler) override;
    void sendAndroidConnectRequest(const std::string& authCode, const std::string& playerId,
                                   AnswerHandler handler) override;
    std::shared_ptr<GameSparksQuery> createQuery(bool debugOutput) override;

    static BraincloudManager* Current();
    static void RunLobbyCodeQuery(std::function<void(bool)> answer,
                                  std::function<void(GameSparksQuery&, GameSparksQuery::LobbyCallback)> start);
    static void RunScript(BCGSRequest request, BCGSCallback done, bool mayResend);
    static void AnswerWithError(const BCGSCallback& done, int status, int reason, const std::string& error);

    bool ready = false;
    float frozenCodeStart = 0;
};

}  // namespace brambleton
