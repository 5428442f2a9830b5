/*
 * Answers two routes: one with JSON that holds the picture's address and the link, one with the
 * picture itself. Both take the file name from the same setting, so the address given out is the
 * one that the second route accepts. Neither asks for a session.
 */
#include "server/backend/announcement.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <cctype>
#include <fstream>

#include "server/backend/clip_text.h"

namespace brambleton::server {

namespace {

std::string ContentTypeOf(const std::filesystem::path& picture) {
    std::string extension = picture.extension().string();
    // tolower is undefined for negative values other than EOF, hence the cast. ".PNG" is then
    // found as ".png".
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

/// Letters, digits and "-._~" stand as they are.
std::string PercentEncoded(const std::string& text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that isalnum gets a valid value and the shift gives 0 to 15. A space becomes
    // "%20".
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += Hex[c >> 4];
            encoded += Hex[c & 15];
        }
    }
    return encoded;
}

// Writes the whole answer itself, in the shape of the backend's errors, because these routes do
// not run inside the backend's guard that turns a Refusal into one.
void NotFound(const httplib::Request& request, httplib::Response& response) {
    constexpr std::string_view message = "There is no such picture";
    spdlog::warn("Refused {} {}: 404 {}", request.method, Printable(request.path), message);
    const nlohmann::json body = {{"status", 404}, {"reason_code", 40400}, {"status_message", message}};
    response.status = 404;
    response.set_content(body.dump(), "application/json");
}

}  // namespace

void InstallAnnouncement(httplib::Server& http, const ServerSettings& settings) {
    // Picture and name are copied once, so a later change of that setting has no effect here. The
    // settings are held by reference for the link and must outlive the server.
    const std::filesystem::path picture = settings.announcementPicture;
    const std::string fileName = picture.filename().string();
    http.Get("/v1/announcement", [=, &settings](const httplib::Request&, httplib::Response& response) {
        const std::string imageUrl =
            picture.empty() ? "" : settings.LinkBase() + "/announcement/" + PercentEncoded(fileName);
        const nlohmann::json body = {{"imageUrl", imageUrl}, {"linkUrl", settings.announcementLink}};
        response.set_content(body.dump(), "application/json");
    });
    http.Get("/announcement/([^/]+)", [=](const httplib::Request& request, httplib::Response& response) {
        // Only the one file that the operator named, never a path that the request makes up.
        if (picture.empty() || request.matches[1] != fileName) return NotFound(request, response);
        // Opened anew for each request, so new content under the same name is served without a
        // restart.
        std::ifstream in(picture, std::ios::binary);
        if (!in) return NotFound(request, response);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        response.set_content(std::move(bytes), ContentTypeOf(picture));
    });
}

}  // namespace brambleton::server
