// Keeping every peer's rule book in step with the host: the "modified" mark, the preset name, preset loads, and the
// rule messages that the clients apply.

#include <string>
#include <vector>

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/text/utf8.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/events/save_events.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/modifiers/modifier_modes.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/stages/treehouse_control.h"
#include "game/core/state/game_state.h"
#include "game/core/tween/composite_tweeners.h"
#include "game/core/tween/property_tweeners.h"
#include "game/core/xml/xml_document.h"
#include "game/hud/chat_display.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/tablet/rules/tablet_block_list.h"
#include "game/tablet/rules/tablet_rule_utility.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

namespace {

// The length of one half of the flip, so a full name change takes 0.4 seconds.
constexpr float NameFlipSeconds = 0.2f;
// The comparison is a strict less-than: 80 characters still get the larger size, and 81 get the
// smaller one.
constexpr size_t ShortDescriptionLength = 81;
constexpr int ShortDescriptionSize = 50;
constexpr int LongDescriptionSize = 46;  // The smallest text the tablet shows at 720p.
constexpr int CheatRespawns = 30;

bool IsHost() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Without a session this is false, so offline play sends no dirty message.
    return session && session->IsHost();
}

bool InTreehouse() {
    return static_cast<bool>(ITreehouseControl::Current());
}

template <class Enum>
int CountOf() {
    // Used as an upper bound for received numbers, which holds for enumerations that count up from
    // 0 without gaps.
    return Count(EnumValues<Enum>());
}

/// A modifier chosen from a table; a received selection must be one of its entries.
struct ModeRule {
    TabletRule rule;
    // A pointer to the member that stores the chosen index, which lets a single assignment in
    // `ApplyRuleFromMessage` serve all the rows.
    int Modifiers::*selection;
    // A function and not a number, because the table lengths are read from the live `Modifiers`
    // object at the time of the check.
    int (*entries)(const Modifiers&);
};

// Both the bounds check and the assignment look rules up here, so a row added to this table is
// checked and applied with no further case. The entries of a row must measure the same table that
// its selection indexes.
constexpr ModeRule ModeRules[] = {
    {TabletRule::ModifierGravity, &Modifiers::GravityMode, [](const Modifiers& m) { return Count(m.GravityValues); }},
    {TabletRule::ModifierJumpSpeed, &Modifiers::JumpSpeedMode,
     [](const Modifiers& m) { return Count(m.JumpSpeedValues); }},
    {TabletRule::ModifierSprintSpeed, &Modifiers::SprintSpeedMode,
     [](const Modifiers& m) { return Count(m.SprintModifiers); }},
    {TabletRule::ModifierGameSpeed, &Modifiers::GameSpeedMode,
     [](const Modifiers& m) { return Count(m.GameSpeedValues); }},
    {TabletRule::ModifierPlatformSpeed, &Modifiers::PlatformSpeedMode,
     [](const Modifiers& m) { return Count(m.PlatformMoveSpeedValues); }},
    {TabletRule::ModifierRateOfFire, &Modifiers::RateOfFireMode,
     [](const Modifiers& m) { return Count(m.RateOfFireValues); }},
    {TabletRule::ModifierMultiJump, &Modifiers::MultiJumpMode,
     [](const Modifiers& m) { return Count(m.MultiJumpValues); }},
    {TabletRule::ModifierProjectilesExplode, &Modifiers::ProjectileExplosionMode,
     [](const Modifiers& m) { return Count(m.ProjectileExplosionScales); }},
    {TabletRule::ModifierCharacterSize, &Modifiers::CharacterSizeMode,
     [](const Modifiers& m) { return Count(m.CharacterScales); }},
    {TabletRule::ModifierPostDeathBehaviorMode, &Modifiers::PostDeathBehaviorMode,
     [](const Modifiers&) { return CountOf<PostDeathBehaviors>(); }},
    {TabletRule::ModifierMirrorLevel, &Modifiers::CameraFlipMode,
     [](const Modifiers&) { return CountOf<CameraFlipModes>(); }},
    {TabletRule::ModifierDoomsdayMeteors, &Modifiers::DoomsdayMeteorsMode,
     [](const Modifiers& m) { return Count(m.DoomsdayModifierTimes); }},
    {TabletRule::ModifierDoomsdayLava, &Modifiers::DoomsdayLavaMode,
     [](const Modifiers& m) { return Count(m.DoomsdayModifierTimes); }},
    {TabletRule::ModifierProjectileSpeed, &Modifiers::ProjectileSpeedMode,
     [](const Modifiers& m) { return Count(m.ProjectileSpeedValues); }},
    {TabletRule::ModifierInvisibility, &Modifiers::invisibilityMode,
     [](const Modifiers&) { return CountOf<InvisibilityModes>(); }},
};

