/*
 * Fetches the picture for the main menu's news panel, places the panel at the right edge of the
 * screen and drives its show animation. OnCreate asks the server, whose answer is kept in a static
 * and from then on takes the place of the localized addresses. After a quiet spell, OnUpdate
 * handles layout, picture and animation in that order on each frame. UpdatePicture reacts to a
 * changed address by reading the file from the folder or by starting DownloadImage. Both ways end
 * in ReplaceLoadedTexture, and the loaded image decides through CanShow whether the panel may
 * appear.
 */
#include "game/menus/elements/main_menu_announcement.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/assets/localization.h"
#include "engine/render/camera.h"
#include "engine/render/images/picture.h"
#include "engine/render/screen.h"
#include "engine/scene/frame/time.h"
#include "engine/system/files/data_folder.h"
#include "engine/system/files/files.h"
#include "engine/system/log.h"
#include "engine/system/text/strings.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/ui_image.h"
#include "game/core/players/player_manager.h"
#include "game/core/worker/worker_thread_manager.h"
#include "game/input/controller_monitor.h"
#include "game/menus/scene_scripts/layout_scalers.h"
#include "game/online/backend/client/backend_client.h"
#include "game/online/http/http_client.h"
#include "game/online/http/http_request.h"

namespace brambleton {

REGISTER_COMPONENT(MainMenuAnnouncement);

namespace {

constexpr float QuietSeconds = 3;
constexpr float NarrowAspect = 1.333f;
constexpr float AspectSpan = 0.444f;
constexpr float RightEdgeHeight = 0.9f;
constexpr float CameraDepth = 250;
// The answer is a small JSON object, so it has its own limit of 16384 bytes instead of the one for
// pictures.
constexpr size_t MaxServerAnswerBytes = 16 * 1024;
constexpr double ServerAnswerSeconds = 5;

/// What our server's operator named for the picture and the link, once it has answered.
struct ServedAnnouncement {
    std::string imageUrl;
    std::string linkUrl;
};

std::optional<ServedAnnouncement>& Served() {
    // The static outlives the component, so a panel created later starts with the last answer, and
    // a failed request leaves that answer in place.
    static std::optional<ServedAnnouncement> served;
    return served;
}

/// Nothing for a broken escape.
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Two characters must follow the percent sign. In "a%2" the sign is at 1 and 1 + 2 reaches
        // the size 3, so the text is refused. In "%31" the sign is at 0, and the digits give 3 *
        // 16 + 1 = 49, the character "1".
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        // Two steps here and one from the loop pass over the whole escape.
        i += 2;
    }
    return decoded;
}

bool MainUserJoined() {
    return PlayerManager::GetInstance().FirstUserLoggedIn && ControllerMonitor::Instance().IsMainControllerSet();
}

}  // namespace

MainMenuAnnouncement::~MainMenuAnnouncement() = default;

void MainMenuAnnouncement::Describe(Fields& fields) {
    fields.Required("updatePic", updatePic);
    fields.Required("animator", animator);
    fields.Required("titleText", titleText);
    fields.Required("descriptionText", descriptionText);
    fields.Optional("horizontalPosition", horizontalPosition);
    fields.Optional("minimumScale", minimumScale);
    fields.Optional("SafeAreaOffsetValues", SafeAreaOffsetValues);
}

// Addresses

std::string MainMenuAnnouncement::LatestImageURL() {
    // An answer counts even if it named no picture: the address is then empty, and the term is not
    // used in its place.
    if (const std::optional<ServedAnnouncement>& served = Served()) return served->imageUrl;
    return Localization::Translate(locKey_ImageURL);
}

std::string MainMenuAnnouncement::LinkURL() {
    if (const std::optional<ServedAnnouncement>& served = Served()) return served->linkUrl;
    return Localization::Translate(locKey_LinkURL);
}

std::filesystem::path MainMenuAnnouncement::MainMenuImageFolder() {
    return DataFolder::Path() / "mainmenu";
}

