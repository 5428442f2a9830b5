// A large picture of the level, sent to the image host so that a share can link to it. Whatever goes wrong, the
// caller hears once, with no link; nothing is shown to the player.

#include <nlohmann/json.hpp>

#include <exception>

#include "engine/render/images/picture.h"
#include "engine/system/files/preferences.h"
#include "engine/system/log.h"
#include "game/core/state/game_state.h"
#include "game/levelshare/sharing/tablet_save_and_share_screen.h"
#include "game/online/http/http_client.h"
#include "game/saves/snapshots/quick_saver.h"

namespace brambleton {

namespace {

constexpr float PixelsPerUnit = 50;
constexpr int MaxPictureSide = 2048;
constexpr int JpegQuality = 95;
constexpr const char* ImagePath = "/3/image";

// Where the host is and how it links its pictures. The client id names this game to the host.
std::string HostAddress() {
    // Read from the preferences on each call, so a changed value counts from the next upload on.
    return Preferences::GetText("imageHostAddress", "https://api.imgur.com");
}
std::string PageLinkPrefix() {
    return Preferences::GetText("imageHostPageLink", "https://imgur.com/");
}
std::string ImageLinkPrefix() {
    return Preferences::GetText("imageHostImageLink", "https://i.imgur.com/");
}
std::string ClientId() {
    return Preferences::GetText("imageHostClientId", "");
}

/// The link in the host's answer, or none.
std::optional<std::string> LinkFromAnswer(const std::string& answer, bool linkImageDirectly) {
    // With exceptions turned off, malformed text gives a discarded value. That is not an object,
    // so the next test covers it too.
    const nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto success = json.find("success");
    if (success == json.end()) return std::nullopt;
    // The type is tested before the value is taken, since get throws on a mismatch and the calling
    // routine catches nothing.
    if (!success->is_boolean() || !success->get<bool>()) {
        Log::Info("Uploading the screenshot to Imgur failed.");
        return std::nullopt;
    }
    const auto data = json.find("data");
    if (data == json.end() || !data->is_object()) {
        Log::Info("Error grabbing Data");
        return std::nullopt;
    }
    const auto id = data->find("id");
    if (id == data->end() || !id->is_string() || id->get<std::string>().empty()) {
        Log::Info("Error grabbing ID");
        return std::nullopt;
    }
    const std::string name = id->get<std::string>();
    // For the id "abc12", the direct form is the image prefix followed by "abc12.jpg", and the
    // other is the page prefix followed by "abc12".
    return linkImageDirectly ? ImageLinkPrefix() + name + ".jpg" : PageLinkPrefix() + name;
}

}  // namespace

// Takes and encodes the picture before it returns; only the upload is spread over later frames.
// The callback may therefore run before this method returns, when there is no picture to send.
void TabletSaveAndShareScreen::UploadBigScreenshotToImgur(const std::string& snapshotName,
                                                          const std::string& formattedCode, bool linkImageDirectly,
                                                          ImageLinkCallback onImgurURL,
                                                          bool ChallengeScoreboardScreenShot) {
    Bytes bytes;
    try {
        // Without a round there is no saver and nothing to capture, so bytes stays empty.
        if (CurrentSaver()) {
            const Picture picture = ChallengeScoreboardScreenShot
                                        ? QuickSaver::GetMergeLevelAndScoreboard()
                                        : QuickSaver::GetCurrentSceneScreenshotHighRes(PixelsPerUnit, false, false,
                                                                                       MaxPictureSide, MaxPictureSide);
            bytes = picture.EncodeJpeg(JpegQuality);
        }
    } catch (const std::exception& error) {
        Log::Error("Failed to generate screenshot: {}", error.what());
    }
    // A missing saver, an exception and an empty encoding all end here, which keeps the failure
    // answer in one place.
    if (bytes.empty()) {
        if (onImgurURL) onImgurURL(std::nullopt);
        return;
    }
    // Started on the game state and not on this screen, with everything the upload needs handed
    // over by value.
    GameState::GetInstance().StartRoutine(
        DoImgurUpload(std::move(bytes), snapshotName, formattedCode, linkImageDirectly, std::move(onImgurURL)));
}

// The parameters are values because a coroutine keeps its own copies of them across each co_await,
// whereas references could outlive what they refer to.
Routine TabletSaveAndShareScreen::DoImgurUpload(Bytes bytes, std::string snapshotName, std::string formattedCode,
                                                bool linkImageDirectly, ImageLinkCallback onImgurURL) {
    HttpClient::Headers fields;
    if (!snapshotName.empty()) fields.emplace_back("title", snapshotName);
    if (!formattedCode.empty()) fields.emplace_back("description", formattedCode);
    // The shared pointer keeps the request alive while the loop below looks at it once a frame.
    const std::shared_ptr<HttpRequest> request =
        HttpClient::Instance().PostFile(HostAddress() + ImagePath, "image", "level.jpg", "image/jpeg", bytes,
                                        {{"Authorization", "Client-ID " + ClientId()}}, fields);
    while (!request->IsDone()) co_await NextFrame();

    // Stays empty after a transport error as well as after an answer without a usable id, so the
    // callback sees one kind of failure.
    std::optional<std::string> link;
    if (request->Error().empty())
        link = LinkFromAnswer(request->Text(), linkImageDirectly);
    else
        Log::Info("Uploading the screenshot to Imgur failed: {}", request->Error());
    if (onImgurURL) onImgurURL(std::move(link));
}

}  // namespace brambleton
