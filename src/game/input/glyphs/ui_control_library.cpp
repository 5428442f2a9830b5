/*
 * Loads the control pictures from a data asset into one shared `instance` and looks them up by
 * scheme and button. `GetInstance` loads on demand if nothing is there yet.
 */
#include "game/input/glyphs/ui_control_library.h"

#include "engine/assets/data_asset.h"
#include "engine/system/log.h"
#include "engine/system/text/enum_names.h"

namespace brambleton {
namespace {

std::optional<UIControlLibrary> instance;

}  // namespace

void UIControlLibrary::Describe(Fields& fields) {
    fields.Optional("currentControlType", currentControlType);
    fields.Repeated("scheme", controlSchemes);
}

void UIControlLibrary::LoadUIControlLibraryAsset(const std::function<void()>& onSuccess,
                                                 const std::function<void()>& onFail) {
    Log::Info("[UIControlLibrary] Loading MainUIControlLibrary HERE.");
    try {
        // Assigned only after loading succeeds, so a failed reload leaves the earlier library in
        // place.
        instance = LoadData<UIControlLibrary>("MainUIControlLibrary");
    } catch (const std::exception& failure) {
        Log::Error("[UIControlLibrary] {}", failure.what());
        if (onFail) onFail();
        return;
    }
    // Kept outside the try block, so an exception from this callback is not taken for a failed
    // load.
    if (onSuccess) onSuccess();
}

UIControlLibrary* UIControlLibrary::GetInstance() {
    if (!instance) {
        Log::Warning("[UIControlLibrary] Tried accessing UIControlLibrary before loading its corresponding asset.");
        LoadUIControlLibraryAsset();
    }
    return instance ? &*instance : nullptr;
}

const Image& UIControlLibrary::GetButtonArt(buttonTypes type) const {
    // Both lookups throw `std::out_of_range` if the asset lists too few schemes or buttons.
    return controlSchemes.at(ToInt(currentControlType)).buttonArray.at(ToInt(type));
}

}  // namespace brambleton
