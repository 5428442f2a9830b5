#pragma once

#include <string>
#include <string_view>

#include "game/core/util/installed.h"

namespace brambleton {

/// What the queries need of the saved levels: how files are named, and the main user's list of recent codes. The
/// saves install it as the program starts.
class SharedLevelFiles : public Installed<SharedLevelFiles> {
public:
    /// Replaces what a file's name cannot hold.
    virtual std::string SanitizePath(std::string_view text, std::string_view replacement) const = 0;
    /// With its dot, as ".png".
    virtual std::string PreferredThumbnailFormatExtension() const = 0;
    virtual std::string PreferredThumbnailFormatMimeType() const = 0;
    /// Puts the code at the head of the main user's recent levels as downloaded, if there is a main user's profile.
    virtual void AddRecentDownloadedCode(const std::string& formattedCode, const std::string& name) = 0;

protected:
    ~SharedLevelFiles() = default;
};

}  // namespace brambleton
