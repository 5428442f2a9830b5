#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/routines/routine.h"
#include "engine/system/math/math.h"

namespace brambleton {

class Animator;
class Camera;
class HttpRequest;
class UiImage;

/// The main menu's news beside the tablet: a title, a description and a picture, with a link. The texts are terms;
/// the picture and the link are whatever the operator of our server names, or else what their terms say. A picture
/// is downloaded once into a folder of its own and read from there on later runs. The panel shows only while it has
/// a picture and the book asks for it.
class MainMenuAnnouncement : public Component {
public:
    static constexpr std::string_view locKey_LinkURL = "MainMenuUpdate/LinkURL";
    static constexpr std::string_view locKey_ImageURL = "MainMenuUpdate/ImageURL";
    static constexpr std::string_view locKey_Title = "MainMenuUpdate/Title";
    static constexpr std::string_view locKey_Description = "MainMenuUpdate/Description";
    /// What a picture may weigh, on the network or in the folder, and how long its sides may be.
    static constexpr size_t maxPictureBytes = 4 << 20;
    static constexpr int maxPictureSide = 2048;
    static constexpr float downloadLimitSeconds = 15;

    ~MainMenuAnnouncement() override;

    void Describe(Fields& fields) override;

    void Show() { shouldShow = true; }
    void Hide() { shouldShow = false; }
    /// The book's word for the two.
    void AllowToShow(bool allowed) { allowed ? Show() : Hide(); }

    bool CanShow() const;
    bool CurrentlyShown() const { return currentlyShown; }
    bool UpdatingImage() const { return updatingImage; }
    const std::string& LastImageFilename() const { return lastImageFilename; }

    static std::string LatestImageURL();
    static std::string LinkURL();
    /// The folder of pictures under the data folder.
    static std::filesystem::path MainMenuImageFolder();

    /// The last segment of the address's path, decoded; nothing for an empty or malformed address, and nothing unless
    /// that segment is a plain file name, which cannot lead out of the folder.
    static std::optional<std::string> GetLatestImageFilenameFromURL(const std::string& url);
    static bool IsImageContentType(const std::optional<std::string>& contentType);

    /// An empty image drops the picture.
    void ReplaceLoadedTexture(Image texture);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Layout();
    void UpdatePicture();
    void UpdateShowing();
    void ReadFromFolder(const std::string& filename);
    Routine DownloadImage();
    Routine AskServer();

    Ref<UiImage> updatePic;
    Ref<Animator> animator;
    Ref<Object> titleText;
    Ref<Object> descriptionText;
    Ref<Camera> UiCamera;
    float horizontalPosition = 0;
    float minimumScale = 0.7f;
    Vec2 SafeAreaOffsetValues{0};

    bool shouldShow = false;
    bool currentlyShown = false;
    Image loadedTexture;
    bool updatingImage = false;
    std::string lastImageFilename;
    std::string lastAttemptedDownloadURL;
    float timeWaited = 0;
    Vec2 lastScreenSize{0};
    Vec3 initialScale{1};
    Vec3 initialPosition{0};
    float lastSafeAreaRatio = 0;
    std::optional<std::string> url;
    std::optional<std::string> imageFilename;
    bool destroyed = false;
};

}  // namespace brambleton
