#pragma once

#include <functional>
#include <string>

#include "game/core/types/social_link.h"
#include "game/core/util/installed.h"

namespace brambleton {

class Cursor;
class SignInService;

/// What the platform that the game runs on offers the layers under it. The platform implements it and installs it as
/// the program starts.
class IPlatformServices : public Installed<IPlatformServices> {
public:
    /// Whether the game was started through its boot, which tests and the preview skip.
    virtual bool BootStarted() const = 0;

    /// Whether a scene, data or template is being loaded now.
    virtual bool AssetLoaderBusy() const = 0;

    /// Has the loader bring the scene of that name; `answer`, if any, hears whether it came.
    virtual void LoadScene(const std::string& sceneName, std::function<void(bool loaded)> answer) = 0;

    /// Whether the platform itself has silenced the game.
    virtual bool AudioMuted() const = 0;

    /// Whether the platform keeps levels made by players from this one.
    virtual bool HidesUserLevels() const = 0;
    /// Whether the platform restricts what players make and share, for the user who plays.
    virtual bool UGCRestricted() const = 0;

    /// Asks for an on-screen keyboard, clear of that rectangle, for the text that `cursor` is typing.
    virtual void OpenVirtualKeyboard(const Cursor* cursor, int x, int y, int width, int height) = 0;

    /// A menu has opened `url` on the player's behalf.
    virtual void LinkClicked(SocialLink link, const std::string& url) = 0;

    /// A lobby has been joined from the online menu, from its list or by its code.
    virtual void MatchJoined(const std::string& lobbyGuid, bool byCode, bool crossPlatform) = 0;

    /// The player's account with the store.
    virtual SignInService& SignIn() = 0;

    /// Hands the boot a new access code that `SignIn` gave. It is a secret: never log or show it.
    virtual void UpdateSignInCode(const std::string& accessCode) = 0;

protected:
    ~IPlatformServices() = default;
};

}  // namespace brambleton
