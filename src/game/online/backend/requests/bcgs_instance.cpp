/*
 * Runs the request layer's connection from set-up through sign-in to script calls. Each frame
 * steps the client, and the first frame that finds it initialized marks the bridge ready and
 * announces it. A successful sign-in is not reported at once: its answer is flattened, a follow-up
 * event goes through the paced controller, and the listeners hear the user only from that event's
 * answer. Requests of all kinds leave through one script call, which picks the script's name from
 * the request's type.
 */
#include "game/online/backend/requests/bcgs_instance.h"

#include "engine/scene/objects/object.h"
#include "engine/scene/scene.h"
#include "engine/system/codecs/crypto.h"
#include "engine/system/log.h"
#include "game/online/backend/requests/bcgs_controller.h"
#include "game/online/backend/requests/bcgs_json.h"

namespace brambleton {
namespace {

constexpr int defaultRequestTimeout = 15000;  ///< Milliseconds.
constexpr int defaultRetryBase = 2000;
constexpr int defaultRetryMax = 60000;
constexpr int deletedPlayerStatus = 202;
constexpr int deletedPlayerReason = 40206;

/// The answer's text without its session, for the log.
std::string WithoutSession(const std::string& answer) {
    BCGSData data = BCGSData::FromJson(answer);
    if (!data.BaseData()) return "";
    if (auto inner = data.GetObject("data")) {
        inner->BaseData()->Remove("sessionId");
        // The inner object may be a copy of the stored map, so it has to be set back for the
        // removal to show in the text.
        data.BaseData()->Set("data", inner);
    }
    data.BaseData()->Remove("sessionId");
    return data.JSON();
}

std::string OperatingSystemFamily() {
    return "Linux";
}

}  // namespace

REGISTER_COMPONENT(BCGSInstance);

BCGSInstance& BCGSInstance::Instance() {
    if (instance) return *instance;
    Log::Info("BCGS: Initializing BCGS Instance...");
    // A bridge already in the scene is taken over before a new one is made, which keeps to a
    // single client.
    if (Ref<BCGSInstance> present = Scene::Find<BCGSInstance>()) {
        instance = present;
        return *instance;
    }
    Log::Info("BCGS: Creating BCGS Object...");
    instance = Object::Create("BCGSInstance")->Add<BCGSInstance>();
    return *instance;
}

void BCGSInstance::OnCreate() {
    // The first bridge created claims the shared reference, and a later one leaves it alone.
    if (!instance) instance = this;
    Log::Info("BCGS: Setting Up BCGS...");
    // Stays true until the availability is announced, which keeps the controller from sending
    // during set-up.
    isWorking = true;
    GetObject().KeepAcrossScenes();
    Ref<Object> holder = Object::Create("BCGSController");
    holder->KeepAcrossScenes();
    controller = holder->Add<BCGSController>();
    client.Initialize(BackendClient::ServerAddress());
    Log::Info("BCGS: BCGS Ready...");
}

void BCGSInstance::OnDestroy() {
    client.Shutdown();
}

void BCGSInstance::OnUpdate() {
    client.Step();
    // The flag makes this run once, not on each frame. Only `Stop` clears it.
    if (client.IsInitialized() && !ready) {
        ready = true;
        Announce(true);
    }
}

bool BCGSInstance::Available() const {
    return ready && client.IsInitialized();
}
bool BCGSInstance::Authenticated() const {
    return ready && client.IsAuthenticated();
}

// The bridge stops working on its set-up once its availability is known, whether anyone listens or not: the paced
// queue waits for that, and so would every sign-in.
void BCGSInstance::Announce(bool available) {
    isWorking = false;
    if (BrainCloudAvailable) BrainCloudAvailable(available);
}

void BCGSInstance::Stop() {
    client.Shutdown();
    // The client is shut down in either case, but listeners hear of the loss only if the bridge
    // had been ready.
    if (!ready) return;
    ready = false;
    Announce(false);
}

void BCGSInstance::SetRequestTimeout(int milliseconds) {
    // Zero and negative values select the default of 15000.
    requestTimeout = milliseconds < 1 ? defaultRequestTimeout : milliseconds;
}

void BCGSInstance::SetRetryMax(int milliseconds) {
    // A value below the retry base selects the default maximum, not the base: 1999 gives 60000,
    // while 2000 is kept.
    retryMax = milliseconds < defaultRetryBase ? defaultRetryMax : milliseconds;
}

void BCGSInstance::DeviceAuthenticationRequest(std::shared_ptr<BCGSData> scriptData,
                                               std::function<void(const AuthenticationResponse&)> onAuth) {
    Log::Info("BCGSInstance: Sending DeviceAuth Request... ");
    // Kept for the follow-up event, which is built only after the sign-in has succeeded.
    authScriptData = scriptData;
    // The anonymous id is this device's secret for the run: it is never logged or sent but to sign in.
    if (client.AnonymousId().empty()) client.SetAnonymousId(ToHex(SecureRandomBytes(16)));
    client.Authenticate(
        "Anonymous", client.AnonymousId(), "", true, "{}",
        [this, onAuth](const std::string& answer) { AuthenticationSuccess(answer, onAuth); },
        [this, scriptData, onAuth](int status, int code, const std::string& error) {
            Log::Info("Auth failed - status: int - {}, code: int - {}", status, code);
            if (status == deletedPlayerStatus && code == deletedPlayerReason) {
                Log::Info("player deleted, authing again..");
                // Emptying the id makes the repeated call draw a new one. With the old id it would
                // ask for the same deleted player again.
                client.SetAnonymousId("");
                return DeviceAuthenticationRequest(scriptData, onAuth);
            }
            AuthenticationFailed(status, code, error);
        });
}

void BCGSInstance::AuthenticationRequest(const std::string& userName, const std::string& password,
                                         std::function<void(const AuthenticationResponse&)> onAuth) {
    Log::Info("BCGSInstance: Sending Auth Request: userName:{}", userName);
    client.Authenticate(
        "Universal", userName, password, false, "{}",
        [this, onAuth](const std::string& answer) { AuthenticationSuccess(answer, onAuth); },
        [this](int status, int code, const std::string& error) { AuthenticationFailed(status, code, error); });
}

// A failure ends here in the log, and the caller's `onAuth` is not called.
void BCGSInstance::AuthenticationFailed(int status, int code, const std::string& error) {
    Log::Warning("BCGSInstance: Auth Response Failed: code:{}, status:{}, error:{}", code, status, error);
}

void BCGSInstance::AuthenticationSuccess(const std::string& answer,
                                         std::function<void(const AuthenticationResponse&)> onAuth) {
    Log::Info("BCGSInstance: Auth Response: {}", WithoutSession(answer));
    // The useful fields sit one level down, under "data". Copying them up lets the code below
    // read, for example, "countryCode" straight from the merged object.
    BCGSObject merged = BCGSObject::FromJson(answer);
    if (auto data = merged.GetObject("data")) {
        for (const auto& [key, value] : *data->BaseData()) {
            if (key == "sessionId") continue;
            // Only booleans, 32-bit integers and texts are lifted. Other kinds stay under "data",
            // apart from the script data, which is lifted separately below.
            if (value.As<bool>() || value.As<int32_t>() || value.As<std::string>()) merged.BaseData()->Set(key, value);
        }
        if (auto scriptData = data->GetObject("scriptData")) merged.BaseData()->Set("scriptData", scriptData);
    }
    // This goes to the stored map itself, because `GetObject` may return a copy and leave the
    // nested session id in place. It has to come before the merged object is logged.
    if (BCGSValue* data = merged.BaseData()->Find("data")) {
        if (auto map = data->As<std::shared_ptr<BCGSMap>>(); map && *map) (*map)->Remove("sessionId");
    }
    Log::Info("responseObj: {}", merged.JSON());

    LogEventRequest followUp;
    followUp.SetEventKey("ootb/post_auth");
    // The event carries a SHA-1 digest of the anonymous id, 40 hex digits long, in place of the
    // id.
    followUp.SetEventAttribute("deviceId",
                               ToHex(Sha1(std::span(reinterpret_cast<const uint8_t*>(client.AnonymousId().data()),
                                                    client.AnonymousId().size()))));
    std::string os = OperatingSystemFamily();
    std::string upper = os;
    // The cast matters because `toupper` is undefined for a negative char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    followUp.SetEventAttribute("deviceOS", upper);
    followUp.SetEventAttribute("deviceType", std::string("Desktop"));
    followUp.SetEventAttribute("operatingSystem", os);
    followUp.SetEventAttribute("languageCode", merged.GetString("languageCode").value_or(""));
    followUp.SetEventAttribute("countryCode", merged.GetString("countryCode").value_or(""));
    followUp.SetEventAttribute("newPlayer", merged.GetBoolean("newUser").value_or(false));
    followUp.SetScriptData(authScriptData ? authScriptData : std::make_shared<BCGSData>());
    // The controller accepts this only while the bridge is available and authenticated, and sends
    // it when its turn comes. Both the general listener and `onAuth` wait for its answer, in that
    // order.
    controller->SendRequestToQueue(std::move(followUp), [this, onAuth](const LogEventResponse& response) {
        Log::Info("Post_Auth: ResponseJSON: {}", response.BaseData().JSON());
        auto data = response.BaseData().GetObject("data");
        auto inner = data ? data->GetObject("response") : nullptr;
        // The user is read from "response" inside "data". If either level is missing, an empty
        // object stands in, and the listeners are still called.
        AuthenticationResponse user(inner ? BCGSObject(*inner->BaseData()) : BCGSObject());
        if (BrainCloudAuthenticated) BrainCloudAuthenticated(user.UserId().value_or(""));
        if (onAuth) onAuth(user);
    });
}

void BCGSInstance::SendScriptRequest(BCGSRequest& request, BCGSCallback onResponse) {
    auto scriptData = request.GetObject("scriptData");
    Log::Debug("BCGSRequest basedata: {}", scriptData ? scriptData->JSON() : "null");
    // A request without script data is sent with an empty object under that key.
    request.AddJSONStringAsObject("scriptData", scriptData ? scriptData->JSON() : "{}");
    Log::Debug("BCGSInstance: SendScriptRequest: OUT >>>>>> {}", request.JSON());
    std::string name;
    // A log event runs the script named by its event key, so the sign-in's follow-up runs
    // "ootb/post_auth". Any other request runs the script named after its own type.
    if (request.Type() == "LogEventRequest") {
        Log::Debug("BCGSInstance: Processing LogEvent Request...");
        name = request.GetString("eventKey").value_or("");
    } else {
        Log::Debug("BCGSInstance: Processing OOTB Request...");
        name = request.Type();
    }
    client.RunScript(
        name, request.JSON(),
        [onResponse](const std::string& answer) {
            if (onResponse) onResponse(BCGSObject::FromJson(answer));
        },
        [](int status, int code, const std::string& error) {
            Log::Warning("BCGSInstance: SendScriptRequest Failed: code:{}, status:{}, error:{}", code, status, error);
        });
}

}  // namespace brambleton
