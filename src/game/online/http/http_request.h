#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/containers.h"

namespace brambleton {

/// One transfer of the HTTP client. It is done when an answer has come in whole or the transfer failed; an error
/// status is a completed request, not a failure, and `Error()` stays empty for it. `Status()` is 0 when no answer came.
class HttpRequest {
public:
    bool IsDone() const { return done; }
    int Status() const { return status; }
    /// Empty unless the transfer failed: no connection, a time-out, a refused link, an answer over the size cap.
    const std::string& Error() const { return error; }
    const Bytes& Body() const { return body; }
    std::string Text() const { return std::string(body.begin(), body.end()); }
    /// What a post sent.
    const std::string& SentBody() const { return sentBody; }
    /// The last header of that name, whatever its case.
    std::optional<std::string> Header(const std::string& name) const;
    /// Ends the transfer at once with the error "cancelled"; nothing of it is kept.
    void Cancel();

private:
    friend class HttpClient;

    void* handle = nullptr;
    void* headerList = nullptr;
    void* form = nullptr;
    std::string url;
    std::string sentBody;
    bool done = false;
    int status = 0;
    std::string error;
    Bytes body;
    size_t maxBytes = 0;
    bool overCap = false;
    std::vector<std::pair<std::string, std::string>> headers;
    char errorBuffer[256] = {};
};

}  // namespace brambleton
