#pragma once

#include "game/online/backend/client/backend_client.h"
#include "game/online/backend/requests/bcgs_value.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

/// The session manager that speaks the back end's event-request form: each request names its kind under "@class"
/// and is answered with the kind's response. It signs in with this device's identity.
class RealGameSparksManager : public GameSparksManager {
public:
    static BackendClient& Client();

    bool Available() const override;
    void RetryReadingMainUserGSID(std::function<void(bool)> done) override;

    /// Sends one request of the event form; a failure answers with an object whose "error" holds the error. A request
    /// that finds the session gone signs in again with the last sign-in and is sent once more.
    static void SendEventForm(const std::shared_ptr<BCGSMap>& request, AnswerHandler handler);

private:
    static void SendEventForm(const std::shared_ptr<BCGSMap>& request, AnswerHandler handler, bool mayResend);
    /// The request of the last sign-in, to sign in with again.
    static inline std::shared_ptr<BCGSMap> lastSignIn;

    std::string_view FormName() const override { return "events"; }
    void Reconnect() override;
    void Disconnect() override;
    void ResetBackend() override;
    void onAwake() override {}
    void cleanup() override;
    void onUpdate() override;
    void sendAccountDetailsRequest(AnswerHandler handler) override;
    void sendAndroidConnectRequest(const std::string& authCode, const std::string& playerId,
                                   AnswerHandler handler) override;
    std::shared_ptr<GameSparksQuery> createQuery(bool debugOutput) override;
};

}  // namespace brambleton
