// The host's own changes on the rule book: points, game mode, page resets, preset buttons and hints.

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/state/game_state.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/overlays/tablet_preset_select_overlay.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "game/tablet/rules/tablet_point_widget.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {

namespace {

/// 0 off, 1 on, 2 on and always awarded.
int PointState(PointBlockType type) {
    // Packs the two flags of a point type into the one number that a `PointEnabled` broadcast
    // carries. The always-award flag counts just while the type is on: a type that is off gives 0
    // even if its flag is still set, and gives 2 as soon as it is turned on again.
    const GameSettings& live = GameSettings::GetInstance();
    if (!live.PointTypeEnabled(type)) return 0;
    return live.AlwaysAwardPointType(type) ? 2 : 1;
}

}  // namespace

// Points

void TabletRulesScreen::SetPointValue(PointBlockType type, int value) {
    if (!MayEditRules()) return;
    GameSettings& live = GameSettings::GetInstance();
    // Nothing has changed, so nothing is sent and the rules are not marked as custom. This is also
    // how a plus or minus click ends when the value already sits at its limit.
    if (value == live.PointTypeValue(type)) return;
    live.SetPointTypeValue(type, value);
    UpdateButtonValue(TabletRule::PointValue, ToInt(type));
    // The value is read back from the settings instead of passing on the argument, so the others
    // hear what the settings now hold.
    TabletModalOverlay::BroadcastRuleChange(TabletRule::PointValue, ToInt(type), live.PointTypeValue(type), false);
    // Without force, just the first change after the mark was cleared shows the notice; later ones
    // return early inside.
    MarkRulesDirty(false);
}

void TabletRulesScreen::SetPointEnabled(PointBlockType type, bool value) {
    if (!MayEditRules()) return;
    GameSettings& live = GameSettings::GetInstance();
    if (value == live.PointTypeEnabled(type)) return;
    live.SetPointTypeEnabled(type, value);
    UpdateButtonValue(TabletRule::PointEnabled, ToInt(type));
    // The new state is worked out after the setting is written. Turning on a type whose
    // always-award flag was kept therefore sends 2, not 1.
    TabletModalOverlay::BroadcastRuleChange(TabletRule::PointEnabled, ToInt(type), PointState(type), false);
    MarkRulesDirty(false);
}

void TabletRulesScreen::SetPointAlwaysAward(PointBlockType type, bool value) {
    if (!MayEditRules()) return;
    GameSettings& live = GameSettings::GetInstance();
    if (value == live.AlwaysAwardPointType(type)) return;
    live.SetAlwaysAwardPointType(type, value);
    UpdateButtonValue(TabletRule::PointEnabled, ToInt(type));
    // There is no separate rule for this flag; it travels inside `PointEnabled`. While the type is
    // off the number stays 0, and the flag reaches the others when the type is enabled.
    TabletModalOverlay::BroadcastRuleChange(TabletRule::PointEnabled, ToInt(type), PointState(type), false);
    MarkRulesDirty(false);
}

void TabletRulesScreen::OnClickPointTypeEnabled(PointBlockType type) {
    if (!MayEditRules()) return;
    // Read before the change, since both the sound and the new value are the opposite of the
    // present state.
    const bool enabled = GameSettings::GetInstance().PointTypeEnabled(type);
    Audio::Post(enabled ? "UI_UPad_PointsSettings_Disable" : "UI_UPad_PointsSettings_Enable", GetObject());
    SetPointEnabled(type, !enabled);
}

// A step goes through `SetPointValue`, so that the line shows it and the rules count as custom: a late joiner would
// otherwise be handed the unchanged preset.
void TabletRulesScreen::OnClickPlusPoint(PointBlockType type) {
    const GameSettings& live = GameSettings::GetInstance();
    // The clamp keeps a step from passing the maximum. With a step of 2, a maximum of 5 and a
    // value of 4, the result is 5, and the next click asks for 5 again, which `SetPointValue`
    // drops.
    SetPointValue(type, std::min(live.PointTypeValue(type) + live.pointValueIncrement, live.maxPointValue));
}