// A modifier that is just on or off. It is taken from the message's flag, so it has no range to
// check.
struct FlagRule {
    TabletRule rule;
    bool Modifiers::*flag;
};

constexpr FlagRule FlagRules[] = {
    {TabletRule::ModifierWallJumpsDisabled, &Modifiers::wallJumpsDisabled},
    {TabletRule::ModifierWallSlidesDisabled, &Modifiers::wallSlidesDisabled},
    {TabletRule::ModifierDanceInvincibility, &Modifiers::danceInvincibility},
    {TabletRule::ModifierMirrorControls, &Modifiers::mirrorControls},
    {TabletRule::ModifierJetpackMode, &Modifiers::jetpackMode},
    {TabletRule::ModifierPlayerPlayerCollisions, &Modifiers::playerPlayerCollisions},
    {TabletRule::ModifierForceLobbyModifiers, &Modifiers::forceLobbyModifiers},
    {TabletRule::ModifierFrictionless, &Modifiers::frictionless},
};

template <class Row, size_t Size>
const Row* FindRule(const Row (&rows)[Size], TabletRule rule) {
    // A plain walk that returns the first match, so a rule should appear once per table. Null
    // means that the rule is not of this kind, and callers use that to try the next one.
    for (const Row& row : rows)
        if (row.rule == rule) return &row;
    return nullptr;
}

bool IsPointType(int value) {
    // Relies on the point types being numbered from 0, with `fourth` as the highest.
    return value >= 0 && value <= ToInt(PointBlockType::fourth);
}

template <class Enum>
bool Names(int value) {
    // Asks whether the number matches a declared enumerator, which also rejects gaps that a simple
    // range check would let through.
    return IsDeclared(static_cast<Enum>(value));
}

/// Whether a received rule holds values that its tables and enumerations have; false is logged.
bool IsWithinBounds(const MsgGameRuleSet& message) {
    // Starts as true, so a rule with neither a case nor a table row, such as `PointsToWin`, is
    // accepted as it is.
    bool fits = true;
    switch (message.NewRule) {
        case TabletRule::LengthLimit: fits = Names<GameLimitType>(message.Value); break;
        case TabletRule::DoublePartyBox: fits = Names<DoublePartyBox>(message.Value); break;
        case TabletRule::PointValue:
        // For both point rules `Value` names the point type; the amount or state is in `Value2`.
        case TabletRule::PointEnabled: fits = IsPointType(message.Value); break;
        case TabletRule::RespawnMode: fits = Names<RespawnMode>(message.Value); break;
        case TabletRule::PartyBoxMode: fits = Names<PartyBoxMode>(message.Value); break;
        default:
            // The number will be stored as an index into the modifier's table, so it must lie from
            // 0 to one below the length. A table with 5 entries accepts 0 to 4.
            if (const ModeRule* row = FindRule(ModeRules, message.NewRule))
                fits = message.Value >= 0 && message.Value < row->entries(Modifiers::GetInstance());
            break;
    }
    if (!fits)
        Log::Warning("Ignored the rule {} = {}, {}: it is outside its bounds", EnumName(message.NewRule), message.Value,
                     message.Value2);
    return fits;
}

}  // namespace

// The "modified" mark

void TabletRulesScreen::MarkRulesDirty(bool force) {
    // Called ahead of the early return, so the settings hear of each change and not just of the
    // first one.
    GameSettings::GetInstance().OnRulesDirty();
    // Local edits pass false and are announced once until the mark is cleared. A client handling
    // the host's message passes true, so that it shows the custom name and notice even if it is
    // already marked.
    if (!force && rulesDirty) return;
    rulesDirty = true;
    AnimateChangeToRuleset(nullptr);
    ShowChatNotice(Localization::Translate("RuleBook/Presets/HostCustomizingRules"), false);
    // A client reaches this point through the host's own message, so it must not send that message
    // on.
    if (IsHost()) {
        MsgRulesetDirty message;
        message.dirty = true;
        Net::SendToHost(message);
    }
}

