#pragma once

#include <string>

#include "engine/scene/objects/component.h"
#include "game/platform/store/asset_pack_service.h"

namespace brambleton {

class CanvasGroup;
class Label;
class UiImage;

/// The boot scene's screen: a loading text or a download bar, and an error prompt. Its texts are plain English,
/// since translations may be among what is still to be downloaded.
class PreloaderUIController : public Component {
public:
    void Describe(Fields& fields) override;

    /// Showing either of these two hides the other.
    void SetLoadingMessage(bool state, const std::string& message);
    void SetLoadingBar(bool state, const std::string& message);
    void SetErrorMessage(bool state, const std::string& message, const std::string& code);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFailedToDownloadAssetPacks(AssetPackError code);

    Ref<CanvasGroup> loadingMessageCanvasGroup;
    Ref<Label> loadingMessage;
    Ref<CanvasGroup> downloadBarCanvasGroup;
    Ref<UiImage> downloadBarSlider;
    Ref<Label> downloadBarMessage;
    Ref<CanvasGroup> errorPromptCanvasGroup;
    Ref<Label> errorMessage;
};

}  // namespace brambleton
