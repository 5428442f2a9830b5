// What the rule book's lines show, and whether each shows in the modified style.

#include <string>

#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "game/tablet/rules/tablet_point_widget.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {

namespace {

/// A line of the modifiers page: its label, its text, and whether the live selection is the default preset's.
struct ModifierLine {
    TabletRule rule;
    // Pointer to member, so the constant table can name a label that exists only once a screen
    // does; it is bound to an instance through this->* in UpdateButtonValue.
    Ref<TabletTextLabel> TabletRulesScreen::*label;
    // The lambdas in the table capture nothing, which is what lets them convert to these plain
    // function pointers and keeps the array constexpr.
    std::string (*text)(const Modifiers&);
    // Compares the live modifiers with a preset's ModSource. The two types spell some members
    // differently, for example wallJumpsDisabled against WallJumpsDisabled, so each row writes its
    // own comparison.
    bool (*isDefault)(const Modifiers&, const ModSource&);
};

// One row per modifier whose line shows text. The two modifier rules shown as checkboxes,
// ModifierPreviewModsInTreehouse and ModifierForceLobbyModifiers, have no row because the switch
// in UpdateButtonValue handles them. Row order has no effect on the result, since rows are found
// by their rule.
constexpr ModifierLine ModifierLines[] = {
    {TabletRule::ModifierGravity, &TabletRulesScreen::modifierGravityLabel,
     [](const Modifiers& m) { return Modifiers::GetGravityValueString(m.GravityMode); },
     [](const Modifiers& m, const ModSource& d) { return m.GravityMode == d.GravityMode; }},
    {TabletRule::ModifierJumpSpeed, &TabletRulesScreen::modifierJumpSpeedLabel,
     [](const Modifiers& m) { return Modifiers::GetJumpSpeedValueString(m.JumpSpeedMode); },
     [](const Modifiers& m, const ModSource& d) { return m.JumpSpeedMode == d.JumpSpeedMode; }},
    {TabletRule::ModifierSprintSpeed, &TabletRulesScreen::modifierSprintSpeedLabel,
     [](const Modifiers& m) { return Modifiers::GetSprintSpeedValueString(m.SprintSpeedMode); },
     [](const Modifiers& m, const ModSource& d) { return m.SprintSpeedMode == d.SprintSpeedMode; }},
    {TabletRule::ModifierWallJumpsDisabled, &TabletRulesScreen::modifierWallJumpsDisabledLabel,
     [](const Modifiers& m) { return Modifiers::GetOnOffValueString(!m.wallJumpsDisabled); },
     [](const Modifiers& m, const ModSource& d) { return m.wallJumpsDisabled == d.WallJumpsDisabled; }},
    {TabletRule::ModifierWallSlidesDisabled, &TabletRulesScreen::modifierWallSlidesDisabledLabel,
     [](const Modifiers& m) { return Modifiers::GetOnOffValueString(m.wallSlidesDisabled); },
     [](const Modifiers& m, const ModSource& d) { return m.wallSlidesDisabled == d.WallSlidesDisabled; }},
    {TabletRule::ModifierGameSpeed, &TabletRulesScreen::modifierGameSpeedLabel,
     [](const Modifiers& m) { return Modifiers::GetSprintSpeedValueString(m.GameSpeedMode); },
     [](const Modifiers& m, const ModSource& d) { return m.GameSpeedMode == d.GameSpeedMode; }},
    {TabletRule::ModifierDanceInvincibility, &TabletRulesScreen::modifierDanceInvincibilityLabel,
     [](const Modifiers& m) { return Modifiers::GetOnOffValueString(m.danceInvincibility); },
     [](const Modifiers& m, const ModSource& d) { return m.danceInvincibility == d.DanceInvincibility; }},
    {TabletRule::ModifierMirrorControls, &TabletRulesScreen::modifierMirrorControlsLabel,
     [](const Modifiers& m) { return Modifiers::GetOnOffValueString(m.mirrorControls); },
     [](const Modifiers& m, const ModSource& d) { return m.mirrorControls == d.MirrorControls; }},
    {TabletRule::ModifierPlatformSpeed, &TabletRulesScreen::modifierPlatformSpeedLabel,
     [](const Modifiers& m) { return Modifiers::GetSprintSpeedValueString(m.PlatformSpeedMode); },
     [](const Modifiers& m, const ModSource& d) { return m.PlatformSpeedMode == d.PlatformSpeedMode; }},
    {TabletRule::ModifierRateOfFire, &TabletRulesScreen::modifierRateOfFireLabel,
     [](const Modifiers& m) { return Modifiers::GetSprintSpeedValueString(m.RateOfFireMode); },
     [](const Modifiers& m, const ModSource& d) { return m.RateOfFireMode == d.RateOfFireMode; }},
    {TabletRule::ModifierMultiJump, &TabletRulesScreen::modifierMultiJumpLabel,
     [](const Modifiers& m) { return Modifiers::GetMultiJumpValueString(m.MultiJumpMode); },
     [](const Modifiers& m, const ModSource& d) { return m.MultiJumpMode == d.MultiJumpMode; }},
    {TabletRule::ModifierProjectilesExplode, &TabletRulesScreen::modifierProjectilesExplodeLabel,
     [](const Modifiers& m) { return Modifiers::GetProjectileExplosionValueString(m.ProjectileExplosionMode); },
     [](const Modifiers& m, const ModSource& d) { return m.ProjectileExplosionMode == d.ProjectileExplosionMode; }},
    {TabletRule::ModifierCharacterSize, &TabletRulesScreen::modifierCharacterSizeLabel,
     [](const Modifiers& m) { return Modifiers::GetCharacterSizeValueString(m.CharacterSizeMode); },
     [](const Modifiers& m, const ModSource& d) { return m.CharacterSizeMode == d.CharacterSizeMode; }},
    {TabletRule::ModifierJetpackMode, &TabletRulesScreen::modifierJetpackMode,
     [](const Modifiers& m) { return Modifiers::GetOnOffValueString(m.jetpackMode); },
     [](const Modifiers& m, const ModSource& d) { return m.jetpackMode == d.JetpackMode; }},
    {TabletRule::ModifierPostDeathBehaviorMode, &TabletRulesScreen::modifierPostDeathBehaviorModeLabel,
     [](const Modifiers& m) { return Modifiers::GetPostDeathBehaviorValueString(m.PostDeathBehaviorMode); },
     [](const Modifiers& m, const ModSource& d) { return m.PostDeathBehaviorMode == d.PostDeathBehaviorMode; }},
    {TabletRule::ModifierMirrorLevel, &TabletRulesScreen::modifierMirrorLevelLabel,
     [](const Modifiers& m) { return Modifiers::GetCameraFlipValueString(m.CameraFlipMode); },
     [](const Modifiers& m, const ModSource& d) { return m.CameraFlipMode == d.CameraFlipMode; }},
    {TabletRule::ModifierDoomsdayMeteors, &TabletRulesScreen::modifierDoomsdayMeteorsLabel,
     [](const Modifiers& m) {
         // The delay goes into the text only. The default test below compares the mode alone, so a
         // difference in delay by itself does not mark the line as modified.
         return Modifiers::GetDoomsdayMeteorsValueString(m.DoomsdayMeteorsMode, m.DoomsdayMeteorsDelay());
     },
     [](const Modifiers& m, const ModSource& d) { return m.DoomsdayMeteorsMode == d.DoomsdayMeteorsMode; }},
    {TabletRule::ModifierDoomsdayLava, &TabletRulesScreen::modifierDoomsdayLavaLabel,
     [](const Modifiers& m) {
         // As with the meteors, the delay is shown but takes no part in the default test.
         return Modifiers::GetDoomsdayLavaValueString(m.DoomsdayLavaMode, m.DoomsdayLavaDelay());
     },
     [](const Modifiers& m, const ModSource& d) { return m.DoomsdayLavaMode == d.DoomsdayLavaMode; }},
    {TabletRule::ModifierPlayerPlayerCollisions, &TabletRulesScreen::modifierPlayerPlayerCollisionsLabel,
     [](const Modifiers& m) { return Modifiers::GetOnOffValueString(m.playerPlayerCollisions); },
     [](const Modifiers& m, const ModSource& d) { return m.playerPlayerCollisions == d.PlayerPlayerCollisions; }},
    {TabletRule::ModifierProjectileSpeed, &TabletRulesScreen::modifierProjectileSpeedLabel,
     [](const Modifiers& m) { return Modifiers::GetSprintSpeedValueString(m.ProjectileSpeedMode); },
     [](const Modifiers& m, const ModSource& d) { return m.ProjectileSpeedMode == d.ProjectileSpeedMode; }},
    {TabletRule::ModifierInvisibility, &TabletRulesScreen::modifierInvisibilityLabel,
     [](const Modifiers& m) { return Modifiers::GetInvisibilityModeValueString(m.invisibilityMode); },
     [](const Modifiers& m, const ModSource& d) { return m.invisibilityMode == d.InvisibilityMode; }},
    {TabletRule::ModifierFrictionless, &TabletRulesScreen::modifierFrictionlessLabel,
     [](const Modifiers& m) { return Modifiers::GetOnOffValueString(m.frictionless); },
     [](const Modifiers& m, const ModSource& d) { return m.frictionless == d.Frictionless; }},
};

// Linear search that returns the first row for the rule. The pointer refers to the static table,
// so it stays valid for the life of the program.
const ModifierLine* FindModifierLine(TabletRule rule) {
    for (const ModifierLine& line : ModifierLines)
        if (line.rule == rule) return &line;
    // Rules without a row, such as PointsToWin, end here, so callers must test the result before
    // using it.
    return nullptr;
}

// Accepts null and does nothing then, which lets callers pass a reference's Get() without checking
// whether the screen has that checkbox.
void SetSilently(TabletCheckbox* checkbox, bool value) {
    if (checkbox) checkbox->SetValue(value, false);
}

}  // namespace

