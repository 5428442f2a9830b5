#pragma once

#include "game/core/rules/settings/online_modes.h"
#include "game/core/util/installed.h"

namespace brambleton {

/// The choices of a player's save that the settings take over.
struct SaveOverrides {
    int AFKAutoKickTime = 30;  ///< Seconds.
    brambleton::OnlineChatEmotes OnlineChatEmotes = brambleton::OnlineChatEmotes::ChatAndEmotesOn;
    brambleton::OnlinePlayerNames OnlinePlayerNames = brambleton::OnlinePlayerNames::Auto;
    bool CameraLocalOnly = false;
};

/// The main player's save as the settings read it. The save lies above the rules and installs one; until it has,
/// there is nothing to take over.
class ISettingsSave : public Installed<ISettingsSave> {
public:
    virtual SaveOverrides MainUserOverrides() const = 0;

    /// Whether the camera follows only this peer's characters. The camera lies above the rules too.
    virtual void SetCameraLocalOnly(bool on) const = 0;

protected:
    ~ISettingsSave() = default;
};

}  // namespace brambleton
