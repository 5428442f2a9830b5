/*
 * Answers picture uploads over local HTTP and remembers each one accepted. A post meets the fixed
 * answer first, if one is set, then the checks of client id and picture, and only then is it
 * stored and given an id. The server handles requests on its own threads while the test reads the
 * results, so the list and the fixed answer are touched only under the lock.
 */
#include "support/online/image_host.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/system/files/preferences.h"

namespace brambleton {

namespace {

// The status is given in the body as well as in the response's own status line, so `answer` must
// get the same number.
nlohmann::json Refusal(int status, const std::string& error) {
    return {{"data", {{"error", error}, {"request", "/3/image"}, {"method", "POST"}}},
            {"success", false},
            {"status", status}};
}

}  // namespace

ImageHostStandIn::ImageHostStandIn() {
    http.server.Post("/3/image", [this](const httplib::Request& request, httplib::Response& response) {
        const auto answer = [&](int status, const nlohmann::json& body) {
            response.status = status;
            response.set_content(body.dump(), "application/json");
        };
        {
            // The lock covers only this look at the fixed answer. It is taken again below to store
            // the upload, so it must be released first: the mutex isn't recursive.
            const std::lock_guard guard(lock);
            if (fixedAnswer) {
                response.status = fixedAnswer->first;
                response.set_content(fixedAnswer->second, "application/json");
                return;
            }
        }
        // The client id is checked before the form, so a post with a wrong id and no picture gets
        // 403, not 400.
        if (request.get_header_value("Authorization") != std::string("Client-ID ") + ClientId)
            return answer(403, Refusal(403, "Invalid client_id"));
        if (!request.has_file("image")) return answer(400, Refusal(400, "No image data was sent to the upload api"));
        const httplib::MultipartFormData image = request.get_file_value("image");
        if (image.content.empty()) return answer(400, Refusal(400, "The image is empty"));

        Upload upload;
        upload.title = request.has_file("title") ? request.get_file_value("title").content : "";
        upload.description = request.has_file("description") ? request.get_file_value("description").content : "";
        upload.contentType = image.content_type;
        upload.bytes = image.content.size();
        {
            const std::lock_guard guard(lock);
            // The id comes from the count, so counting and adding must share one lock, or two
            // posts at once could get the same id. The first upload becomes "Pic0001".
            upload.id = fmt::format("Pic{:04d}", uploads.size() + 1);
            uploads.push_back(upload);
        }
        answer(200, {{"data",
                      {{"id", upload.id},
                       {"title", upload.title},
                       {"description", upload.description},
                       {"type", "image/jpeg"},
                       {"size", upload.bytes},
                       {"link", ImageLinkPrefix() + upload.id + ".jpg"}}},
                     {"success", true},
                     {"status", 200}});
    });
}

void ImageHostStandIn::Use() const {
    Preferences::SetText("imageHostAddress", http.Origin());
    Preferences::SetText("imageHostPageLink", PageLinkPrefix());
    Preferences::SetText("imageHostImageLink", ImageLinkPrefix());
    Preferences::SetText("imageHostClientId", ClientId);
}

void ImageHostStandIn::AnswerWith(int status, std::string body) {
    const std::lock_guard guard(lock);
    // A later call replaces the earlier answer. Nothing here clears it, and posts answered this
    // way are not added to the uploads.
    fixedAnswer.emplace(status, std::move(body));
}

std::vector<ImageHostStandIn::Upload> ImageHostStandIn::Uploads() const {
    const std::lock_guard guard(lock);
    // The copy is made before the guard lets go, so the caller can read it while further posts
    // arrive.
    return uploads;
}

}  // namespace brambleton
