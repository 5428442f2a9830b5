#include "game/tablet/rules/tablet_rules_screen.h"

#include "engine/system/pending.h"

namespace brambleton {

REGISTER_COMPONENT(TabletRulesScreen);

void TabletRulesScreen::Describe(Fields& fields) {
    TabletScreen::Describe(fields);
}

void TabletRulesScreen::handleEvent(const GameEvent&) {
    Pending();
}

void TabletRulesScreen::Initialize() {
    Pending();
}

void TabletRulesScreen::UpdateButtonValue(TabletRule /*overlayType*/, int /*buttonIndex*/, bool /*textSizeModifier*/) {
    Pending();
}

void TabletRulesScreen::UpdateAllRuleButtons() {
    Pending();
}

void TabletRulesScreen::UpdateAllPointButtons() {
    Pending();
}

void TabletRulesScreen::UpdateAllModifierButtons() {
    Pending();
}

void TabletRulesScreen::UpdateAllBlockSettings() {
    Pending();
}

bool TabletRulesScreen::IsPointWidgetDefault(const TabletPointWidget& /*widget*/) const {
    Pending();
    return false;
}

void TabletRulesScreen::EnterSubdialog(Object& /*target*/) {
    Pending();
}

bool TabletRulesScreen::OnPressBack(PickCursor* /*cursor*/) {
    Pending();
    return false;
}

bool TabletRulesScreen::OnRotateLeft(PickCursor* /*cursor*/) {
    Pending();
    return false;
}

bool TabletRulesScreen::OnRotateRight(PickCursor* /*cursor*/) {
    Pending();
    return false;
}

void TabletRulesScreen::OnModalOverlayClosed() {
    Pending();
}

void TabletRulesScreen::OnCursorScroll(Vec2 /*amount*/) {
    Pending();
}

void TabletRulesScreen::OnPointTypeModalClosed() {
    Pending();
}

void TabletRulesScreen::SetPointValue(PointBlockType /*type*/, int /*value*/) {
    Pending();
}

void TabletRulesScreen::SetPointEnabled(PointBlockType /*type*/, bool /*value*/) {
    Pending();
}

void TabletRulesScreen::SetPointAlwaysAward(PointBlockType /*type*/, bool /*value*/) {
    Pending();
}

void TabletRulesScreen::OnClickPointTypeEnabled(PointBlockType /*type*/) {
    Pending();
}

void TabletRulesScreen::OnClickPlusPoint(PointBlockType /*type*/) {
    Pending();
}

void TabletRulesScreen::OnClickMinusPoint(PointBlockType /*type*/) {
    Pending();
}

void TabletRulesScreen::OnSelectGameMode(GameMode /*mode*/) {
    Pending();
}

void TabletRulesScreen::OnClickNextGameMode() {
    Pending();
}

void TabletRulesScreen::OnClickPrevGameMode() {
    Pending();
}

void TabletRulesScreen::OnToggleForceTrueRandomBlocks() {
    Pending();
}

void TabletRulesScreen::OnClickToggleAdvancedProbabilities() {
    Pending();
}

void TabletRulesScreen::RefreshAdvancedProbabilities() {
    Pending();
}

void TabletRulesScreen::OnClickAlwaysAwardHint(PickCursor* /*cursor*/) {
    Pending();
}

void TabletRulesScreen::OnClickLobbyModifiersHint(PickCursor* /*cursor*/) {
    Pending();
}

void TabletRulesScreen::OnClickCompetitiveRandomizer(PickCursor* /*cursor*/) {
    Pending();
}

void TabletRulesScreen::OnClickResetGameRulesPage(PickCursor* /*cursor*/) {
    Pending();
}

void TabletRulesScreen::OnClickResetPointsPage(PickCursor* /*cursor*/) {
    Pending();
}

void TabletRulesScreen::OnClickResetModifiersPage() {
    Pending();
}

void TabletRulesScreen::OnClickSaveRuleset(PickCursor* /*cursor*/) {
    Pending();
}

void TabletRulesScreen::OnClickLoadRuleset(PickCursor* /*cursor*/) {
    Pending();
}

void TabletRulesScreen::OnClickResetRuleset(PickCursor* /*cursor*/) {
    Pending();
}

void TabletRulesScreen::MarkRulesDirty(bool /*force*/) {
    Pending();
}

void TabletRulesScreen::LoadPreset(int /*presetIdx*/, bool /*loadRules*/, bool /*loadPoints*/, bool /*loadBlocks*/,
                                   bool /*loadMods*/) {
    Pending();
}

void TabletRulesScreen::NotifyPresetLoad(int /*presetIdx*/, bool /*loadRules*/, bool /*loadPoints*/,
                                         bool /*loadBlocks*/, bool /*loadMods*/) {
    Pending();
}

void TabletRulesScreen::OnPresetLoaded(const GameRulePreset* /*preset*/, bool /*partial*/) {
    Pending();
}

void TabletRulesScreen::ShowPresetLoadMessage(const GameRulePreset& /*preset*/, bool /*applyRules*/,
                                              bool /*applyPoints*/, bool /*applyBlocks*/, bool /*applyMods*/) {
    Pending();
}

void TabletRulesScreen::UpdateRulesetText(const GameRulePreset* /*preset*/) {
    Pending();
}

void TabletRulesScreen::UpdateRulesetText(const std::string& /*rulesetName*/, const std::string& /*rulesetDescription*/,
                                          bool /*enableFilter*/) {
    Pending();
}

void TabletRulesScreen::AnimateChangeToRuleset(const GameRulePreset* /*preset*/) {
    Pending();
}

Routine TabletRulesScreen::AnimateRulesetNameChange(std::string /*rulesetName*/, std::string /*rulesetDescription*/,
                                                    bool /*enableFilter*/) {
    Pending();
    return {};
}

void TabletRulesScreen::ChangeListener(bool /*adding*/) {
    Pending();
}

void TabletRulesScreen::ApplyRulesetFromMessage(const MsgApplyRuleset& /*message*/) {
    Pending();
}

void TabletRulesScreen::OnStart() {
    Pending();
}

void TabletRulesScreen::OnUpdate() {
    Pending();
}

void TabletRulesScreen::OnDestroy() {
    Pending();
}

void TabletRulesScreen::SetLineModified(TabletTextLabel& /*valueLabel*/, bool /*isDefault*/) {
    Pending();
}

void TabletRulesScreen::ShowModifierValue(TabletRule /*rule*/) {
    Pending();
}

void TabletRulesScreen::ApplyRuleFromMessage(const MsgGameRuleSet& /*message*/) {
    Pending();
}

void TabletRulesScreen::ShowRespawnCheat() {
    Pending();
}

void TabletRulesScreen::OpenPresetOverlayForSave() {
    Pending();
}

void TabletRulesScreen::OpenPresetOverlayForLoad() {
    Pending();
}

void TabletRulesScreen::OpenPresetOverlayForReset() {
    Pending();
}

void TabletRulesScreen::ConfirmResetAll() {
    Pending();
}

void TabletRulesScreen::ShowChatNotice(const std::string& /*text*/, bool /*isChatMessage*/) const {
    Pending();
}

TabletPointWidget* TabletRulesScreen::WidgetOf(PointBlockType /*type*/) const {
    Pending();
    return nullptr;
}

bool MayEditRules() {
    Pending();
    return true;
}

}  // namespace brambleton