void TabletRulesScreen::ShowChatNotice(const std::string& text, bool isChatMessage) const {
    // Without a chat display the notice is dropped; nothing stores it for later.
    if (!GameState::ChatSystem) return;
    ChatMessageDetails details;
    details.Animal = Animals::NONE;
    details.UserNameColor = GameSettings::GetInstance().SystemColor;
    details.Message = text;
    details.EmoteType = EmoteMeanings::CHAT_Text;
    details.NetworkNumber = 0;
    details.isChatMessage = isChatMessage;
    GameState::ChatSystem->DisplayNewMessage(details);
}

// Loading presets

void TabletRulesScreen::OnPresetLoaded(const GameRulePreset* preset, bool partial) {
    // The settings must already hold the new values, since the updates below read them. A partial
    // load mixes a preset with whatever was there, so no single name fits: it shows as custom and
    // counts as modified. A whole load shows the preset's name and clears the mark.
    if (partial) {
        AnimateChangeToRuleset(nullptr);
        MarkRulesDirty(false);
    } else {
        AnimateChangeToRuleset(preset);
        rulesDirty = false;
    }
    // All four groups are refreshed even after a partial load, so the caller need not say which
    // pages changed.
    UpdateAllRuleButtons();
    UpdateAllPointButtons();
    UpdateAllBlockSettings();
    UpdateAllModifierButtons();
    Modifiers::GetInstance().OnModifiersDynamicChange();
}

void TabletRulesScreen::LoadPreset(int presetIdx, bool loadRules, bool loadPoints, bool loadBlocks, bool loadMods) {
    GameSettings& live = GameSettings::GetInstance();
    // Checked before anything is written, so an unknown index leaves the rules and the other
    // players untouched.
    if (!live.GetRulesetByIndex(presetIdx)) return Log::Error("There is no preset {} to load", presetIdx);
    // Only all four parts together make the rules equal to the preset; with any part left out, the
    // load takes the partial path and ends as custom.
    if (loadRules && loadPoints && loadBlocks && loadMods) {
        live.ToPreset(presetIdx);
        OnPresetLoaded(live.GetCurrentRuleset().get(), false);
    } else {
        live.PartialLoadPreset(presetIdx, loadRules, loadPoints, loadBlocks, loadMods);
        OnPresetLoaded(nullptr, true);
    }
    // Sent after the host has applied the load itself, because the host ignores this message when
    // it comes back.
    NotifyPresetLoad(presetIdx, loadRules, loadPoints, loadBlocks, loadMods);
}

void TabletRulesScreen::NotifyPresetLoad(int presetIdx, bool loadRules, bool loadPoints, bool loadBlocks,
                                         bool loadMods) {
    const GameSettings::PresetPtr preset = GameSettings::GetInstance().GetRulesetByIndex(presetIdx);
    // Looked up again because `ConfirmResetAll` comes here without passing through `LoadPreset`.
    if (!preset) return Log::Error("There is no preset {} to tell the others of", presetIdx);
    MsgApplyRuleset message;
    // Premade presets go by index, the others as text. Premade preset 3 is sent as 3 with no text,
    // while a saved preset is sent as -1 with its XML, so the receiver does not need to have it.
    message.premadeIdx = preset->IsPremade ? presetIdx : -1;
    if (!preset->IsPremade) message.rulesetXML = preset->GetRulesetXmlString();
    message.applyRules = loadRules;
    message.applyPoints = loadPoints;
    message.applyBlocks = loadBlocks;
    message.applyMods = loadMods;
    message.temporary = false;
    // Without a session there is nobody to tell, but the chat line below still appears.
    if (LobbyManager::instance()) Net::SendToHost(message);
    ShowPresetLoadMessage(*preset, loadRules, loadPoints, loadBlocks, loadMods);
    // A partial load keeps the mark that `OnPresetLoaded` has set.
    if (loadRules && loadPoints && loadBlocks && loadMods) rulesDirty = false;
}

