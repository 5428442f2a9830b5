#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/online/backend/requests/bcgs_data.h"

namespace brambleton {

class BCGSInstance;

/// A data object that is built key by key. A key may be added once: adding it again throws and keeps the first value,
/// except through `AddJSONStringAsObject`, which replaces.
class BCGSRequestData : public BCGSData {
public:
    BCGSRequestData() = default;
    explicit BCGSRequestData(const BCGSMap& map) : BCGSData(map) {}
    /// Nested values are copied too.
    static BCGSRequestData Copy(const BCGSData& data);

    BCGSRequestData& Add(const std::string& name, BCGSValue value);
    BCGSRequestData& AddString(const std::string& name, const std::string& text) { return Add(name, text); }
    BCGSRequestData& AddNumber(const std::string& name, int64_t value) { return Add(name, value); }
    BCGSRequestData& AddNumber(const std::string& name, int32_t value) { return Add(name, value); }
    BCGSRequestData& AddNumber(const std::string& name, double value) { return Add(name, value); }
    BCGSRequestData& AddNumber(const std::string& name, float value) { return Add(name, value); }
    BCGSRequestData& AddStringList(const std::string& name, std::vector<std::string> list);
    BCGSRequestData& AddObject(const std::string& name, std::shared_ptr<BCGSData> object) { return Add(name, object); }
    /// Stored as universal time to the minute, as "2024-03-05T14:07Z".
    BCGSRequestData& AddDate(const std::string& name, BCGSTime time) { return Add(name, FormatBCGSTime(time)); }
    BCGSRequestData& AddJSONStringAsObject(const std::string& name, const std::string& json);
};

/// A request or an answer; its type is the text under "scriptName".
class BCGSObject : public BCGSRequestData {
public:
    BCGSObject() = default;
    explicit BCGSObject(const BCGSMap& map) : BCGSRequestData(map) {}
    static BCGSObject FromJson(const std::string& json);

    std::string Type() const { return GetString("scriptName").value_or(""); }
    bool HasErrors() const { return ContainsKey("error"); }
};

using BCGSCallback = std::function<void(const BCGSObject&)>;

/// One request of the request layer, with an id of its own that is not part of its map.
class BCGSRequest : public BCGSObject {
public:
    /// Takes the request to send and the handler of its answer.
    using Sender = std::function<void(BCGSRequest&, BCGSCallback)>;

    explicit BCGSRequest(const std::string& type, BCGSInstance* bridge = nullptr);

    const std::string& RequestId() const { return requestId; }
    /// A copy over a new map whose nested values are shared, with an id of its own.
    BCGSRequest DeepCopy() const;

    /// Sends a copy through the sender; the callback hears the answer as the sender gives it.
    void SendVia(const Sender& sender, BCGSCallback callback);
    /// Sends a copy through the request bridge, which answers only when the script ran.
    void Send(BCGSCallback callback);
    void Complete(const BCGSObject& answer);
    void SetCallbacks(BCGSCallback success, BCGSCallback failure);

private:
    std::string requestId;
    BCGSInstance* bridge = nullptr;
    BCGSCallback callback;
    BCGSCallback errorCallback;
    std::shared_ptr<BCGSObject> response;
    int maxResponseTimeInMillis = 0;
};

/// An answer read through its request's kind.
class BCGSTypedResponse {
public:
    explicit BCGSTypedResponse(BCGSObject answer) : response(std::move(answer)) {}

    const BCGSObject& BaseData() const { return response; }
    std::shared_ptr<BCGSData> ScriptData() const { return response.GetObject("scriptData"); }
    bool HasErrors() const { return response.HasErrors(); }
    std::shared_ptr<BCGSData> Errors() const { return response.GetObject("error"); }
    std::string RequestId() const { return response.GetString("requestId").value_or(""); }

protected:
    BCGSObject response;
};

struct LogEventResponse : BCGSTypedResponse {
    using BCGSTypedResponse::BCGSTypedResponse;
};

struct AuthenticationResponse : BCGSTypedResponse {
    using BCGSTypedResponse::BCGSTypedResponse;
    std::optional<std::string> UserId() const { return response.GetString("userId"); }
    std::optional<std::string> DisplayName() const { return response.GetString("displayName"); }
};

struct GetUploadUrlResponse : BCGSTypedResponse {
    using BCGSTypedResponse::BCGSTypedResponse;
};

/// A request of one kind, whose answer reaches its callback as that kind's response.
template <class Response>
class BCGSTypedRequest {
public:
    explicit BCGSTypedRequest(const std::string& type, BCGSInstance* bridge = nullptr) : request(type, bridge) {}

    BCGSMap& JSONData() { return *request.BaseData(); }
    BCGSRequest& Request() { return request; }
    std::string ToString() const { return request.JSON(); }

    void SendVia(const BCGSRequest::Sender& sender, std::function<void(const Response&)> done) {
        request.SendVia(sender, [done](const BCGSObject& answer) {
            if (done) done(Response(answer));
        });
    }
    void Send(std::function<void(const Response&)> done) {
        request.Send([done](const BCGSObject& answer) {
            if (done) done(Response(answer));
        });
    }

protected:
    BCGSRequest request;
};

/// A cloud event: its key, its attributes and its script data. Whole numbers and flags travel as JSON numbers,
/// flags as 1 or 0.
class LogEventRequest : public BCGSTypedRequest<LogEventResponse> {
public:
    explicit LogEventRequest(BCGSInstance* bridge = nullptr) : BCGSTypedRequest("LogEventRequest", bridge) {}

    LogEventRequest& SetEventKey(const std::string& key);
    LogEventRequest& SetEventAttribute(const std::string& key, const std::string& value);
    LogEventRequest& SetEventAttribute(const std::string& key, int32_t value);
    LogEventRequest& SetEventAttribute(const std::string& key, int64_t value);
    LogEventRequest& SetEventAttribute(const std::string& key, bool value);
    LogEventRequest& SetEventAttribute(const std::string& key, std::vector<std::string> value);
    LogEventRequest& SetEventAttribute(const std::string& key, std::shared_ptr<BCGSData> value);
    LogEventRequest& SetScriptData(std::shared_ptr<BCGSData> data);
};

class DeviceAuthenticationRequest : public BCGSTypedRequest<AuthenticationResponse> {
public:
    explicit DeviceAuthenticationRequest(BCGSInstance* bridge = nullptr)
        : BCGSTypedRequest("DeviceAuthenticationRequest", bridge) {}
};

class GetUploadUrlRequest : public BCGSTypedRequest<GetUploadUrlResponse> {
public:
    explicit GetUploadUrlRequest(BCGSInstance* bridge = nullptr) : BCGSTypedRequest("GetUploadUrlRequest", bridge) {}
    GetUploadUrlRequest& SetUploadData(std::shared_ptr<BCGSData> data);
};

}  // namespace brambleton
