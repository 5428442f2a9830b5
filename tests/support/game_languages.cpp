/*
 * Finds the languages in the game's source folder and checks the labels on screen for texts left
 * in English. A folder counts as a language if it holds a language.xml, whose root names it. The
 * check first gathers the English texts that have a different translation, then compares them with
 * the active labels of the scene.
 */
#include "support/game_languages.h"

#include <algorithm>
#include <set>

#include "engine/assets/content_node.h"
#include "engine/assets/localization.h"
#include "engine/scene/scene.h"
#include "engine/system/files/files.h"
#include "engine/system/os/build_info.h"
#include "engine/ui/label.h"

namespace brambleton {

std::vector<GameLanguage> GameLanguages() {
    std::vector<GameLanguage> languages;
    for (const auto& entry : std::filesystem::directory_iterator(BuildInfo::SourceFolder() / "assets/text")) {
        const std::filesystem::path marker = entry.path() / "language.xml";
        if (!entry.is_directory() || !std::filesystem::exists(marker)) continue;
        const ContentNode root = ContentNode::Parse(Files::ReadText(marker), marker.string());
        languages.push_back({std::string(root.RequiredAttribute("name")), entry.path()});
    }
    // A directory iterator promises no order, so the sort makes the result the same everywhere.
    std::ranges::sort(languages, {}, &GameLanguage::folder);
    return languages;
}

std::filesystem::path EnglishFolder() {
    return BuildInfo::SourceFolder() / "assets/text/english";
}

std::vector<std::string> StillInEnglish(const std::string& language) {
    std::set<std::string> english;
    for (const auto& entry : std::filesystem::directory_iterator(EnglishFolder())) {
        const ContentNode file = ContentNode::Parse(Files::ReadText(entry.path()), entry.path().string());
        for (const auto& [term, text] : Localization::TermsOf(file)) {
            const std::string* translated = Localization::Find(term, language);
            // Only texts that differ can show a stale label: "Play" beside "Spielen" is gathered,
            // "OK" beside "OK" is not.
            if (translated && *translated != text && !text.empty()) english.insert(text);
        }
    }
    std::vector<std::string> stale;
    for (const Ref<Label>& label : Scene::FindAll<Label>()) {
        if (label->IsActiveAndEnabled() && english.contains(label->Text()))
            stale.push_back(label->GetObject().Path() + " \"" + label->Text() + "\"");
    }
    return stale;
}

}  // namespace brambleton
