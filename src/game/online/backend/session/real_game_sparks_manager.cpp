/*
 * Carries requests of the event form to the back end through one shared client and turns each
 * reply into a `BCGSData` for the caller's handler. Every send ends in the private
 * `SendEventForm`, which also turns failures into answers with an "error" entry, so handlers have
 * a single path to check. `sendAndroidConnectRequest` stores its request in `lastSignIn`; that
 * shared copy is what lets a later request restore a session that the back end has ended. The
 * scene's update drives the client's work, one `Step` a frame.
 */
#include "game/online/backend/session/real_game_sparks_manager.h"

#include <span>

#include "engine/system/codecs/crypto.h"
#include "engine/system/log.h"
#include "game/online/backend/queries/real_game_sparks_query.h"
#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/backend/requests/bcgs_json.h"
#include "game/online/backend/session/backend_sign_in_details.h"

namespace brambleton {

REGISTER_COMPONENT(RealGameSparksManager);

// The client is created on the first call, and the check is made again at each call, so a client
// that reports itself uninitialized is set up by whoever asks next. `ResetBackend` relies on this
// when it calls `Client()` and ignores the result.
BackendClient& RealGameSparksManager::Client() {
    static BackendClient client;
    if (!client.IsInitialized()) client.Initialize(BackendClient::ServerAddress());
    return client;
}

bool RealGameSparksManager::Available() const {
    return Client().IsInitialized();
}
void RealGameSparksManager::onUpdate() {
    Client().Step();
}
void RealGameSparksManager::cleanup() {
    Client().Shutdown();
}
void RealGameSparksManager::Disconnect() {
    Client().Shutdown();
}

void RealGameSparksManager::Reconnect() {
    if (Client().CanReconnect()) Client().Reconnect({}, {});
}

void RealGameSparksManager::ResetBackend() {
    Client().Shutdown();
    Client();
}

std::shared_ptr<GameSparksQuery> RealGameSparksManager::createQuery(bool debugOutput) {
    return std::make_shared<RealGameSparksQuery>(debugOutput);
}

void RealGameSparksManager::SendEventForm(const std::shared_ptr<BCGSMap>& request, AnswerHandler handler) {
    SendEventForm(request, std::move(handler), true);
}

// `mayResend` bounds the recovery: a request that meets a lost session leads to one sign-in and
// one second try, both sent with false, so three sends at the most.
void RealGameSparksManager::SendEventForm(const std::shared_ptr<BCGSMap>& request, AnswerHandler handler,
                                          bool mayResend) {
    Client().SendEvent(
        BCGSJson::To(request),
        [handler](const std::string& answer) {
            BCGSData data = BCGSData::FromJson(answer);
            // An answer without base data becomes an empty map, so the handler gets an object
            // either way.
            handler(std::make_shared<BCGSData>(data.BaseData() ? *data.BaseData() : BCGSMap()));
        },
        [request, handler, mayResend](int, int reason, const std::string& error) {
            // The back end ended the session: sign in again as before, and send the same request once more.
            if (mayResend && reason == BackendClient::reasonNoSession && lastSignIn) {
                Log::Info("Lost connection. Signing in to the back end again");
                return SendEventForm(
                    lastSignIn,
                    [request, handler](const Answer& signedIn) {
                        // The caller then receives the sign-in's error in place of an answer to
                        // its own request.
                        if (signedIn->ContainsKey("error")) return handler(signedIn);
                        SendEventForm(request, handler, false);
                    },
                    false);
            }
            auto failed = std::make_shared<BCGSData>();
            failed->BaseData()->Set("error", BCGSJson::From(error));
            handler(failed);
        });
}

// The event form has no platform sign-in of its own, so this device signs in with an identity drawn from the
// platform's account and its code, which only this device holds.
void RealGameSparksManager::sendAndroidConnectRequest(const std::string& authCode, const std::string& playerId,
                                                      AnswerHandler handler) {
    // The line break keeps the two parts apart: "12" with "3" and "1" with "23" would otherwise
    // give the same hash.
    std::string secret = playerId + "\n" + authCode;
    auto request = std::make_shared<BCGSMap>();
    request->Set("@class", ".DeviceAuthenticationRequest");
    request->Set("deviceId", ToHex(Sha1(std::span(reinterpret_cast<const uint8_t*>(secret.data()), secret.size()))));
    const BackendSignInDetails* details = BackendSignInDetails::Find();
    request->Set("displayName", details ? details->DisplayName() : "");
    // Kept before the answer is known, and shared rather than copied: changing this map later
    // would change the next sign-in too.
    lastSignIn = request;
    SendEventForm(request, std::move(handler), false);
}

void RealGameSparksManager::sendAccountDetailsRequest(AnswerHandler handler) {
    auto request = std::make_shared<BCGSMap>();
    request->Set("@class", ".AccountDetailsRequest");
    SendEventForm(request, std::move(handler));
}

void RealGameSparksManager::RetryReadingMainUserGSID(std::function<void(bool)> done) {
    sendAccountDetailsRequest([this, done](const Answer& answer) {
        std::string id = answer->GetString("userId").value_or("");
        // A missing "userId" has become an empty text by now and counts as a failure; the stored
        // id is then left as it was.
        if (answer->ContainsKey("error") || id.empty()) {
            Log::Error("Could not read Account Details Response...");
            if (done) done(false);
            return;
        }
        Log::Info("Successfully got main user GSID through details request.");
        SetMainUserGSID(id);
        if (done) done(true);
    });
}

}  // namespace brambleton
