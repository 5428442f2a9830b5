#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/objects/component.h"
#include "engine/scene/objects/ref.h"
#include "game/online/backend/client/backend_client.h"
#include "game/online/backend/requests/bcgs_request.h"

namespace brambleton {

class BCGSController;

/// The request layer's own way to the back end: a client of its own, its own device sign-in, and script runs of
/// its requests. It lasts for the run, on an object of its own that the first `Instance` makes.
class BCGSInstance : public Component {
public:
    static BCGSInstance& Instance();

    bool Available() const;
    bool Authenticated() const;
    bool IsWorking() const { return isWorking; }
    void Stop();

    /// Hears whether the client can be used; none unless a caller sets it.
    std::function<void(bool)> BrainCloudAvailable;
    /// Hears the user id once the sign-in's follow-up event has answered; none unless set.
    std::function<void(const std::string&)> BrainCloudAuthenticated;

    /// Signs in as this device, making a profile when it is new.
    void DeviceAuthenticationRequest(std::shared_ptr<BCGSData> scriptData,
                                     std::function<void(const AuthenticationResponse&)> onAuth);
    void AuthenticationRequest(const std::string& userName, const std::string& password,
                               std::function<void(const AuthenticationResponse&)> onAuth);
    /// Runs the request as a cloud script; `onResponse` hears only an answer that succeeded.
    void SendScriptRequest(BCGSRequest& request, BCGSCallback onResponse);

    /// Milliseconds; each setting falls back to its default below its least value.
    int RequestTimeout() const { return requestTimeout; }
    void SetRequestTimeout(int milliseconds);
    int RetryMax() const { return retryMax; }
    void SetRetryMax(int milliseconds);

    BackendClient& Client() { return client; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void AuthenticationSuccess(const std::string& answer, std::function<void(const AuthenticationResponse&)> onAuth);
    void AuthenticationFailed(int status, int code, const std::string& error);
    void Announce(bool available);

    static inline Ref<BCGSInstance> instance;

    BackendClient client;
    Ref<BCGSController> controller;
    std::shared_ptr<BCGSData> authScriptData;
    bool isWorking = false;
    bool ready = false;
    int requestTimeout = 0;
    int retryMax = 0;
};

}  // namespace brambleton
