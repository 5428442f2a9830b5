#include "support/game_languages.h"

#include <algorithm>

#include "engine/assets/content_node.h"
#include "engine/system/build_info.h"
#include "engine/system/files.h"

namespace brambleton {

std::vector<GameLanguage> GameLanguages() {
    std::vector<GameLanguage> languages;
    for (const auto& entry : std::filesystem::directory_iterator(BuildInfo::SourceFolder() / "assets/text")) {
        const std::filesystem::path marker = entry.path() / "language.xml";
        if (!entry.is_directory() || !std::filesystem::exists(marker)) continue;
        const ContentNode root = ContentNode::Parse(Files::ReadText(marker), marker.string());
        languages.push_back({std::string(root.RequiredAttribute("name")), entry.path()});
    }
    std::ranges::sort(languages, {}, &GameLanguage::folder);
    return languages;
}

std::filesystem::path EnglishFolder() {
    return BuildInfo::SourceFolder() / "assets/text/english";
}

}  // namespace brambleton