std::optional<std::string> MainMenuAnnouncement::GetLatestImageFilenameFromURL(const std::string& address) {
    if (address.empty()) return std::nullopt;
    const size_t scheme = address.find("://");
    if (scheme == std::string::npos || scheme == 0) return std::nullopt;
    std::string_view rest = std::string_view(address).substr(scheme + 3);
    // npos is the largest size_t, so the minimum is the first of the two marks, or npos when
    // neither is there, and substr then keeps everything.
    rest = rest.substr(0, std::min(rest.find('?'), rest.find('#')));
    const size_t pathStart = rest.find('/');
    // A slash at 0 means that the host is empty, and npos means that there is no path to take a
    // name from.
    if (pathStart == 0 || pathStart == std::string_view::npos) return std::nullopt;
    const std::string_view path = rest.substr(pathStart);
    // For the path "/news/pic%31.png" the last segment is "pic%31.png", which decodes to
    // "pic1.png". Decoding comes before the name check, so that an encoded slash is judged as the
    // character it becomes.
    const std::optional<std::string> name = PercentDecoded(path.substr(path.rfind('/') + 1));
    if (!name || !Files::IsPlainName(*name)) return std::nullopt;
    return name;
}

bool MainMenuAnnouncement::IsImageContentType(const std::optional<std::string>& contentType) {
    // Only the start is compared, in lower case, so "Image/PNG" passes, and so does a type with
    // parameters after it. A missing header fails.
    return contentType && ToLower(*contentType).starts_with("image");
}

// The panel's life

void MainMenuAnnouncement::OnCreate() {
    const std::filesystem::path folder = MainMenuImageFolder();
    if (!Files::FolderExists(folder)) {
        Log::Info("Creating main menu image folder at {}", folder.string());
        try {
            Files::CreateFolder(folder);
        } catch (const FileError& error) {
            // The panel works on without the folder: a download is decoded from memory, and only
            // the copy on disk is lost.
            Log::Warning("{}", error.what());
        }
    }
    UiCamera = FindInParents<Camera>();
    // Layout computes from these starting values each time. If it used the current scale, every
    // change of screen size would shrink the panel further.
    initialScale = GetObject().LocalScale();
    initialPosition = GetObject().Position();
    if (const Ref<LocalizedText> title = titleText->Find<LocalizedText>()) title->SetTerm(std::string(locKey_Title));
    if (const Ref<LocalizedText> description = descriptionText->Find<LocalizedText>())
        description->SetTerm(std::string(locKey_Description));
    updatePic->SetEnabled(false);
    StartRoutine(AskServer());
}

void MainMenuAnnouncement::OnDestroy() {
    // From here on ReplaceLoadedTexture returns at once, so a late caller cannot give the panel a
    // picture again.
    destroyed = true;
    loadedTexture = {};
}

bool MainMenuAnnouncement::CanShow() const {
    return static_cast<bool>(loadedTexture);
}

void MainMenuAnnouncement::OnUpdate() {
    // For the first three seconds neither layout nor picture is touched, which gives the server
    // time to answer before an address is first used. A later answer is noticed as a changed
    // address.
    if (timeWaited < QuietSeconds) {
        timeWaited += Time::UnscaledDelta();
        return;
    }
    Layout();
    // While a download runs, a new address has to wait. It is compared again once the routine
    // clears the flag.
    if (!updatingImage) UpdatePicture();
    updatePic->SetEnabled(CanShow());
    UpdateShowing();
}

