#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/system/containers.h"
#include "game/online/http/http_request.h"

namespace brambleton {

/// The game's HTTP client: many transfers at once on the main thread, none of which ever blocks a frame. `Step`
/// moves them on, once a frame; a request is done after that `Step` which finished it. Only http and https links
/// are fetched, redirects included; TLS checks certificates against the system's roots or the trust root that
/// the setting "httpTrustRoot" names. Every transfer ends at `maxBytes` of answer, and after `timeoutSeconds` unless
/// its caller gives it a time of its own (0 for none: it then lasts as long as the server keeps it).
class HttpClient {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static constexpr double timeoutSeconds = 10;
    static constexpr size_t defaultMaxBytes = 32 * 1024 * 1024;

    static HttpClient& Instance();
    ~HttpClient();

    std::shared_ptr<HttpRequest> Get(const std::string& url, const Headers& headers = {},
                                     size_t maxBytes = defaultMaxBytes, double timeout = timeoutSeconds);
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                      const Headers& headers = {}, size_t maxBytes = defaultMaxBytes,
                                      double timeout = timeoutSeconds);
    /// A multipart form with one file section, followed by a text section for each of `textFields`.
    std::shared_ptr<HttpRequest> PostFile(const std::string& url, const std::string& field, const std::string& fileName,
                                          const std::string& contentType, const Bytes& bytes,
                                          const Headers& headers = {}, const Headers& textFields = {});

    void Step();
    /// Transfers still running.
    int Running() const { return Count(running); }

private:
    friend class HttpRequest;

    HttpClient();
    std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request, const Headers& headers, size_t maxBytes,
                                       double timeout = timeoutSeconds);
    void Finish(HttpRequest& request, int result);
    void Release(HttpRequest& request);
    static size_t WriteBody(char* data, size_t size, size_t count, void* user);
    static size_t WriteHeader(char* data, size_t size, size_t count, void* user);

    void* multi = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> running;
};

}  // namespace brambleton