// Styles a whole line through one of its labels: the line is the label's parent object, and every
// TabletTextLabel found beneath it gets the same look. It uses no screen instance, so the
// captureless lambda in UpdateButtonValue can call it. Callers set the new text first, because the
// refresh at the end should work on the current text.
void TabletRulesScreen::SetLineModified(TabletTextLabel& valueLabel, bool isDefault) {
    using LabelType = TabletTextLabel::LabelType;
    const LabelType wanted = isDefault ? LabelType::CustomSize : LabelType::CustomSize_Modified;
    // A label without a parent has no line to style, and it then misses the dynamic text refresh
    // as well.
    const Ref<Object> line = valueLabel.GetObject().Parent();
    if (!line) return;
    // Inactive labels are included, so one that is hidden now already has the right style when it
    // is shown later.
    const std::vector<Ref<TabletTextLabel>> labels = line->FindAllInChildren<TabletTextLabel>(Inactive::Include);
    // The given label stands for the whole line: if it already has the wanted type, the others are
    // taken to match and no colours or sizes are recomputed. Code that changes one label's type on
    // its own would break that assumption.
    if (valueLabel.labelType != wanted) {
        for (const Ref<TabletTextLabel>& label : labels) {
            if (label->labelType == wanted) continue;
            label->labelType = wanted;
            label->UpdateTextColorAndSize();
        }
    }
    // Runs even when the style stays the same, because the text may have changed without the line
    // moving between default and modified, as when a limit goes from one modified value to
    // another.
    for (const Ref<TabletTextLabel>& label : labels) label->UpdateDynamicText();
}

