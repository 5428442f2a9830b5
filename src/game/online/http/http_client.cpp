/*
 * Runs HTTP transfers side by side on one libcurl multi handle. `Get`, `Post` and `PostFile` each
 * prepare an easy handle and pass it to `Start`, which sets the common options and adds it to the
 * multi handle. `Step` then moves the transfers on, while `WriteBody` and `WriteHeader` fill the
 * request, and hands completed ones to `Finish`. The `running` list shares ownership of each
 * active request, because libcurl holds plain pointers into it; a caller may therefore drop its
 * own pointer early. `Release` gives back the libcurl objects however a transfer ends.
 */
#include "game/online/http/http_client.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"

namespace brambleton {
namespace {

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}
CURL* Easy(void* handle) {
    return static_cast<CURL*>(handle);
}

}  // namespace

std::optional<std::string> HttpRequest::Header(const std::string& name) const {
    for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
        if (EqualsIgnoringCase(it->first, name)) return it->second;
    }
    return std::nullopt;
}

// A finished request keeps its result. Otherwise the handle is released first, so libcurl can no
// longer write into the body that is cleared below.
void HttpRequest::Cancel() {
    if (done) return;
    HttpClient& client = HttpClient::Instance();
    client.Release(*this);
    done = true;
    error = "cancelled";
    body.clear();
    // This may drop the last owner and destroy the request, so it comes last and no member is
    // touched afterwards.
    std::erase_if(client.running, [this](const auto& held) { return held.get() == this; });
}

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Easy handles have to leave the multi handle before that is cleaned up.
    for (auto& request : running) Release(*request);
    running.clear();
    curl_multi_cleanup(Multi(multi));
}

size_t HttpClient::WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<HttpRequest*>(user);
    size_t length = size * count;
    // With a cap of 10 and 8 bytes held, 2 more fit and 3 end the transfer. libcurl reports the
    // refusal as a general write error; `overCap` lets `Finish` name the real cause.
    if (request.body.size() + length > request.maxBytes) {
        request.overCap = true;
        return 0;  // ends the transfer
    }
    request.body.insert(request.body.end(), data, data + length);
    return length;
}

size_t HttpClient::WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<HttpRequest*>(user);
    std::string_view line(data, size * count);
    // A redirect's headers come before those of the answer that follows it: keep only the last answer's.
    if (line.starts_with("HTTP/")) request.headers.clear();
    // Split at the first colon, so a value such as a link keeps its own. The status line and the
    // blank line that ends the headers also arrive here, and a line without a colon is not stored.
    size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        request.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                     std::string(Trim(line.substr(colon + 1))));
    }
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const Headers& headers, size_t maxBytes,
                                             double timeout) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->handle = curl_easy_init();
    return Start(std::move(request), headers, maxBytes, timeout);
}

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string& url, std::string body, const std::string& contentType,
                                              const Headers& headers, size_t maxBytes, double timeout) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->handle = curl_easy_init();
    // libcurl does not copy the data given as `CURLOPT_POSTFIELDS`, so the body moves into the
    // request first and must stay unchanged until the transfer ends.
    request->sentBody = std::move(body);
    curl_easy_setopt(Easy(request->handle), CURLOPT_POST, 1L);
    // With the size given, the body may contain zero bytes; libcurl would otherwise measure it as
    // a C string.
    curl_easy_setopt(Easy(request->handle), CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request->sentBody.size()));
    curl_easy_setopt(Easy(request->handle), CURLOPT_POSTFIELDS, request->sentBody.data());
    Headers all = headers;
    all.emplace_back("Content-Type", contentType);
    return Start(std::move(request), all, maxBytes, timeout);
}

