/*
 * Builds back-end requests key by key, sends copies of them and passes the answers to callbacks.
 * The typed requests put their fields into the map of an inner BCGSRequest through Add, which
 * refuses a key that is already there. Sending stores the callback, copies the request under a new
 * id and hands that copy to a sender or to the shared BCGSInstance. An answer comes back through a
 * lambda that logs errors before calling the callback, or through Complete, which chooses between
 * the success and failure callbacks.
 */
#include "game/online/backend/requests/bcgs_request.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/system/log.h"
#include "game/online/backend/requests/bcgs_instance.h"
#include "game/online/backend/requests/bcgs_json.h"

namespace brambleton {
namespace {

/// Local time as 100-nanosecond ticks since the start of the year 1.
int64_t LocalTicks() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    constexpr int64_t ticksPerSecond = 10'000'000;
    constexpr int64_t unixEpochTicks = 621'355'968'000'000'000;
    int64_t sinceEpoch =
        duration_cast<duration<int64_t, std::ratio<1, ticksPerSecond>>>(now.time_since_epoch()).count();
    // The local offset is in seconds east of universal time, so one hour adds 3600 * 10,000,000
    // ticks.
    return unixEpochTicks + sinceEpoch + static_cast<int64_t>(local.tm_gmtoff) * ticksPerSecond;
}

// Ends each request id, so two requests made within the same tick still differ.
int requestCounter = 0;

}  // namespace

BCGSRequestData BCGSRequestData::Copy(const BCGSData& data) {
    BCGSRequestData copy;
    // Going through text rebuilds nested values instead of sharing them, but each comes back as
    // the kind its JSON reads as: a time returns as a string.
    BCGSData decoded = BCGSData::FromJson(data.JSON());
    if (decoded.BaseData()) copy.SetBaseData(decoded.BaseData());
    return copy;
}

BCGSRequestData& BCGSRequestData::Add(const std::string& name, BCGSValue value) {
    // Set would replace the value silently, so a repeated name is caught before anything changes.
    if (baseData->Contains(name)) throw std::invalid_argument(fmt::format("The request already holds \"{}\"", name));
    baseData->Set(name, std::move(value));
    return *this;
}

BCGSRequestData& BCGSRequestData::AddStringList(const std::string& name, std::vector<std::string> list) {
    return Add(name, std::make_shared<std::vector<std::string>>(std::move(list)));
}

BCGSRequestData& BCGSRequestData::AddJSONStringAsObject(const std::string& name, const std::string& json) {
    // Set alone would keep the old entry's place; removing it first moves the name to the end.
    // Text that cannot be read stores none under the name.
    baseData->Remove(name);
    baseData->Set(name, BCGSJson::From(json));
    return *this;
}

BCGSObject BCGSObject::FromJson(const std::string& json) {
    BCGSObject object;
    BCGSData decoded = BCGSData::FromJson(json);
    if (decoded.BaseData()) object.SetBaseData(decoded.BaseData());
    return object;
}

BCGSRequest::BCGSRequest(const std::string& type, BCGSInstance* bridge) : bridge(bridge) {
    AddString("scriptName", type);
    requestId = fmt::format("{}_{}", LocalTicks(), requestCounter++);
}

// Adding keys to either request leaves the other alone, but a change inside a nested object shows
// in both. Callbacks are copied along.
BCGSRequest BCGSRequest::DeepCopy() const {
    BCGSRequest copy(*this);
    copy.SetBaseData(std::make_shared<BCGSMap>(*baseData));
    copy.requestId = fmt::format("{}_{}", LocalTicks(), requestCounter++);
    copy.bridge = nullptr;
    return copy;
}

void BCGSRequest::SendVia(const Sender& sender, BCGSCallback done) {
    // Stored before copying, so the copy carries the callback too.
    callback = done;
    BCGSRequest copy = DeepCopy();
    // Without a sender nothing goes out and the callback is not called.
    if (!sender) return;
    // The copy lives only until this method returns, so a sender that works later must keep its
    // own. The lambda holds the callback by value and does not need this request to survive.
    sender(copy, [done](const BCGSObject& answer) {
        if (answer.HasErrors()) Log::Warning("Back end - Error <<<<<<< response: {}", answer.JSON());
        if (done) done(answer);
    });
}

void BCGSRequest::Send(BCGSCallback done) {
    callback = done;
    BCGSRequest copy = DeepCopy();
    BCGSInstance::Instance().SendScriptRequest(copy, [done](const BCGSObject& answer) {
        if (answer.HasErrors()) Log::Warning("Back end - Error <<<<<<< response: {}", answer.JSON());
        if (done) done(answer);
    });
}

void BCGSRequest::Complete(const BCGSObject& answer) {
    response = std::make_shared<BCGSObject>(answer);
    // With no failure callback set, an answer with errors goes to the success callback.
    if (errorCallback && answer.HasErrors()) return errorCallback(answer);
    if (callback) callback(answer);
}

void BCGSRequest::SetCallbacks(BCGSCallback success, BCGSCallback failure) {
    callback = std::move(success);
    errorCallback = std::move(failure);
}

LogEventRequest& LogEventRequest::SetEventKey(const std::string& key) {
    request.AddString("eventKey", key);
    return *this;
}

LogEventRequest& LogEventRequest::SetEventAttribute(const std::string& key, const std::string& value) {
    // Attributes sit in the same map as "scriptName" and "eventKey", so using one of those names
    // once it is set throws.
    request.AddString(key, value);
    return *this;
}

LogEventRequest& LogEventRequest::SetEventAttribute(const std::string& key, int32_t value) {
    // Widened so that both integer overloads store the same kind of value.
    request.AddNumber(key, int64_t{value});
    return *this;
}

LogEventRequest& LogEventRequest::SetEventAttribute(const std::string& key, int64_t value) {
    request.AddNumber(key, value);
    return *this;
}

// Our back end reads flags as 1 or 0, as every query sends them.
LogEventRequest& LogEventRequest::SetEventAttribute(const std::string& key, bool value) {
    // Pass text as std::string: a bare string literal converts to bool ahead of std::string and
    // would arrive here as 1.
    request.AddNumber(key, int64_t{value ? 1 : 0});
    return *this;
}

LogEventRequest& LogEventRequest::SetEventAttribute(const std::string& key, std::vector<std::string> value) {
    request.AddStringList(key, std::move(value));
    return *this;
}

LogEventRequest& LogEventRequest::SetEventAttribute(const std::string& key, std::shared_ptr<BCGSData> value) {
    // The object is shared, so changes made to it before the request is written still show.
    request.AddObject(key, std::move(value));
    return *this;
}

LogEventRequest& LogEventRequest::SetScriptData(std::shared_ptr<BCGSData> data) {
    request.AddObject("scriptData", std::move(data));
    return *this;
}

GetUploadUrlRequest& GetUploadUrlRequest::SetUploadData(std::shared_ptr<BCGSData> data) {
    request.AddObject("uploadData", std::move(data));
    return *this;
}

}  // namespace brambleton
