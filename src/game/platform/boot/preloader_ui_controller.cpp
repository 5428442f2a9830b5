/*
 * Shows the state of the boot by listening to the events of `ParsleyManager`. The start of a
 * download brings up the bar, progress fills it, and the loading of sound banks replaces it with a
 * text. A failure puts the error prompt up beside whatever is showing. `OnCreate` connects the
 * events and `OnStart` then hides all three groups.
 */
#include "game/platform/boot/preloader_ui_controller.h"

#include <fmt/core.h>

#include "engine/system/text/enum_names.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/platform/parsley_manager.h"

namespace brambleton {
namespace {

constexpr char StorageAdvice[] =
    "Failed to download assets due to insufficient storage. Please free up space and try again.";
constexpr char GeneralAdvice[] =
    "Failed to download assets. Please relaunch the application or contact support if the issue persists.";

// The object stays active: a hidden group is transparent and can't be hit, and both are set
// together so that an invisible group doesn't take input.
void SetShown(CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1 : 0;
    group.hittable = shown;
}

}  // namespace

REGISTER_COMPONENT(PreloaderUIController);

void PreloaderUIController::Describe(Fields& fields) {
    fields.Required("loadingMessageCanvasGroup", loadingMessageCanvasGroup);
    fields.Required("loadingMessage", loadingMessage);
    fields.Required("downloadBarCanvasGroup", downloadBarCanvasGroup);
    fields.Required("downloadBarSlider", downloadBarSlider);
    fields.Required("downloadBarMessage", downloadBarMessage);
    fields.Required("errorPromptCanvasGroup", errorPromptCanvasGroup);
    fields.Required("errorMessage", errorMessage);
}

void PreloaderUIController::OnCreate() {
    ParsleyManager::OnDownloadAssetPacks.Connect(*this, [this] { SetLoadingBar(true, "downloading assets..."); });
    ParsleyManager::OnUpdateAssetPackState.Connect(*this,
                                                   [this](float value) { downloadBarSlider->fillAmount = value; });
    ParsleyManager::OnLoadingSoundBanks.Connect(*this, [this] { SetLoadingMessage(true, "loading..."); });
    ParsleyManager::OnFailedToDownloadAssetPacks.Connect(
        *this, [this](AssetPackError code) { OnFailedToDownloadAssetPacks(code); });
}

void PreloaderUIController::OnStart() {
    SetLoadingMessage(false, "");
    SetLoadingBar(false, "");
    SetErrorMessage(false, "", "");
}

// Only showing calls the other method, and always with false, so the two can't call each other
// endlessly.
void PreloaderUIController::SetLoadingMessage(bool state, const std::string& message) {
    if (state) SetLoadingBar(false, "");
    SetShown(*loadingMessageCanvasGroup, state);
    loadingMessage->SetText(message);
}

void PreloaderUIController::SetLoadingBar(bool state, const std::string& message) {
    if (state) SetLoadingMessage(false, "");
    SetShown(*downloadBarCanvasGroup, state);
    // Reset on showing and on hiding, so a bar that is shown again starts empty until the next
    // progress event.
    downloadBarSlider->fillAmount = 0;
    downloadBarMessage->SetText(message);
}

// Leaves the loading text and the bar as they are. The code goes on the first line, the advice
// below it.
void PreloaderUIController::SetErrorMessage(bool state, const std::string& message, const std::string& code) {
    SetShown(*errorPromptCanvasGroup, state);
    errorMessage->SetText(code + '\n' + message);
}

void PreloaderUIController::OnFailedToDownloadAssetPacks(AssetPackError code) {
    const char* advice = code == AssetPackError::InsufficientStorage ? StorageAdvice : GeneralAdvice;
    // The number is padded to three digits, so a code of 7 reads "[ERR-007]".
    SetErrorMessage(true, advice, fmt::format("[ERR-{:03}]", ToInt(code)));
}

}  // namespace brambleton
