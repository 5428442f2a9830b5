/*
 * Builds the translated rule list line by line, putting the line break ahead of each line but the
 * first.
 */
#include "game/core/rules/rule_list_builder.h"

#include "engine/assets/localization.h"
#include "engine/system/containers.h"

namespace brambleton {

std::string TranslateChoice(int choice, std::initializer_list<std::string_view> terms) {
    return IsValidIndex(terms, choice) ? Localization::Translate(terms.begin()[choice]) : "";
}

void RuleListBuilder::Add(std::string_view nameTerm, std::string_view value) {
    if (!text.empty()) text += '\n';
    text += Localization::Translate(nameTerm);
    // Without a value the line is the name alone, with no colon after it.
    if (value.empty()) return;
    text += Localization::Translate("Modifiers/ColonSpace");
    text += value;
}

}  // namespace brambleton