// Refreshes one line from the live settings; it only reads them. Cases in the switch return once
// they have drawn their line, and any other rule falls through to the modifier table. buttonIndex
// matters only to the two point rules, where it is the PointBlockType as a number, and the unnamed
// bool is ignored.
void TabletRulesScreen::UpdateButtonValue(TabletRule overlayType, int buttonIndex, bool) {
    const GameSettings& live = GameSettings::GetInstance();
    const GameRulePreset& usual = live.DefaultRuleset();
    // Sets the text before the style, the order SetLineModified relies on. A label the screen
    // lacks is skipped, so a layout may leave lines out.
    auto show = [](const Ref<TabletTextLabel>& label, const std::string& text, bool isDefault) {
        if (!label) return;
        label->SetText(text);
        SetLineModified(*label, isDefault);
    };
    switch (overlayType) {
        case TabletRule::PointsToWin:
            return show(pointsToWinLabel, GameSettings::GetPointLimitValueString(live.MaxScore()),
                        live.MaxScore() == usual.MaxScore);
        case TabletRule::LengthLimit:
            // A changed time alone keeps the default look.
            return show(lengthLimitLabel,
                        GameSettings::GetLengthLimitValueString(live.GameLimitType(), live.MaxRounds(), live.MaxTime()),
                        live.GameLimitType() == usual.GameLimitType && live.MaxRounds() == usual.MaxRounds);
        // Both the switch and the time count here, so a changed time marks the line as modified
        // even while the timer is off.
        case TabletRule::PlacementTimer:
            return show(placementTimerLabel,
                        GameSettings::GetPlacementTimerValueString(live.UsePlaceTimer, live.PlaceTime),
                        live.UsePlaceTimer == usual.UsePlaceTimer && live.PlaceTime == usual.PlaceTime);
        case TabletRule::RunTimeLimit:
            return show(runTimeLimitLabel, GameSettings::GetRunTimerValueString(live.RunTimerLimit),
                        live.RunTimerLimit == usual.RunTimerLimit);
        case TabletRule::DoublePartyBox:
            return show(doublePartyBoxLabel, GameSettings::GetDoublePartyBoxValueString(live.DoublePartyBox),
                        live.DoublePartyBox == usual.DoublePartyBox);
        case TabletRule::PiecesPerRound:
            return show(piecesPerRoundLabel, std::to_string(live.CreativePiecesPerRound),
                        live.CreativePiecesPerRound == usual.CreativePiecesPerRound);
        case TabletRule::RespawnMode:
            // So does a changed count.
            return show(respawnModeLabel, GameSettings::GetRespawnModeValueString(live.respawnMode, live.numRespawns),
                        live.respawnMode == usual.respawnMode);
        case TabletRule::PartyBoxMode:
            return show(partyBoxModeLabel, GameSettings::GetPartyBoxModeValueString(live.partyBoxMode),
                        live.partyBoxMode == usual.partyBoxMode);
        // The checkbox rules show only their value; they are not compared with the preset and get
        // no modified style.
        case TabletRule::CompetitiveRandomizer:
            return SetSilently(competiveRandomizerToggle.Get(), live.competitiveRandomizer);
        case TabletRule::ModifierPreviewModsInTreehouse:
            return SetSilently(previewModifiersToggle.Get(), Modifiers::GetInstance().modsPreview);
        case TabletRule::ModifierForceLobbyModifiers:
            return SetSilently(forceLobbyModifiersToggle.Get(), Modifiers::GetInstance().forceLobbyModifiers);
        case TabletRule::PointValue:
        case TabletRule::PointEnabled: {
            // Checked before the cast, so that only numbers from 0 up to and including the value
            // of PointBlockType::fourth become a type. Anything else, such as -1, leaves the page
            // untouched.
            if (buttonIndex < 0 || buttonIndex > ToInt(PointBlockType::fourth)) return;
            const auto type = static_cast<PointBlockType>(buttonIndex);
            TabletPointWidget* widget = WidgetOf(type);
            if (!widget) return;
            if (overlayType == TabletRule::PointValue) {
                // A disabled type shows 0 whatever value is stored for it. With a stored value of
                // 3, the widget shows 3 while the type is enabled and 0 while it is not.
                widget->SetPointValue(live.PointTypeEnabled(type) ? live.PointTypeValue(type) : 0, false);
            } else {
                // Three states: 0 is off, 1 is enabled, 2 is enabled and always awarded. Off is
                // tested first, so a disabled type gives 0 even if its always-award flag is set.
                const int state = !live.PointTypeEnabled(type) ? 0 : live.AlwaysAwardPointType(type) ? 2 : 1;
                widget->SetPointEnabled(state, true);
            }
            // Both point rules restyle the line, since the default test looks at the enabled
            // state, the value and the always-award flag together. A change to any one of them can
            // flip the look whichever rule was refreshed.
            if (TabletTextLabel* name = widget->BlockName()) SetLineModified(*name, IsPointWidgetDefault(*widget));
            return;
        }
        default: break;
    }
    // Reached only by rules the switch did not handle. A rule that is in neither the switch nor
    // the table does nothing.
    if (const ModifierLine* line = FindModifierLine(overlayType)) {
        const Modifiers& mods = Modifiers::GetInstance();
        // The arrow binds tighter than the member pointer operator, so this reads as
        // this->*(line->label).
        show(this->*line->label, line->text(mods), line->isDefault(mods, usual.mods));
    }
}