void TabletRulesScreen::ShowPresetLoadMessage(const GameRulePreset& preset, bool applyRules, bool applyPoints,
                                              bool applyBlocks, bool applyMods) {
    const GameSettings& live = GameSettings::GetInstance();
    // Compares addresses, not contents. A preset rebuilt from received text is therefore not taken
    // for the default, even if its values are the same.
    const bool isDefault = &preset == &live.DefaultRuleset();
    const std::string name = preset.GetNameString();
    std::string text;
    // Modifiers are left out of this test, so rules, points and blocks together already read as a
    // full load, with or without modifiers.
    if (applyRules && applyPoints && applyBlocks) {
        const char* term = isDefault          ? "RuleBook/Presets/HostResetAllRules"
                           : preset.IsPremade ? "RuleBook/Presets/HostLoadedBuiltinPreset"
                                              : "RuleBook/Presets/HostLoadedCustomPreset";
        text = Localization::Translate(term, name);
    } else {
        std::vector<std::string> parts;
        if (applyRules) parts.push_back(Localization::Translate("RuleBook/Game Rules"));
        if (applyPoints) parts.push_back(Localization::Translate("RuleBook/Presets/PointSettings"));
        if (applyBlocks) parts.push_back(Localization::Translate("RuleBook/Presets/BlockSettings"));
        if (applyMods) parts.push_back(Localization::Translate("Modifiers/ModifiersTitle"));
        // There are at most three parts here, because the case with rules, points and blocks all
        // set was handled above. Points and modifiers, for example, give two parts, named in that
        // order.
        switch (parts.size()) {
            case 3:
                text = Localization::Translate("RuleBook/Presets/HostLoadedThreeParts", parts[0], parts[1], parts[2],
                                               name);
                break;
            case 2:
                text = Localization::Translate("RuleBook/Presets/HostLoadedTwoParts", parts[0], parts[1], name);
                break;
            case 1:
                // One page of the default preset reads as a page reset and needs no preset name;
                // this is the text behind the page reset buttons.
                text = isDefault ? Localization::Translate("RuleBook/Presets/PageResetToDefault", parts[0])
                                 : Localization::Translate("RuleBook/Presets/HostLoadedOnePart", parts[0], name);
                break;
            // Reached when no part is flagged at all, so the line falls back to the general
            // notice.
            default: text = Localization::Translate("RuleBook/Presets/HostCustomizingRules"); break;
        }
    }
    ShowChatNotice(text, true);
}

// The preset's name and description

void TabletRulesScreen::UpdateRulesetText(const GameRulePreset* preset) {
    // No preset means custom rules, which have a translated name and description of their own.
    if (preset) return UpdateRulesetText(preset->GetNameString(), preset->GetDescriptionString(), !preset->IsPremade);
    UpdateRulesetText(Localization::Translate("RuleBook/Presets/Custom"),
                      Localization::Translate("RuleBook/Presets/CustomDescription"), false);
}

void TabletRulesScreen::UpdateRulesetText(const std::string& rulesetName, const std::string& rulesetDescription, bool) {
    // There is no word filter on this platform, so a player's preset shows as it was typed.
    rulesetNameText->SetText(rulesetName);
    // The label is looked up because the font size is set on it; if it is not found, the text
    // still changes and the size stays.
    const Ref<Label> description = rulesetDescriptionText->Find<Label>();
    if (rulesetDescription.empty()) {
        rulesetDescriptionText->SetText(Localization::Translate("RuleBook/Presets/NoDescription"));
        if (description) description->SetFontSize(ShortDescriptionSize);
    } else {
        rulesetDescriptionText->SetText(rulesetDescription);
        // Counts characters and not bytes, so a description in a script with multi-byte characters
        // is not shrunk too early.
        const bool isShort = Utf8::Length(rulesetDescription) < ShortDescriptionLength;
        if (description) description->SetFontSize(isShort ? ShortDescriptionSize : LongDescriptionSize);
    }
}

void TabletRulesScreen::AnimateChangeToRuleset(const GameRulePreset* preset) {
    // A preset without a name is shown as custom, since the flip would otherwise end on an empty
    // title.
    if (preset && !preset->GetNameString().empty()) {
        rulesetNameAnim =
            AnimateRulesetNameChange(preset->GetNameString(), preset->GetDescriptionString(), !preset->IsPremade);
    } else {
        rulesetNameAnim =
            AnimateRulesetNameChange(Localization::Translate("RuleBook/Presets/Custom"),
                                     Localization::Translate("RuleBook/Presets/CustomDescription"), false);
    }
}

