#include "game/core/rules/settings/settings_save.h"
#include "game/saves/profile/stat_tracker.h"
#include "game/stage/camera/zoom_camera.h"

namespace brambleton {

namespace {

/// Hands the main player's save, and the camera that one of its choices steers, down to the settings.
class SettingsSaveProvider final : public ISettingsSave {
public:
    SettingsSaveProvider() { Install(*this); }

    SaveOverrides MainUserOverrides() const override {
        const SaveFileData& save = StatTracker::Instance().GetSaveFileDataForMainUser();
        return {save.AFKAutoKickTime, save.OnlineChatEmotes, save.OnlinePlayerNames, save.CameraLocalOnly};
    }
    void SetCameraLocalOnly(bool on) const override { ZoomCamera::SetLocalOnly(on); }
};

SettingsSaveProvider provider;

}  // namespace

}  // namespace brambleton
