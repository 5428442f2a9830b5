/*
 * Posts JSON or raw bytes to the back end's HTTP server and turns each reply into one call of a
 * success or a failure handler. `Initialize` has to set the address before the first request, and
 * a sign-in has to succeed before requests carry a session. Public calls end in `Send`, which
 * queues a `Transfer`; `Step` collects the ended ones and `Answer` reads them, updates `session`
 * and `lastSignIn`, then runs the handler. File calls go through `SendResigning`, which can sign
 * in again and repeat a request once. Without a regular `Step` no reply is delivered.
 */
#include "game/online/backend/client/backend_client.h"

#include <fmt/format.h>

#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "game/online/backend/requests/bcgs_data.h"
#include "game/online/backend/requests/bcgs_json.h"
#include "game/online/http/http_client.h"

namespace brambleton {
namespace {

constexpr std::string_view defaultAddress = "http://127.0.0.1:47740";

// Percent-encodes the UTF-8 bytes of a query value, so that a name can't break the address apart:
// "a&b c" becomes "a%26b%20c". The loop variable is unsigned because `std::isalnum` is undefined
// for negative values, which bytes above 127 would be where `char` is signed.
std::string UrlEscape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

}  // namespace

// Errors made on this side use the same "reason_code" key that `Answer` reads from the server, so
// a failure handler can parse both alike.
std::string BackendClient::ErrorJson(int status, int reason, const std::string& message) {
    auto map = std::make_shared<BCGSMap>();
    map->Set("status", int32_t{status});
    map->Set("reason_code", int32_t{reason});
    map->Set("status_message", message);
    return BCGSJson::To(map);
}

// Trailing slashes go because every request path here starts with one and `Send` simply joins the
// two.
std::string BackendClient::ServerAddress() {
    std::string address = Preferences::GetText("backendAddress", defaultAddress);
    while (address.ends_with('/')) address.pop_back();
    return address;
}

void BackendClient::Initialize(const std::string& serverAddress) {
    address = serverAddress;
    initialized = true;
}

// Cancelled transfers are dropped along with their handlers, so neither success nor failure runs
// for them. `lastSignIn` stays, and `CanReconnect` keeps its answer.
void BackendClient::Shutdown() {
    for (Transfer& transfer : transfers) transfer.request->Cancel();
    transfers.clear();
    session.clear();
    initialized = false;
}

void BackendClient::Authenticate(const std::string& kind, const std::string& externalId, const std::string& token,
                                 bool forceCreate, const std::string& extraJson, Success success, Failure failure) {
    auto body = std::make_shared<BCGSMap>();
    body->Set("authenticationType", kind);
    body->Set("externalId", externalId);
    body->Set("authenticationToken", token);
    body->Set("forceCreate", forceCreate);
    // Text that parses to no value is sent as an empty object, so "extraJson" is present in every
    // sign-in.
    BCGSValue extra = BCGSJson::From(extraJson);
    body->Set("extraJson", extra.IsNone() ? BCGSValue(std::make_shared<BCGSMap>()) : extra);
    // The final `true` marks a sign-in: it goes out without the old session, and its answer sets
    // the new one. If it succeeds, `Answer` keeps this exact body for `Reconnect`.
    Send("/v1/authenticate", BCGSJson::To(body), "application/json", std::move(success), std::move(failure), true);
}

// Repeats the stored sign-in body unchanged. With none stored, the failure handler runs inside
// this call instead of in a later `Step`, so callers must be ready for it before they return.
void BackendClient::Reconnect(Success success, Failure failure) {
    if (lastSignIn.empty()) {
        if (failure) failure(0, reasonNotSignedIn, ErrorJson(0, reasonNotSignedIn, "Nobody has signed in yet"));
        return;
    }
    Send("/v1/authenticate", lastSignIn, "application/json", std::move(success), std::move(failure), true);
}

void BackendClient::RunScript(const std::string& name, const std::string& json, Success success, Failure failure) {
    auto body = std::make_shared<BCGSMap>();
    body->Set("scriptName", name);
    BCGSValue data = BCGSJson::From(json);
    body->Set("scriptData", data.IsNone() ? BCGSValue(std::make_shared<BCGSMap>()) : data);
    // This goes through plain `Send`: a lost session reaches the failure handler as 40300, and
    // signing in again is left to the caller.
    Send("/v1/script", BCGSJson::To(body), "application/json", std::move(success), std::move(failure));
}

void BackendClient::SendEvent(const std::string& json, Success success, Failure failure) {
    Send("/v1/event", json, "application/json", std::move(success), std::move(failure));
}

void BackendClient::UploadFileFromMemory(const std::string& cloudPath, const std::string& cloudFilename,
                                         const Bytes& bytes, FileUpload upload) {
    // Both lambdas below need the handlers, and `std::function` must be copyable, so they share
    // one copy.
    auto handlers = std::make_shared<FileUpload>(std::move(upload));
    // The names travel in the query string because the body is the file's raw bytes. The upload is
    // a single request, so `started` is only known, and only runs, once its answer is there.
    SendResigning(
        fmt::format("/v1/files?cloudPath={}&cloudFilename={}", UrlEscape(cloudPath), UrlEscape(cloudFilename)),
        std::string(bytes.begin(), bytes.end()), "application/octet-stream",
        [handlers](const std::string& json) {
            BCGSData answer = BCGSData::FromJson(json);
            auto data = answer.GetObject("data");
            auto details = data ? data->GetObject("fileDetails") : nullptr;
            std::string id = details ? details->GetString("uploadId").value_or("") : "";
            if (handlers->started) handlers->started();
            // A success without an id is of no use to the caller and is turned into a failure,
            // with status 200 and reason 90002.
            if (id.empty()) {
                if (handlers->failed) {
                    handlers->failed("", 200, reasonNotJson,
                                     ErrorJson(200, reasonNotJson, "The back end gave the file no id"));
                }
                return;
            }
            if (handlers->finished) handlers->finished(id, json);
        },
        [handlers](int status, int reason, const std::string& error) {
            // These two reasons mean the server turned the file down, so `started` must not run.
            // Any other failure, such as a lost connection, counts as started and then failed.
            if (reason == reasonUploadTooLarge || reason == reasonFileExists) {
                if (handlers->refused) handlers->refused(status, reason, error);
                return;
            }
            if (handlers->started) handlers->started();
            if (handlers->failed) handlers->failed("", status, reason, error);
        });
}

void BackendClient::GetFileLink(const std::string& cloudPath, const std::string& cloudFilename, Success success,
                                Failure failure) {
    auto body = std::make_shared<BCGSMap>();
    body->Set("cloudPath", cloudPath);
    body->Set("cloudFilename", cloudFilename);
    SendResigning("/v1/files/link", BCGSJson::To(body), "application/json", std::move(success), std::move(failure));
}

void BackendClient::Send(const std::string& path, std::string body, const std::string& contentType, Success success,
                         Failure failure, bool signIn) {
    HttpClient::Headers headers;
    // The session is read at the moment of sending, so a request repeated after a new sign-in
    // carries the new token.
    if (!signIn && !session.empty()) headers.emplace_back("Authorization", "Bearer " + session);
    Transfer transfer{HttpClient::Instance().Post(address + path, std::move(body), contentType, headers),
                      std::move(success), std::move(failure), signIn};
    transfers.push_back(std::move(transfer));
}

void BackendClient::SendResigning(const std::string& path, std::string body, const std::string& contentType,
                                  Success success, Failure failure) {
    // The lambda copies the body and handlers before the last line moves them away; building it
    // later would capture emptied values.
    auto again = [this, path, body, contentType, success, failure](int status, int reason, const std::string& error) {
        if (reason != reasonNoSession || !CanReconnect()) {
            if (failure) failure(status, reason, error);
            return;
        }
        Log::Info("The back end's session is gone: signing in again");
        // The repeat uses plain `Send` with the caller's own failure handler. A second 40300
        // therefore goes to the caller instead of starting an endless round of sign-ins. If the
        // sign-in itself fails, the caller hears that error.
        Reconnect([this, path, body, contentType, success,
                   failure](const std::string&) { Send(path, body, contentType, success, failure); },
                  failure);
    };
    Send(path, std::move(body), contentType, std::move(success), std::move(again));
}

void BackendClient::Step() {
    // The HTTP client moves first, so a request that ends in this step is answered in the same
    // step.
    HttpClient::Instance().Step();
    // Answers may start new transfers, so take the ended ones out before any of them runs.
    std::vector<Transfer> ended;
    std::erase_if(transfers, [&](Transfer& transfer) {
        if (!transfer.request->IsDone()) return false;
        ended.push_back(std::move(transfer));
        return true;
    });
    for (Transfer& transfer : ended) Answer(transfer);
}

void BackendClient::Answer(Transfer& transfer) {
    HttpRequest& request = *transfer.request;
    auto fail = [&](int status, int reason, const std::string& json) {
        if (transfer.failure) transfer.failure(status, reason, json);
    };
    if (!request.Error().empty()) return fail(0, reasonNoAnswer, ErrorJson(0, reasonNoAnswer, request.Error()));
    std::string text = request.Text();
    BCGSData answer = BCGSData::FromJson(text);
    // Checked before the status, so an HTML error page sent with status 502 arrives as status 502
    // with reason 90002.
    if (!answer.BaseData()) {
        return fail(request.Status(), reasonNotJson,
                    ErrorJson(request.Status(), reasonNotJson, "The back end's answer is not JSON"));
    }
    if (request.Status() >= 400 || request.Status() < 200) {
        int reason = answer.GetInt("reason_code").value_or(0);
        // A code inside "error" wins over the outer one. If the inner object has no code the outer
        // one stays, and with neither the reason is 0.
        if (auto inner = answer.GetObject("error")) reason = inner->GetInt("reason_code").value_or(reason);
        // The session has to be cleared before the handler runs, so that the handler already sees
        // the client as signed out.
        if (reason == reasonNoSession) session.clear();
        return fail(request.Status(), reason, text);
    }
    if (transfer.signIn) {
        auto data = answer.GetObject("data");
        // Set before the success handler runs, because the repeat in `SendResigning` is sent from
        // that handler and needs the new session.
        session = data ? data->GetString("sessionId").value_or("") : "";
        lastSignIn = request.SentBody();
    }
    // The event form signs in with a request of its own and answers with the session's token.
    if (auto token = answer.GetString("authToken"); token && !token->empty()) session = *token;
    if (transfer.success) transfer.success(text);
}

}  // namespace brambleton