// Judges a point type by the settings and the preset, not by what the widget currently displays;
// the widget only supplies the type.
bool TabletRulesScreen::IsPointWidgetDefault(const TabletPointWidget& widget) const {
    const GameSettings& live = GameSettings::GetInstance();
    const GameRulePreset& usual = live.DefaultRuleset();
    const PointBlockType type = widget.PointType();
    // A type that neither lists, such as a fall into one's own trap, is as it was, whatever each assumes it is worth.
    if (!live.Points().contains(type) && !usual.Points().contains(type)) return true;
    // All three must agree. If both sides enable a type but the live value is 3 and the preset's
    // is 2, the line is modified. The values are compared for disabled types too, so a line
    // showing 0 can still look modified.
    return live.PointTypeEnabled(type) == usual.PointTypeEnabled(type) &&
           live.PointTypeValue(type) == usual.PointTypeValue(type) &&
           live.AlwaysAwardPointType(type) == usual.AlwaysAwardPointType(type);
}

// Covers the lines of general rules only. Points, modifiers and the competitive randomizer have
// their own refresh methods below.
void TabletRulesScreen::UpdateAllRuleButtons() {
    for (TabletRule rule :
         {TabletRule::PointsToWin, TabletRule::LengthLimit, TabletRule::PlacementTimer, TabletRule::RunTimeLimit,
          TabletRule::DoublePartyBox, TabletRule::PiecesPerRound, TabletRule::RespawnMode, TabletRule::PartyBoxMode})
        UpdateButtonValue(rule);
}

