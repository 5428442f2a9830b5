/*
 * Carries the manager's session steps and requests to one shared BrainCloud client. Events enter
 * through SendLogEventRequest or SendOOTBRequest, which turn the event key into a script name;
 * SendScriptRequest then sees to the session, and RunScript sends the script and brings back its
 * answer. The sending methods are static, so they share the client through BC() and look up the
 * live manager through Current(). Results arrive through callbacks, and a failed request is
 * answered with an object that has an "error" entry. The frozen lobby code is read, set and
 * cleared through queries that the manager owns.
 */
#include "game/online/backend/session/braincloud_manager.h"

#include <any>

#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/online/backend/queries/braincloud_query.h"
#include "game/online/backend/requests/bcgs_json.h"
#include "game/online/backend/session/backend_sign_in_details.h"

namespace brambleton {
namespace {

constexpr float frozenCodeWaitSeconds = 20;  ///< Real time.

/// A failure as an answer object: its one entry "error" holds the error read from its text.
std::shared_ptr<BCGSObject> ErrorAnswer(const std::string& errorJson) {
    auto answer = std::make_shared<BCGSObject>();
    // The key has to match the one GameSparksManager::OnAndroidAnswer looks for, or a failed
    // sign-in would count as a success.
    answer->BaseData()->Set("error", BCGSJson::From(errorJson));
    return answer;
}

}  // namespace

REGISTER_COMPONENT(BraincloudManager);

BackendClient& BraincloudManager::BC() {
    static BackendClient client;
    // Checked on each call, not just the first, so a client left uninitialized by a shutdown is
    // set up again by the next caller. ResetBackend relies on this.
    if (!client.IsInitialized()) {
        Log::Info("Creating Braincloud Wrapper instance");
        client.Initialize(BackendClient::ServerAddress());
    }
    return client;
}

// Null when there is no manager and also when the live one is of another kind, so callers have to
// check the result.
BraincloudManager* BraincloudManager::Current() {
    return dynamic_cast<BraincloudManager*>(Instance());
}

void BraincloudManager::onAwake() {
    BC();
}
void BraincloudManager::cleanup() {
    BC().Shutdown();
}

// The client is stepped before its state is read, and `ready` then stays set until Disconnect
// clears it. Pump calls this first in each frame, so a sign-in that waits for Available() can go
// on in the same frame.
void BraincloudManager::onUpdate() {
    BC().Step();
    if (BC().IsInitialized() && !ready) ready = true;
}

bool BraincloudManager::Available() const {
    return ready && BC().IsInitialized();
}
bool BraincloudManager::Authenticated() const {
    return ready && BC().IsAuthenticated();
}

void BraincloudManager::Reconnect() {
    // Without an earlier sign-in there is no identity to return to, so nothing is sent. The
    // callbacks are empty: nobody hears the result.
    if (AuthenticatedUsing() != AuthSource::NONE) BC().Reconnect({}, {});
}

void BraincloudManager::Disconnect() {
    BC().Shutdown();
    // Makes Available() and Authenticated() false at once, until onUpdate finds the client
    // initialized again.
    ready = false;
}

void BraincloudManager::ResetBackend() {
    BC().Shutdown();
    BC();
}

std::shared_ptr<GameSparksQuery> BraincloudManager::createQuery(bool debugOutput) {
    return std::make_shared<BraincloudQuery>(debugOutput);
}

void BraincloudManager::sendAndroidConnectRequest(const std::string& authCode, const std::string& playerId,
                                                  AnswerHandler handler) {
    auto extra = std::make_shared<BCGSMap>();
    extra->Set("@class", ".SteamConnectRequest");
    const BackendSignInDetails* details = BackendSignInDetails::Find();
    extra->Set("displayName", details ? details->DisplayName() : "");
    BC().Authenticate(
        "Google", playerId, authCode, true, BCGSJson::To(extra),
        [handler](const std::string& answer) {
            // Only the "data" part is passed on, because OnAndroidAnswer reads "userId" and
            // "displayName" at the top level. A missing part becomes an empty object, not null.
            auto data = BCGSData::FromJson(answer).GetObject("data");
            handler(data ? data : std::make_shared<BCGSData>());
        },
        [handler](int, int, const std::string& error) { handler(ErrorAnswer(error)); });
}

void BraincloudManager::SendLogEventRequest(LogEventRequest& request,
                                            std::function<void(const LogEventResponse&)> done) {
    const BCGSValue* key = request.JSONData().Find("eventKey");
    const std::string* text = key ? key->As<std::string>() : nullptr;
    // The prefix is written into the caller's own request: "Foo" becomes "events/Foo", and sending
    // the same object again would give "events/events/Foo". A missing or non-text key leaves the
    // prefix alone.
    request.JSONData().Set("eventKey", "events/" + (text ? *text : ""));
    request.SendVia(&BraincloudManager::SendScriptRequest, std::move(done));
}

void BraincloudManager::SendOOTBRequest(LogEventRequest& request, std::function<void(const LogEventResponse&)> done) {
    const BCGSValue* key = request.JSONData().Find("eventKey");
    const std::string* text = key ? key->As<std::string>() : nullptr;
    // For example, "AccountDetailsRequest" runs as "ootb/OOTB_AccountDetailsRequest". This too
    // changes the caller's request.
    request.JSONData().Set("eventKey", "ootb/OOTB_" + (text ? *text : ""));
    request.SendVia(&BraincloudManager::SendScriptRequest, std::move(done));
}

void BraincloudManager::AnswerWithError(const BCGSCallback& done, int status, int reason, const std::string& error) {
    Log::Warning("BCGSInstance: SendScriptRequest Failed: code:{}, status:{}, error:{}", reason, status, error);
    if (done) done(*ErrorAnswer(error));
}

// Takes one of three ways: run at once while the client is signed in, reconnect with the earlier
// identity, or start the manager's full sign-in and wait for it. The callbacks hold copies of the
// request because they may run after the caller's object is gone.
void BraincloudManager::SendScriptRequest(BCGSRequest& request, BCGSCallback done) {
    if (BC().IsAuthenticated()) return RunScript(request, std::move(done), true);
    Log::Info("Lost connection. Trying to reconnect to BrainCloud");
    BraincloudManager* manager = Current();
    if (manager && manager->AuthenticatedUsing() != AuthSource::NONE && BC().CanReconnect()) {
        // The session is fresh here, so the script may not ask for another reconnect; otherwise
        // one request could loop between failure and sign-in.
        BC().Reconnect([request, done](const std::string&) { RunScript(request, done, false); },
                       [done](int status, int reason, const std::string& error) {
                           Log::Warning("Authentication Failed: code:{}, status:{}, error:{}", reason, status, error);
                           AnswerWithError(done, status, reason, error);
                       });
        return;
    }
    // With no manager nobody can sign in, so the request fails now, with -1 for both codes.
    if (!manager) return AnswerWithError(done, -1, -1, "");
    // Calls back at once if the manager already counts as connected, otherwise when the running or
    // new attempt ends.
    manager->ConnectNow([request, done](bool signedIn) {
        if (signedIn) return RunScript(request, done, true);
        AnswerWithError(done, -1, -1, BackendClient::ErrorJson(-1, -1, ""));
    });
}

// Takes the request by value because it rewrites it before sending; the failure callback keeps
// that copy for a resend. The resend passes false for `mayResend`, so a second lost session is
// reported as an error.
void BraincloudManager::RunScript(BCGSRequest request, BCGSCallback done, bool mayResend) {
    auto scriptData = request.GetObject("scriptData");
    request.AddJSONStringAsObject("scriptData", scriptData ? scriptData->JSON() : "{}");
    std::string name;
    if (request.Type() == "LogEventRequest") {
        // The key already carries its "events/" or "ootb/OOTB_" prefix here. Other kinds of
        // request run under the name of their type.
        name = request.GetString("eventKey").value_or("");
    } else {
        Log::Debug("BCGSInstance: Processing OOTB Request...");
        name = request.Type();
    }
    BC().RunScript(
        name, request.JSON(),
        [done](const std::string& answer) {
            if (done) done(BCGSObject::FromJson(answer));
        },
        [request, done, mayResend](int status, int reason, const std::string& error) {
            // The session ended on the server's side: sign in again once, and send the same request.
            if (mayResend && reason == BackendClient::reasonNoSession && BC().CanReconnect()) {
                Log::Info("Lost connection. Trying to reconnect to BrainCloud");
                BC().Reconnect([request, done](const std::string&) { RunScript(request, done, false); },
                               [done](int againStatus, int againReason, const std::string& againError) {
                                   Log::Warning("Authentication Failed: code:{}, status:{}, error:{}", againReason,
                                                againStatus, againError);
                                   AnswerWithError(done, againStatus, againReason, againError);
                               });
                return;
            }
            AnswerWithError(done, status, reason, error);
        });
}

void BraincloudManager::sendAccountDetailsRequest(AnswerHandler handler) {
    LogEventRequest request;
    request.SetEventKey("AccountDetailsRequest");
    request.SetScriptData(std::make_shared<BCGSData>());
    SendOOTBRequest(request, [handler](const LogEventResponse& response) {
        // The details lie two levels down, in "data" and then "response". If either is missing the
        // handler gets an empty object, and the permission level then reads as 0.
        auto data = response.BaseData().GetObject("data");
        auto details = data ? data->GetObject("response") : nullptr;
        handler(details ? details : std::make_shared<BCGSData>());
    });
}

void BraincloudManager::RetryReadingMainUserGSID(std::function<void(bool)> done) {
    LogEventRequest request;
    request.SetEventKey("AccountDetailsRequest");
    request.SetScriptData(std::make_shared<BCGSData>());
    SendOOTBRequest(request, [this, done](const LogEventResponse& response) {
        auto data = response.BaseData().GetObject("data");
        auto details = data ? data->GetObject("response") : nullptr;
        std::string id = details ? details->GetString("userId").value_or("") : "";
        // An answer without an id counts as a failure, so an id that is already stored is not
        // replaced by an empty one.
        if (response.HasErrors() || id.empty()) {
            Log::Error("Could not read Account Details Response...");
            if (done) done(false);
            return;
        }
        Log::Info("Successfully got main user GSID through details request.");
        SetMainUserGSID(id);
        if (done) done(true);
    });
}

// Returns true to be called again next frame. While not signed in it waits up to 20 seconds:
// started at 100, it returns true at 119 and gives up at 120. Once signed in it sends one query
// and returns false, since the answer comes through the callbacks.
bool BraincloudManager::StepFrozenLobbyCode(bool starting) {
    if (starting) frozenCodeStart = Time::Real();
    if (!Authenticated()) return Time::Real() - frozenCodeStart < frozenCodeWaitSeconds;
    auto query = CreateQuery(false);
    query->FinishListeners.ConnectForever([](GameSparksQuery& answered) {
        if (answered.HasError()) Log::Error("Error frozen lobby code : {}", answered.ErrorsJson());
    });
    query->GetFrozenLobbyCode([](const GSEventResponse& response) {
        if (response.HasErrors()) return Log::Error("Error frozen lobby code : {}", response.JSONString());
        std::shared_ptr<GSData> scriptData = response.ScriptData();
        // An answer without a code clears the stored one.
        GameSettings::GetInstance().frozenLobbyCode =
            scriptData ? scriptData->GetString("frozenCode").value_or("") : "";
        Log::Info("Frozen Lobby Code : {}", GameSettings::GetInstance().frozenLobbyCode);
    });
    return false;
}

void BraincloudManager::FreezeLobbyCode(const std::string& code, std::function<void(bool)> answer) {
    RunLobbyCodeQuery(answer, [code](GameSparksQuery& query, GameSparksQuery::LobbyCallback heard) {
        query.FreezeLobbyCode(
            [code, heard](const GSEventResponse& response) {
                // The setting changes only after the back end has accepted the code, and before
                // `heard` runs, so the caller's callback already sees the new value.
                if (!response.HasErrors()) {
                    GameSettings::GetInstance().frozenLobbyCode = code;
                    Log::Info("Frozen Lobby Code : {}", code);
                }
                heard(response);
            },
            code);
    });
}

void BraincloudManager::UnfreezeLobbyCode(std::function<void(bool)> answer) {
    RunLobbyCodeQuery(answer, [](GameSparksQuery& query, GameSparksQuery::LobbyCallback heard) {
        query.UnfreezeLobbyCode([heard](const GSEventResponse& response) {
            if (!response.HasErrors()) {
                GameSettings::GetInstance().frozenLobbyCode = "";
                Log::Info("UnFrozen Lobby Code");
            }
            heard(response);
        });
    });
}

// The common part of freezing and unfreezing. `start` sends the query and must hand its response
// to the callback it is given, because `answer` is called from there. The manager's list keeps the
// query alive after this method returns.
void BraincloudManager::RunLobbyCodeQuery(std::function<void(bool)> answer,
                                          std::function<void(GameSparksQuery&, GameSparksQuery::LobbyCallback)> start) {
    BraincloudManager* manager = Current();
    if (!manager) {
        if (answer) answer(false);
        return;
    }
    auto query = manager->CreateQuery(false);
    // The answer comes to the callback; only a time-out or a purge ends the query without one.
    query->FinishListeners.ConnectForever([answer](GameSparksQuery& answered) {
        if (!answered.HasError()) return;
        Log::Error("Error frozen lobby code : {}", answered.ErrorsJson());
        if (answer) answer(false);
    });
    start(*query, [answer](const GSEventResponse& response) {
        if (response.HasErrors()) Log::Error("Error frozen lobby code : {}", response.JSONString());
        if (answer) answer(!response.HasErrors());
    });
}

}  // namespace brambleton