void MainMenuAnnouncement::Layout() {
    const Vec2 size(Screen::Width(), Screen::Height());
    const float ratio = SafeAreaScaler::SafeAreaRatioForLerp();
    // lastScreenSize starts at zero, so the first call with a real screen size always gets past
    // this.
    if (size == lastScreenSize && ratio == lastSafeAreaRatio) return;
    lastSafeAreaRatio = ratio;
    if (UiCamera) {
        const Vec3 edge = UiCamera->ScreenToWorld(Vec3(size.x, RightEdgeHeight * size.y, CameraDepth));
        // Only x comes from the screen's edge. Height is counted from the initial position, so
        // repeated layouts do not drift, and depth is left as it is.
        const Vec3 place(edge.x + horizontalPosition + SafeAreaOffsetValues.x * ratio,
                         initialPosition.y + SafeAreaOffsetValues.y * ratio, GetObject().Position().z);
        GetObject().SetPosition(place);
    }
    const float aspect = size.y > 0 ? size.x / size.y : 1;
    // With the default minimum of 0.7, an aspect of 1.333 or less gives 0.7, and 1.777 or more
    // gives 1. Halfway, at 1.555, the share is 0.222 / 0.444 = 0.5 and the factor is 0.7 + 0.3 *
    // 0.5 = 0.85.
    const float factor = minimumScale + (1 - minimumScale) * Clamp01((aspect - NarrowAspect) / AspectSpan);
    GetObject().SetLocalScale(initialScale * factor);
    lastScreenSize = size;
}

void MainMenuAnnouncement::UpdatePicture() {
    const std::string latest = LatestImageURL();
    // url has no value until the first check, so even an empty address is taken in once.
    if (url && latest == *url) return;
    url = latest;
    imageFilename = GetLatestImageFilenameFromURL(latest);
    // Pictures are told apart by file name alone. If only the query of an address changes, the
    // loaded picture stays.
    if (!imageFilename || *imageFilename == lastImageFilename) return;
    // An address is tried once while the panel lives.
    if (latest == lastAttemptedDownloadURL) return;
    lastAttemptedDownloadURL = latest;
    // The old picture stays up while a file is read, whereas a download drops it first and so
    // hides the panel until the new one is in.
    if (Files::Exists(MainMenuImageFolder() / *imageFilename)) return ReadFromFolder(*imageFilename);
    // Set before the routine starts, because the routine is what clears it.
    updatingImage = true;
    ReplaceLoadedTexture({});
    StartRoutine(DownloadImage());
}

void MainMenuAnnouncement::ReadFromFolder(const std::string& filename) {
    // Both closures share these two, which must outlive this call. The reading closure leaves the
    // component alone, and the second one holds a Ref and stops if the panel has gone.
    auto bytes = std::make_shared<Bytes>();
    auto failure = std::make_shared<std::string>();
    const std::filesystem::path path = MainMenuImageFolder() / filename;
    WorkerThreadManager::Instance().AddFileOpJob(
        [path, bytes, failure] {
            try {
                *bytes = Files::ReadBytes(path, maxPictureBytes);
            } catch (const std::exception& error) {
                *failure = error.what();
            }
        },
        [self = Ref<MainMenuAnnouncement>(this), bytes, failure, filename] {
            if (!self) return;
            if (!failure->empty()) return Log::Error("Exception while reading main menu image: {}\n", *failure);
            std::optional<Picture> picture = Picture::Decode(*bytes, maxPictureSide);
            if (!picture) return Log::Error("Could not load texture from file.");
            self->ReplaceLoadedTexture(Image::FromPicture(std::move(*picture)));
            // Recorded only after a successful decode, so a file that could not be read does not
            // pass for the loaded picture.
            self->lastImageFilename = filename;
        });
}