// Uses the same inclusive range that UpdateButtonValue accepts, so the two bounds must change
// together. Types without a widget are skipped there.
void TabletRulesScreen::UpdateAllPointButtons() {
    for (int type = 0; type <= ToInt(PointBlockType::fourth); ++type) {
        // Value and state are separate parts of the widget and neither call sets the other, so
        // both are needed for each type.
        UpdateButtonValue(TabletRule::PointValue, type);
        UpdateButtonValue(TabletRule::PointEnabled, type);
    }
}

// Lists every rule in ModifierLines plus the two checkbox modifiers. A new text modifier needs an
// entry in both places: with a row alone this refresh passes it by, and with an entry here alone
// UpdateButtonValue finds nothing to draw.
void TabletRulesScreen::UpdateAllModifierButtons() {
    for (TabletRule rule : {TabletRule::ModifierGravity,
                            TabletRule::ModifierJumpSpeed,
                            TabletRule::ModifierSprintSpeed,
                            TabletRule::ModifierWallJumpsDisabled,
                            TabletRule::ModifierWallSlidesDisabled,
                            TabletRule::ModifierGameSpeed,
                            TabletRule::ModifierDanceInvincibility,
                            TabletRule::ModifierInvisibility,
                            TabletRule::ModifierMirrorControls,
                            TabletRule::ModifierPlatformSpeed,
                            TabletRule::ModifierRateOfFire,
                            TabletRule::ModifierMultiJump,
                            TabletRule::ModifierProjectilesExplode,
                            TabletRule::ModifierCharacterSize,
                            TabletRule::ModifierJetpackMode,
                            TabletRule::ModifierPostDeathBehaviorMode,
                            TabletRule::ModifierMirrorLevel,
                            TabletRule::ModifierDoomsdayMeteors,
                            TabletRule::ModifierDoomsdayLava,
                            TabletRule::ModifierPlayerPlayerCollisions,
                            TabletRule::ModifierProjectileSpeed,
                            TabletRule::ModifierPreviewModsInTreehouse,
                            TabletRule::ModifierForceLobbyModifiers,
                            TabletRule::ModifierFrictionless})
        UpdateButtonValue(rule);
}

// The list refreshes its own items, while the checkbox is set here directly, with the same result
// as UpdateButtonValue with CompetitiveRandomizer.
void TabletRulesScreen::UpdateAllBlockSettings() {
    if (tabletBlockList) tabletBlockList->OnItemFilterRefreshed();
    SetSilently(competiveRandomizerToggle.Get(), GameSettings::GetInstance().competitiveRandomizer);
}

}  // namespace brambleton
