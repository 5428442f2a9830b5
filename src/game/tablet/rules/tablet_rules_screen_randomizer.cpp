#include "engine/system/pending.h"
#include "game/tablet/rules/tablet_rules_screen.h"

// The modifiers page's own controls: the randomizer and the two treehouse switches.

namespace brambleton {

void TabletRulesScreen::OnClickRandomizeModifiers() {
    Pending();
}

void TabletRulesScreen::RandomizeModifiers(GameRulePreset& /*ruleset*/, int /*num*/) {
    Pending();
}

void TabletRulesScreen::DoRandomizeModifier(GameRulePreset& /*ruleset*/, TabletRule /*modifier*/) {
    Pending();
}

Routine TabletRulesScreen::randomModifierBuffer(float /*time*/) {
    Pending();
    return {};
}

void TabletRulesScreen::OnTogglePreviewModsInTreehouse() {
    Pending();
}

void TabletRulesScreen::OnToggleForceLobbyModifiers() {
    Pending();
}

}  // namespace brambleton
