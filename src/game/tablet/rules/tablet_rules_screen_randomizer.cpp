// The rule book's modifiers page: the randomizer and the two treehouse checkboxes.

#include "engine/net/net.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/math/random.h"
#include "engine/system/text/enum_names.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/rules/modifiers/modifier_pair_matrix.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {

namespace {

// About one click in twenty draws `ManyModifiers`; the others draw three to five.
constexpr float RareManyChance = 0.05f;
constexpr int ManyModifiers = 10;
constexpr float LockSeconds = 0.5f;

/// What the randomizer may draw, in the order that it walks them.
constexpr TabletRule Candidates[] = {
    TabletRule::ModifierGravity,
    TabletRule::ModifierJumpSpeed,
    TabletRule::ModifierSprintSpeed,
    TabletRule::ModifierWallJumpsDisabled,
    TabletRule::ModifierGameSpeed,
    TabletRule::ModifierDanceInvincibility,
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
    TabletRule::ModifierInvisibility,
    TabletRule::ModifierFrictionless,
};

/// A mode other than the default, from a table of that length; a table with no other entry keeps the default.
template <class Table>
int AwayFromDefault(const Table& table, int excludedAtEnd = 0) {
    // Entry 0 is the default, so the draw starts at 1, and the upper end of `Range` is exclusive.
    // A table of 5 with 1 excluded gives a length of 4 and a result of 1, 2 or 3. With a length of
    // 1 or less there is nothing else to pick, and 0 comes back.
    const int length = static_cast<int>(table.size()) - excludedAtEnd;
    return length > 1 ? Random().Range(1, length) : 0;
}

bool HostInTreehouse() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // All three must hold: a session, a level select controller in it, and this peer being the
    // host. The two treehouse checkboxes do nothing otherwise.
    return session && session->CurrentLevelSelectController && session->IsHost();
}

}  // namespace

void TabletRulesScreen::OnClickRandomizeModifiers() {
    GameSettings& settings = GameSettings::GetInstance();
    // The default modifiers are written first because the preset below is taken from the current
    // rules. Without this, modifiers from an earlier click would remain and pile up under the new
    // ones.
    settings.DefaultRuleset().mods.WriteToModSettings(false);

    auto preset = GameRulePreset::GetRulesetFromCurrentRules();
    const int count = Random().Value() < RareManyChance ? ManyModifiers : Random().Range(3, 6);
    RandomizeModifiers(preset, count);
    // The preset holds a copy of all the current rules, but just the last flag, modifiers, is set,
    // so rules, points and blocks are left as they are.
    settings.ApplyTemporaryRuleset(preset, false, false, false, true);
    OnPresetLoaded(nullptr, true);
    AnimateChangeToRuleset(nullptr);

    MsgApplyRuleset message;
    // A drawn set has no index that a peer could look up, so it travels as text. The index of -1
    // tells `ApplyRulesetFromMessage` to read that text.
    message.rulesetXML = preset.GetRulesetXmlString();
    message.premadeIdx = -1;
    message.applyMods = true;
    // A temporary set is applied by the receivers without the chat line about a loaded preset.
    message.temporary = true;
    if (Net::IsRunning()) Net::SendToHost(message);
    GameEventManager::SendEvent(ModifiersChangedEvent{TabletRule::None});

    // Holds the modifier buttons for a moment, so quick clicks do not start one draw after
    // another. The routine uses the group without a check, so it must exist here.
    if (ModifierDisableGroup) StartRoutine(randomModifierBuffer(LockSeconds));
}

