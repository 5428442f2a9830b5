#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/online/backend/answers/gs_data.h"

namespace brambleton {

/// An answer of the back end as a query's response handler reads it, whichever back end gave it. It failed when it
/// carries "error" entries.
class GSEventResponse {
public:
    GSEventResponse() = default;
    explicit GSEventResponse(GSData whole) : whole(std::move(whole)) {}

    bool HasErrors() const;
    /// None without errors. An "error" that is no object is wrapped as {"error": ...}.
    std::shared_ptr<GSData> Errors() const;
    /// The whole answer.
    std::string JSONString() const { return whole.JSON(); }
    const GSData& BaseData() const { return whole; }
    /// None when the answer has no "scriptData" object.
    std::shared_ptr<GSData> ScriptData() const { return whole.GetGSData("scriptData"); }

private:
    GSData whole;
};

/// The answer to a request for an upload link, which also carries the link.
class GSUploadUrlResponse : public GSEventResponse {
public:
    GSUploadUrlResponse() = default;
    GSUploadUrlResponse(GSData whole, std::optional<std::string> url)
        : GSEventResponse(std::move(whole)), url(std::move(url)) {}
    /// Read from "url" of the answer unless given.
    explicit GSUploadUrlResponse(GSData whole);

    const std::optional<std::string>& Url() const { return url; }

private:
    std::optional<std::string> url;
};

}  // namespace brambleton