void TabletRulesScreen::OnClickMinusPoint(PointBlockType type) {
    const GameSettings& live = GameSettings::GetInstance();
    // Mirrors the plus step at the lower limit: a value that would fall below the minimum is set
    // to the minimum.
    SetPointValue(type, std::max(live.PointTypeValue(type) - live.pointValueIncrement, live.minPointValue));
}

// The game mode

void TabletRulesScreen::OnSelectGameMode(GameMode mode) {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Once players are locked for the load the mode must stay as it is, so the click is dropped
    // before either the message or the event goes out.
    if (session && session->HasPlayersLockedForLoad()) {
        Log::Warning("Ignored button press - we are locked for load!");
        return;
    }
    if (session) {
        MsgSwitchToMode message;
        message.toMode = mode;
        Net::SendToHost(message);
    }
    // Raised with or without a session, so local listeners learn of the mode in offline play too.
    GameEventManager::SendEvent(GameModeSetEvent{.Mode = mode});
}

void TabletRulesScreen::OnClickNextGameMode() {
    // Both arrows start from the mode that the settings hold now and go through
    // `OnSelectGameMode`, which keeps the load lock in force for them.
    OnSelectGameMode(GameState::NextMode(GameSettings::GetInstance().GameMode()));
}

void TabletRulesScreen::OnClickPrevGameMode() {
    OnSelectGameMode(GameState::PreviousMode(GameSettings::GetInstance().GameMode()));
}

// The pieces page

void TabletRulesScreen::OnToggleForceTrueRandomBlocks() {
    if (!MayEditRules() || !competiveRandomizerToggle) return;
    const bool value = competiveRandomizerToggle->Value();
    GameSettings::GetInstance().competitiveRandomizer = value;
    MarkRulesDirty(false);
    // This rule travels in the flag, which is what `ApplyRuleFromMessage` reads for it; the two
    // numbers stay 0.
    TabletModalOverlay::BroadcastRuleChange(TabletRule::CompetitiveRandomizer, 0, 0, value);
}

void TabletRulesScreen::OnClickToggleAdvancedProbabilities() {
    // The box has already flipped when this runs, so its value says what to show.
    if (tabletBlockList && showPercentCheckbox)
        tabletBlockList->ShowAdvancedProbabilities(showPercentCheckbox->Value());
}

void TabletRulesScreen::RefreshAdvancedProbabilities() {
    if (tabletBlockList) tabletBlockList->RefreshAdvancedProbabilities();
}

// Hints

void TabletRulesScreen::ShowHint(const char* titleTerm, const char* messageTerm) {
    if (!modalOverlay) return;
    modalOverlay->ShowSimpleMessage(Localization::Translate(titleTerm), Localization::Translate(messageTerm),
                                    [self = Ref<TabletRulesScreen>(this)] {
                                        // The qualified name calls the `TabletScreen` version
                                        // directly, without virtual dispatch, so an override in a
                                        // derived class does not run when a hint closes.
                                        if (self) self->TabletScreen::OnModalOverlayClosed();
                                    });
}

void TabletRulesScreen::OnClickAlwaysAwardHint(PickCursor*) {
    ShowHint("RuleBook/AlwaysAward", "RuleBook/Presets/AlwaysAwardHelpMessage");
}

void TabletRulesScreen::OnClickLobbyModifiersHint(PickCursor*) {
    ShowHint("Modifiers/DoNotLoadLevelSpecificModifiers", "Modifiers/DoNotLoadModifiersDescription");
}

void TabletRulesScreen::OnClickCompetitiveRandomizer(PickCursor*) {
    ShowHint("Modifiers/CompetitiveRandomizerModifiers", "Modifiers/CompetitiveRandomizerModifiersDescription");
}

// Page resets

void TabletRulesScreen::OnClickResetGameRulesPage(PickCursor*) {
    if (!MayEditRules()) return;
    // The four flags stand for rules, points, blocks and modifiers, in that order, here and in
    // `LoadPreset`. A page that already matches the default is left alone, so a needless click
    // neither marks the rules as custom nor writes to the chat.
    if (GameSettings::GetInstance().DefaultRuleset().IsCurrentlyApplied(true, false, false, false)) return;
    // A single page is a partial load: the rule book then shows the custom name and stays marked
    // as modified, even though this page is back at its default.
    LoadPreset(0, true, false, false, false);
}