std::shared_ptr<HttpRequest> HttpClient::PostFile(const std::string& url, const std::string& field,
                                                  const std::string& fileName, const std::string& contentType,
                                                  const Bytes& bytes, const Headers& headers,
                                                  const Headers& textFields) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->handle = curl_easy_init();
    curl_mime* form = curl_mime_init(Easy(request->handle));
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, field.c_str());
    curl_mime_filename(part, fileName.c_str());
    curl_mime_type(part, contentType.c_str());
    // `curl_mime_data` copies the bytes, so the caller's buffer need not outlive this call.
    curl_mime_data(part, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (const auto& [name, value] : textFields) {
        curl_mimepart* text = curl_mime_addpart(form);
        curl_mime_name(text, name.c_str());
        curl_mime_data(text, value.data(), value.size());
    }
    curl_easy_setopt(Easy(request->handle), CURLOPT_MIMEPOST, form);
    // The easy handle does not own the form; it is kept here for `Release` to free.
    request->form = form;
    return Start(std::move(request), headers, defaultMaxBytes);
}

std::shared_ptr<HttpRequest> HttpClient::Start(std::shared_ptr<HttpRequest> request, const Headers& headers,
                                               size_t maxBytes, double timeout) {
    CURL* easy = Easy(request->handle);
    request->maxBytes = maxBytes;
    curl_easy_setopt(easy, CURLOPT_URL, request->url.c_str());
    // Links may come from answers: nothing but http and https, and redirects are held to the same.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Covers the whole transfer, not just connecting: 10 becomes 10000 ms. Fractions of a
    // millisecond are cut off, so 0.0005 becomes 0, which means no limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
    // Keeps libcurl from using signals for its time-outs, which does not go well with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string trustRoot = Preferences::GetText("httpTrustRoot");
    if (!trustRoot.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, trustRoot.c_str());
    // Refuses an answer whose announced length is over the cap before its body is read;
    // `WriteBody` counts the bytes of those that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpClient::WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer);
    // Lets `Step` get from a finished easy handle back to its request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    // A name without a value removes the header. libcurl could otherwise send "Expect:
    // 100-continue" with a larger post and wait for the server's consent before the body.
    list = curl_slist_append(list, "Expect:");
    // libcurl uses this list without copying it, so it must live as long as the handle.
    request->headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    if (CURLMcode added = curl_multi_add_handle(Multi(multi), easy); added != CURLM_OK) {
        // A request that could not be added comes back already done, with an error, and never
        // enters `running`; callers check it like any other.
        request->done = true;
        request->error = curl_multi_strerror(added);
        Release(*request);
        return request;
    }
    running.push_back(request);
    return request;
}

void HttpClient::Step() {
    int stillRunning = 0;
    curl_multi_perform(Multi(multi), &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* found = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &found);
        // The result is read before `Finish` runs, because removing the handle there makes
        // `message` invalid.
        if (found) Finish(*found, message->data.result);
    }
}

void HttpClient::Finish(HttpRequest& request, int result) {
    auto code = static_cast<CURLcode>(result);
    long status = 0;
    // Must be read while the handle still exists, before `Release`.
    curl_easy_getinfo(Easy(request.handle), CURLINFO_RESPONSE_CODE, &status);
    // Tested before the general case, since an answer over the cap also carries a failing code.
    if (request.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        request.error = fmt::format("The answer is larger than {} bytes", request.maxBytes);
    } else if (code != CURLE_OK) {
        request.error = request.errorBuffer[0] ? request.errorBuffer : curl_easy_strerror(code);
    }
    // A failed transfer leaves no partial body and no status, even if a 200 had arrived. A
    // complete 404 has no error here and keeps both.
    if (!request.error.empty()) {
        request.body.clear();
        status = 0;
    }
    request.status = static_cast<int>(status);
    request.done = true;
    Release(request);
    // May destroy `request` if its caller has let go of it, so nothing may use it after this line.
    std::erase_if(running, [&](const auto& held) { return held.get() == &request; });
}

// The easy handle goes first, as it still refers to the form and the header list. Each pointer is
// cleared once freed, so a second call finds nothing to do.
void HttpClient::Release(HttpRequest& request) {
    if (request.handle) {
        curl_multi_remove_handle(Multi(multi), Easy(request.handle));
        curl_easy_cleanup(Easy(request.handle));
        request.handle = nullptr;
    }
    if (request.form) curl_mime_free(static_cast<curl_mime*>(request.form));
    request.form = nullptr;
    if (request.headerList) curl_slist_free_all(static_cast<curl_slist*>(request.headerList));
    request.headerList = nullptr;
}

}  // namespace brambleton
