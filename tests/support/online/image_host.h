#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/online/relay/service_test_support.h"

namespace brambleton {

/// The image host that players' level pictures go to, as it answers, on a loopback port. Each picture posted to
/// /3/image with the right client id is kept and answered with a new id; any other post is refused as the host
/// refuses it. `Use` points the game's settings at it.
class ImageHostStandIn {
public:
    /// One picture as it arrived.
    struct Upload {
        std::string id;
        std::string title;        ///< Empty when the form had none.
        std::string description;  ///< The same.
        std::string contentType;
        size_t bytes = 0;
    };

    static constexpr const char* ClientId = "0123456789abcde";

    ImageHostStandIn();

    /// Sets the host, its two link prefixes and the client id.
    void Use() const;
    std::string PageLinkPrefix() const { return http.Origin() + "/"; }
    std::string ImageLinkPrefix() const { return http.Origin() + "/i/"; }

    std::vector<Upload> Uploads() const;

    /// From now on every post is answered with this, whatever it holds, as a host that is unwell answers.
    void AnswerWith(int status, std::string body);

private:
    TestHttpServer http;
    mutable std::mutex lock;
    std::vector<Upload> uploads;
    std::optional<std::pair<int, std::string>> fixedAnswer;
};

}  // namespace brambleton