void TabletRulesScreen::OnClickResetPointsPage(PickCursor*) {
    if (!MayEditRules()) return;
    if (GameSettings::GetInstance().DefaultRuleset().IsCurrentlyApplied(false, true, false, false)) return;
    LoadPreset(0, false, true, false, false);
    // Reached just when the reset changed something, so the wobble confirms a real change.
    for (const auto& [type, widget] : pointWidgets)
        if (widget) widget->Wobble();
}

void TabletRulesScreen::OnClickResetModifiersPage() {
    if (!MayEditRules()) return;
    if (GameSettings::GetInstance().DefaultRuleset().IsCurrentlyApplied(false, false, false, true)) return;
    LoadPreset(0, false, false, false, true);
    // `LoadPreset` does not raise this event itself. `None` stands for no single rule, as several
    // modifiers may have changed at once.
    GameEventManager::SendEvent(ModifiersChangedEvent{.rule = TabletRule::None});
}

// Preset buttons

void TabletRulesScreen::OnClickSaveRuleset(PickCursor*) {
    if (!MayEditRules() || !presetOverlay) return;
    // The overlay is copied into the callback, which keeps the callback independent of this
    // screen's member.
    presetOverlay->Initialize(TabletPresetSelectOverlay::Mode::Save, [overlay = presetOverlay] {
        if (overlay) overlay->SwitchToFileDialog();
    });
}

void TabletRulesScreen::OnClickLoadRuleset(PickCursor*) {
    if (!MayEditRules() || !presetOverlay) return;
    presetOverlay->Initialize(TabletPresetSelectOverlay::Mode::Open, [self = Ref<TabletRulesScreen>(this)] {
        // The callback may run later than the click, so the screen and its overlay are checked
        // again here.
        if (!self || !self->presetOverlay) return;
        const Ref<TabletPresetSelectOverlay> overlay = self->presetOverlay;
        // Opening a preset replaces the current rules, so unsaved changes are asked about first.
        // The mark is read when the callback runs, not at the click.
        if (!self->rulesDirty) return overlay->SwitchToFileDialog();
        overlay->ShowPrompt(
            TabletPresetSelectOverlay::PromptMode::AreYouSureOpen,
            [overlay] {
                if (overlay) overlay->SwitchToFileDialog();
            },
            [overlay] {
                if (overlay) overlay->Close();
            });
    });
}

void TabletRulesScreen::OnClickResetRuleset(PickCursor*) {
    if (!MayEditRules() || !presetOverlay) return;
    presetOverlay->Initialize(TabletPresetSelectOverlay::Mode::PromptOnly, [self = Ref<TabletRulesScreen>(this)] {
        if (!self || !self->presetOverlay) return;
        const Ref<TabletPresetSelectOverlay> overlay = self->presetOverlay;
        overlay->ShowPrompt(
            TabletPresetSelectOverlay::PromptMode::ResetAll,
            [self] {
                if (self) self->ConfirmResetAll();
            },
            [overlay] {
                if (overlay) overlay->Close();
            });
    });
}

void TabletRulesScreen::ConfirmResetAll() {
    GameSettings& live = GameSettings::GetInstance();
    // The order matters: the settings take the default first, then `OnPresetLoaded` redraws the
    // buttons from them, and then the others are told.
    live.ToDefaultPreset();
    OnPresetLoaded(&live.DefaultRuleset(), false);
    // All four parts are flagged, so the receivers treat it as a whole load and their modified
    // mark is cleared as well.
    NotifyPresetLoad(0, true, true, true, true);
    // The reset is complete by now; without an overlay just the closing transition is skipped.
    if (!presetOverlay) return;
    presetOverlay->TransitionOut(TabletSubdialogController::TransitionDirection::Left, [overlay = presetOverlay] {
        if (overlay) overlay->Close();
    });
}

}  // namespace brambleton