// The texts are taken by value because they are used well after the call returns, when the
// caller's strings may be gone. The preset itself is not kept, so a caller may pass one that lives
// on its stack, as `ApplyRulesetFromMessage` does.
Routine TabletRulesScreen::AnimateRulesetNameChange(std::string rulesetName, std::string rulesetDescription,
                                                    bool enableFilter) {
    const Ref<TabletRulesScreen> self = this;
    const Ref<Object> info = rulesetInfoContainer;
    SequenceTweener flip;
    // Waits until the main page is showing, so the flip is not played behind another one. The wait
    // also ends if the screen is gone, as the condition could not come true otherwise.
    flip.Add(WaitForConditionTweener([self] { return !self || self->subdialogController->IsOnMainSubdialog(); }));
    // Narrows the panel to zero width and swaps the text at that moment, when it cannot be seen;
    // the second tween opens it again with the new text.
    flip.Add(LocalScaleTweener(*info, Vec3(1), Vec3(0, 1, 1), NameFlipSeconds, Easings::Functions::BackEaseIn)
                 .SetOnFinish([self, rulesetName, rulesetDescription, enableFilter] {
                     if (self) self->UpdateRulesetText(rulesetName, rulesetDescription, enableFilter);
                 }));
    flip.Add(LocalScaleTweener(*info, Vec3(0, 1, 1), Vec3(1), NameFlipSeconds, Easings::Functions::ExponentialEaseOut));
    return std::move(flip).Animate();
}

// Events

void TabletRulesScreen::ChangeListener(bool adding) {
    // Adding and removing share one list, so the two cannot drift apart. An event type listed here
    // needs its own branch in `handleEvent`.
    GameEventManager::ChangeListener<NetworkMessageReceivedEvent, SpecialUIEvent, LanguageChangeEvent,
                                     CheatKonamiEvent>(this, adding);
}

void TabletRulesScreen::handleEvent(const GameEvent& event) {
    if (const auto* received = event.As<NetworkMessageReceivedEvent>()) {
        if (!received->ReadMessage) return;
        switch (received->ReadMessage->GetId()) {
            case MsgSetBlockFrequency::Id:
            case MsgSetAllBlockFrequencies::Id:
            case MsgSendAllBlockFrequencies::Id:
                // Block frequencies belong to the block list, which gets the whole event on the
                // host and the clients alike.
                if (tabletBlockList) tabletBlockList->PassRuleEvent(event);
                return;
            default: break;
        }
        if (const auto* dirty = MessageIn<MsgRulesetDirty>(event)) {
            // The host set its mark before it sent this. Marking again with force would make it
            // send the message once more.
            if (IsHost()) return;
            if (dirty->dirty) return MarkRulesDirty(true);
            // Clears the mark alone; the name and buttons change when a preset message is applied.
            rulesDirty = false;
            return;
        }
        if (const auto* apply = MessageIn<MsgApplyRuleset>(event)) {
            // The host applied the preset before sending it, so it has nothing left to do.
            if (IsHost()) return;
            // The treehouse hands rule changes on only once its rule book is ready, in the order they came.
            if (const Ref<ITreehouseControl> treehouse = ITreehouseControl::Current()) {
                // The message is copied into the callback because the call may be put off until
                // after this event has ended.
                treehouse->ExecuteOnRuleBookInitialized([self = Ref<TabletRulesScreen>(this), copy = *apply] {
                    if (self) self->ApplyRulesetFromMessage(copy);
                });
            } else {
                ApplyRulesetFromMessage(*apply);
            }
            return;
        }
        if (const auto* rule = MessageIn<MsgGameRuleSet>(event)) {
            if (rule->NewRule == TabletRule::None) return;
            // The host already holds the new value, so applying it and updating the button is for
            // clients. The modifier event further down is raised for both.
            if (!IsHost()) {
                // Must come before the apply step, which casts the number to an enumeration or
                // stores it as a table index without looking at it again.
                if (!IsWithinBounds(*rule)) return;
                ApplyRuleFromMessage(*rule);
                // Point rules have one button per point type, so the type is passed along to find
                // the right one; other rules have a single line and use 0.
                const bool pointRule =
                    rule->NewRule == TabletRule::PointValue || rule->NewRule == TabletRule::PointEnabled;
                UpdateButtonValue(rule->NewRule, pointRule ? rule->Value : 0);
            }
            // Raised after the rule is applied, so listeners on a client read the new value.
            if (TabletRuleUtility::IsRuleModifierChange(rule->NewRule))
                GameEventManager::SendEvent(ModifiersChangedEvent{.rule = rule->NewRule});
        }
        return;
    }
    if (const auto* special = event.As<SpecialUIEvent>()) {
        if (special->SpecialUIType != SpecialUIEvent::SpecialUI::NOITEMSELECTED) return;
        ShowUserMessage({.Text = Localization::Translate("RuleBook/OneBlockMessage"),
                         .Duration = 2,
                         .Priority = UserMsgPriority::hi,
                         .TiedToCurrentScene = true});
        return;
    }
    if (event.Is<LanguageChangeEvent>()) {
        // The labels hold text that is already translated, so a language change has to set them
        // again. The name is replaced at once, without the flip.
        UpdateRulesetText(GameSettings::GetInstance().GetCurrentRuleset().get());
        UpdateAllModifierButtons();
        UpdateAllRuleButtons();
        return;
    }
    if (event.Is<CheatKonamiEvent>()) ShowRespawnCheat();
}

