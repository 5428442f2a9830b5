#pragma once

#include "game/core/rules/online_modes.h"

namespace brambleton {

/// The choices of a player's save that the settings take over.
struct SaveOverrides {
    int AFKAutoKickTime = 30;  ///< Seconds.
    brambleton::OnlineChatEmotes OnlineChatEmotes = brambleton::OnlineChatEmotes::ChatAndEmotesOn;
    brambleton::OnlinePlayerNames OnlinePlayerNames = brambleton::OnlinePlayerNames::Auto;
    bool CameraLocalOnly = false;
};

/// The main player's save as the settings read it. The save lies above the rules and hands one down; until it has,
/// there is nothing to take over.
class ISettingsSave {
public:
    /// Null until the save has handed itself down.
    static const ISettingsSave* Current() { return current; }

    /// Takes the place of the one before; null takes it away.
    static void Register(const ISettingsSave* save) { current = save; }

    virtual SaveOverrides MainUserOverrides() const = 0;

    /// Whether the camera follows only this peer's characters. The camera lies above the rules too.
    virtual void SetCameraLocalOnly(bool on) const = 0;

protected:
    ~ISettingsSave() = default;

private:
    static inline const ISettingsSave* current = nullptr;
};

}  // namespace brambleton