void TabletRulesScreen::RandomizeModifiers(GameRulePreset& ruleset, int num) {
    if (num <= 0) return;
    std::vector<TabletRule> left(std::begin(Candidates), std::end(Candidates));
    std::vector<TabletRule> chosen;
    // Moves an entry from `left` to `chosen`, so no modifier is drawn twice. The entry is copied
    // before the erase, which shifts the later ones down.
    const auto take = [&](size_t index) {
        chosen.push_back(left[index]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    };
    // The first modifier is drawn with equal odds, as there is no earlier one to weigh it by.
    take(static_cast<size_t>(Random().Range(0, static_cast<int>(left.size()))));
    const int first = ToInt(chosen.front());

    // Every later draw is weighed by the first modifier's row; what the drawn ones leave falls to the last entry.
    for (int pick = 1; pick < num && !left.empty(); ++pick) {
        // The weights are subtracted from x until it is used up. With x at 0.5 and weights of 0.2,
        // 0.2 and 0.3, x goes to 0.3, 0.1 and then below 0, so index 2 is taken.
        float x = Random().Value();
        size_t index = 0;
        // The loop stops short of the last entry, so the index stays within `left` even when the
        // remaining weights add up to less than x.
        for (; index + 1 < left.size(); ++index) {
            x -= ModifierPairMatrix::GetValue(first, ToInt(left[index]), true);
            if (x <= 0) break;
        }
        take(index);
    }
    // The values are written after the whole draw, so the picks depend on the pair weights and not
    // on the modes chosen.
    for (TabletRule modifier : chosen) DoRandomizeModifier(ruleset, modifier);
}

void TabletRulesScreen::DoRandomizeModifier(GameRulePreset& ruleset, TabletRule modifier) {
    Log::Warning("Randomizing modifier: {}", EnumName(modifier));
    // The live modifiers serve here just for the lengths of their tables; the results go into the
    // given ruleset and take effect when the caller applies it.
    const Modifiers& live = Modifiers::GetInstance();
    ModSource& mods = ruleset.mods;
    // Gives 1, 2 or 3, for modes that have no table in `Modifiers` to measure.
    const auto oneToThree = [] { return Random().Range(1, 4); };
    switch (modifier) {
        case TabletRule::ModifierGravity: mods.GravityMode = AwayFromDefault(live.GravityValues); break;
        case TabletRule::ModifierJumpSpeed: mods.JumpSpeedMode = AwayFromDefault(live.JumpSpeedValues); break;
        case TabletRule::ModifierSprintSpeed: mods.SprintSpeedMode = AwayFromDefault(live.SprintModifiers); break;
        // A plain switch has no mode to draw, so being chosen simply turns it on.
        case TabletRule::ModifierWallJumpsDisabled: mods.WallJumpsDisabled = true; break;
        case TabletRule::ModifierGameSpeed: mods.GameSpeedMode = AwayFromDefault(live.GameSpeedValues); break;
        case TabletRule::ModifierDanceInvincibility: mods.DanceInvincibility = true; break;
        case TabletRule::ModifierPlatformSpeed:
            mods.PlatformSpeedMode = AwayFromDefault(live.PlatformMoveSpeedValues);
            break;
        case TabletRule::ModifierRateOfFire: mods.RateOfFireMode = AwayFromDefault(live.RateOfFireValues); break;
        case TabletRule::ModifierMultiJump: mods.MultiJumpMode = AwayFromDefault(live.MultiJumpValues); break;
        case TabletRule::ModifierProjectilesExplode:
            // The largest explosion is left for the rule edit dialog.
            mods.ProjectileExplosionMode = AwayFromDefault(live.ProjectileExplosionScales, 1);
            break;
        case TabletRule::ModifierCharacterSize: mods.CharacterSizeMode = AwayFromDefault(live.CharacterScales); break;
        case TabletRule::ModifierJetpackMode: mods.JetpackMode = true; break;
        case TabletRule::ModifierPostDeathBehaviorMode: mods.PostDeathBehaviorMode = oneToThree(); break;
        case TabletRule::ModifierMirrorLevel: mods.CameraFlipMode = oneToThree(); break;
        // Meteors and lava share one table of times but draw from it separately, so their times
        // can differ when both are chosen.
        case TabletRule::ModifierDoomsdayMeteors:
            mods.DoomsdayMeteorsMode = AwayFromDefault(live.DoomsdayModifierTimes);
            break;
        case TabletRule::ModifierDoomsdayLava:
            mods.DoomsdayLavaMode = AwayFromDefault(live.DoomsdayModifierTimes);
            break;
        case TabletRule::ModifierPlayerPlayerCollisions: mods.PlayerPlayerCollisions = true; break;
        case TabletRule::ModifierProjectileSpeed:
            mods.ProjectileSpeedMode = AwayFromDefault(live.ProjectileSpeedValues);
            break;
        case TabletRule::ModifierInvisibility: mods.InvisibilityMode = oneToThree(); break;
        case TabletRule::ModifierFrictionless: mods.Frictionless = true; break;
        // A rule without a case leaves the ruleset unchanged.
        default: break;
    }
}

Routine TabletRulesScreen::randomModifierBuffer(float time) {
    ModifierDisableGroup->SetDisabled(true);
    // Counts unscaled time because the game speed may be one of the modifiers just drawn; scaled
    // time would make the lock longer or shorter with it. The group is enabled again on the first
    // frame where the sum reaches the given time.
    for (float waited = 0; waited < time; waited += Time::UnscaledDelta()) co_await NextFrame();
    ModifierDisableGroup->SetDisabled(false);
}

void TabletRulesScreen::OnTogglePreviewModsInTreehouse() {
    if (!HostInTreehouse() || !previewModifiersToggle) return;
    Modifiers& mods = Modifiers::GetInstance();
    const bool value = previewModifiersToggle->Value();
    mods.modsPreview = value;
    // The preview takes effect at once: the flag and the applied state are both set before
    // `OnModifiersDynamicChange` runs, so what that call refreshes sees the new state.
    mods.SetModsApplied(value);
    MarkRulesDirty(false);
    mods.OnModifiersDynamicChange();
    TabletModalOverlay::BroadcastRuleChange(TabletRule::ModifierPreviewModsInTreehouse, 0, 0, value);
}

void TabletRulesScreen::OnToggleForceLobbyModifiers() {
    if (!HostInTreehouse() || !forceLobbyModifiersToggle) return;
    const bool value = forceLobbyModifiersToggle->Value();
    // Unlike the preview, this just stores the flag; the modifiers in force are not applied anew.
    Modifiers::GetInstance().forceLobbyModifiers = value;
    MarkRulesDirty(false);
    TabletModalOverlay::BroadcastRuleChange(TabletRule::ModifierForceLobbyModifiers, 0, 0, value);
}

}  // namespace brambleton