void TabletRulesScreen::ShowRespawnCheat() {
    // Changes the label alone and leaves the settings as they are. With respawns off, the text is
    // built as if they were per match; otherwise the current mode is kept, in both cases with a
    // count of 30.
    const RespawnMode current = GameSettings::GetInstance().respawnMode;
    const RespawnMode shown = current == RespawnMode::Off ? RespawnMode::RespawnsPerMatch : current;
    respawnModeLabel->SetText(GameSettings::GetRespawnModeValueString(shown, CheatRespawns));
    SetLineModified(*respawnModeLabel, false);
}

// Clients alone come here from `handleEvent`, after `IsWithinBounds` has accepted the rule. The
// switch takes the rules that need steps of their own; the rest are looked up in the two tables.
void TabletRulesScreen::ApplyRuleFromMessage(const MsgGameRuleSet& message) {
    GameSettings& live = GameSettings::GetInstance();
    Modifiers& mods = Modifiers::GetInstance();
    const int value = message.Value;
    const int value2 = message.Value2;
    switch (message.NewRule) {
        case TabletRule::PointsToWin: return live.SetMaxScore(value);
        case TabletRule::LengthLimit:
            live.SetGameLimitType(static_cast<GameLimitType>(value));
            // `Value2` means minutes or rounds depending on the type just set, so the type is
            // written first and then read back. For other limit types the number is not used.
            if (live.GameLimitType() == GameLimitType::TIME) live.SetMaxTime(value2);
            if (live.GameLimitType() == GameLimitType::ROUNDS) live.SetMaxRounds(value2);
            return;
        case TabletRule::PlacementTimer:
            live.PlaceTime = static_cast<float>(value);
            // A time of 0 turns the timer off, so one number carries both the length and the
            // switch.
            live.UsePlaceTimer = value > 0;
            return;
        case TabletRule::RunTimeLimit: live.RunTimerLimit = value; return;
        case TabletRule::DoublePartyBox: live.DoublePartyBox = static_cast<DoublePartyBox>(value); return;
        case TabletRule::PiecesPerRound: live.CreativePiecesPerRound = value; return;
        case TabletRule::PointValue: return live.SetPointTypeValue(static_cast<PointBlockType>(value), value2);
        case TabletRule::PointEnabled:
            // Off says nothing of the always-award flag, which the host keeps for when the type is on again.
            live.SetPointTypeEnabled(static_cast<PointBlockType>(value), value2 != 0);
            // Decodes what `PointState` packed: 2 turns on the type and its flag, 1 turns on the
            // type and clears the flag, and 0 turns off the type and leaves the flag.
            if (value2 != 0) live.SetAlwaysAwardPointType(static_cast<PointBlockType>(value), value2 == 2);
            return;
        case TabletRule::OnlineSettingsAFKKickTime: live.CurrentLobbyAFKAutoKickTime = value; return;
        case TabletRule::RespawnMode:
            live.respawnMode = static_cast<RespawnMode>(value);
            // The count is taken for modes 1 to 3; any other mode keeps the earlier count.
            if (value >= 1 && value <= 3) live.numRespawns = value2;
            return;
        case TabletRule::PartyBoxMode: live.partyBoxMode = static_cast<PartyBoxMode>(value); return;
        case TabletRule::CompetitiveRandomizer: live.competitiveRandomizer = message.Valueb; return;
        case TabletRule::ModifierPreviewModsInTreehouse:
            mods.modsPreview = message.Valueb;
            // The preference is stored wherever the client is, but the modifiers are switched on
            // or off just when it stands in the treehouse.
            if (InTreehouse()) mods.SetModsApplied(mods.modsPreview);
            mods.OnModifiersDynamicChange();
            return;
        default: break;
    }
    if (const ModeRule* row = FindRule(ModeRules, message.NewRule)) {
        mods.*row->selection = value;
        // The time scale does not follow the selection by itself, so it is set here, after the new
        // selection is stored.
        if (message.NewRule == TabletRule::ModifierGameSpeed) Time::SetScale(mods.GameSpeed());
        // These two get an immediate refresh; for the other table rows storing the selection is
        // all that happens here.
        if (message.NewRule == TabletRule::ModifierRateOfFire || message.NewRule == TabletRule::ModifierCharacterSize)
            mods.OnModifiersDynamicChange();
        return;
    }
    // A rule found in neither table changes nothing.
    if (const FlagRule* row = FindRule(FlagRules, message.NewRule)) mods.*row->flag = message.Valueb;
}

