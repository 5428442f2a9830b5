#pragma once

namespace brambleton {

/// The pages outside the game that its menus lead to.
enum class SocialLink {
    Announcement,
    Update,
    FunReport,
    BugReport,
    Twitter,
    Discord,
    Reddit,
    Shop,
    Twitch,
    OnlineHelp
};

}  // namespace brambleton