Routine MainMenuAnnouncement::DownloadImage() {
    // The address may change while the routine waits, so this copy also serves to name the file.
    const std::string address = LatestImageURL();
    const std::shared_ptr<HttpRequest> request = HttpClient::Instance().Get(address, {}, maxPictureBytes, 0);
    // The request is stepped along during this wait, but the time limit starts counting only after
    // the main user has joined.
    while (!MainUserJoined()) {
        HttpClient::Instance().Step();
        co_await NextFrame();
    }
    float waited = 0;
    for (;;) {
        HttpClient::Instance().Step();
        // Checked before the clock, so a request that finishes on the last frame still counts.
        if (request->IsDone()) break;
        waited += Time::Delta();
        if (waited > downloadLimitSeconds) {
            request->Cancel();
            Log::Error("Downloading update pic took more than {} seconds...", downloadLimitSeconds);
            updatingImage = false;
            co_return;
        }
        co_await NextFrame();
    }
    // Cleared ahead of the checks, so that each early return below leaves UpdatePicture free to
    // run.
    updatingImage = false;
    if (!request->Error().empty()) co_return Log::Error("WWW error: {}", request->Error());
    if (request->Status() != 200) co_return Log::Error("WWW error: HTTP {}", request->Status());
    if (!IsImageContentType(request->Header("Content-Type"))) {
        co_return Log::Error("Downloaded data was not the right content type. URL may be incorrect.");
    }
    const std::optional<std::string> filename = GetLatestImageFilenameFromURL(address);
    if (!filename) co_return;
    const std::filesystem::path target = MainMenuImageFolder() / *filename;
    // Decoding comes before writing, so data that is no picture does not reach the folder, where
    // later runs would read it by name.
    std::optional<Picture> picture = Picture::Decode(request->Body(), maxPictureSide);
    if (!picture) co_return Log::Error("Could not load image from downloaded file");
    // The job gets its own copy of the body and so does not depend on the request or this routine
    // lasting until the write.
    auto bytes = std::make_shared<Bytes>(request->Body());
    WorkerThreadManager::Instance().AddFileOpJob([target, bytes] {
        try {
            Files::Write(target, *bytes);
        } catch (const std::exception& error) {
            Log::Error("Could not write {}: {}", target.string(), error.what());
        }
    });
    ReplaceLoadedTexture(Image::FromPicture(std::move(*picture)));
    lastImageFilename = *filename;
}

void MainMenuAnnouncement::ReplaceLoadedTexture(Image texture) {
    if (destroyed) return;
    if (loadedTexture) Log::Info("Destroying old loaded texture for main menu update image");
    loadedTexture = std::move(texture);
    updatePic->SetImage(loadedTexture);
    // The image is switched off at once, but switching it on is left to OnUpdate.
    if (!loadedTexture) updatePic->SetEnabled(false);
}

void MainMenuAnnouncement::UpdateShowing() {
    // currentlyShown mirrors the animator's flag, so the animator is written to only when the wish
    // changes.
    const bool wanted = shouldShow && CanShow();
    if (currentlyShown && !wanted) {
        animator->SetBool("Show", false);
        currentlyShown = false;
    } else if (!currentlyShown && wanted) {
        animator->SetBool("Show", true);
        currentlyShown = true;
    }
}

Routine MainMenuAnnouncement::AskServer() {
    // Each visit to the title asks again, so that the operator's next picture comes without a restart. Until the
    // server has answered once, the terms say where the picture is.
    const std::shared_ptr<HttpRequest> request = HttpClient::Instance().Get(
        BackendClient::ServerAddress() + "/v1/announcement", {}, MaxServerAnswerBytes, ServerAnswerSeconds);
    for (;;) {
        HttpClient::Instance().Step();
        if (request->IsDone()) break;
        co_await NextFrame();
    }
    if (!request->Error().empty() || request->Status() != 200) {
        co_return Log::Info("[MainMenuAnnouncement] No announcement from the server: {}",
                            request->Error().empty() ? std::to_string(request->Status()) : request->Error());
    }
    // With exceptions turned off, malformed text gives a discarded value, which the test for an
    // object then refuses.
    const nlohmann::json answer = nlohmann::json::parse(request->Text(), nullptr, false);
    if (!answer.is_object()) co_return Log::Warning("[MainMenuAnnouncement] The server's announcement is not JSON");
    auto text = [&](const char* key) {
        // The key must be looked for first, since operator[] on a constant object requires it to
        // exist. A missing or non-string value becomes an empty string.
        return answer.contains(key) && answer[key].is_string() ? answer[key].get<std::string>() : std::string();
    };
    // No further call is needed: UpdatePicture compares the address again in a later frame.
    Served() = ServedAnnouncement{text("imageUrl"), text("linkUrl")};
}

}  // namespace brambleton