void TabletRulesScreen::ApplyRulesetFromMessage(const MsgApplyRuleset& message) {
    GameSettings& live = GameSettings::GetInstance();
    // Decides, as in `LoadPreset`, between showing the preset's name and showing the rules as
    // custom.
    const bool whole = message.applyRules && message.applyPoints && message.applyBlocks && message.applyMods;
    if (message.premadeIdx == -1) {
        GameRulePreset preset;
        // The text is read into a local preset before any setting is touched, so text that cannot
        // be read leaves the current rules in place.
        try {
            const XmlDocument document = ParseXml(message.rulesetXML);
            // Thrown into the handler just below, so a wrong root element ends the same way as a
            // parse error.
            if (std::string_view(document->document_element().name()) != "Ruleset")
                throw std::runtime_error("it holds no ruleset");
            preset.LoadRulesetFromXML(*document);
        } catch (const std::exception& failure) {
            return Log::Warning("Ignored a preset from the host that could not be read: {}", failure.what());
        }
        // Whatever the text says, a preset that comes as text is nobody's premade one.
        preset.IsPremade = false;
        preset.NameHasLocalization = false;
        // Asked before the preset is applied; afterwards its modifiers would match the current
        // ones and the change would go unnoticed.
        const bool modsChange = message.applyMods && !preset.mods.IsCurrentlyApplied();
        live.ApplyTemporaryRuleset(preset, message.applyRules, message.applyPoints, message.applyBlocks,
                                   message.applyMods);
        if (whole) {
            OnPresetLoaded(&preset, false);
        } else {
            OnPresetLoaded(nullptr, true);
        }
        // Temporary sets, such as the randomizer's, are applied without a line in the chat.
        if (!message.temporary)
            ShowPresetLoadMessage(preset, message.applyRules, message.applyPoints, message.applyBlocks,
                                  message.applyMods);
        if (modsChange) GameEventManager::SendEvent(ModifiersChangedEvent{.rule = TabletRule::None});
        return;
    }
    const GameSettings::PresetPtr preset = live.GetRulesetByIndex(message.premadeIdx);
    // An index is accepted just for premade presets, matching the sender, which passes all others
    // as text.
    if (!preset || !preset->IsPremade)
        return Log::Warning("Ignored the preset {} from the host: there is no such premade preset", message.premadeIdx);
    // As with the text preset, the comparison has to come before the load.
    const bool modsChange = message.applyMods && !preset->mods.IsCurrentlyApplied();
    // Follows the same two paths as `LoadPreset` but leaves out `NotifyPresetLoad`, so a client
    // does not send the preset back.
    if (whole) {
        live.ToPreset(message.premadeIdx);
        OnPresetLoaded(live.GetCurrentRuleset().get(), false);
    } else {
        live.PartialLoadPreset(message.premadeIdx, message.applyRules, message.applyPoints, message.applyBlocks,
                               message.applyMods);
        OnPresetLoaded(nullptr, true);
    }
    if (!message.temporary)
        ShowPresetLoadMessage(*preset, message.applyRules, message.applyPoints, message.applyBlocks, message.applyMods);
    // Comes last, when the settings and buttons already show the new modifiers.
    if (modsChange) GameEventManager::SendEvent(ModifiersChangedEvent{.rule = TabletRule::None});
}

}  // namespace brambleton
