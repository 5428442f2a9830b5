// What the rule dialog shows and changes for each match rule and modifier.

#include <string>

#include "engine/assets/counted_text.h"
#include "engine/assets/localization.h"
#include "engine/scene/frame/time.h"
#include "engine/system/text/enum_names.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/util/data_model.h"
#include "game/tablet/overlays/tablet_modal_overlay.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggle_button_group.h"

namespace brambleton {

namespace {

// One press of plus or minus moves MaxTime by this much, and the label divides by the same number,
// so 300 stored seconds read as 5 minutes and a press changes the text by exactly one.
constexpr int TimeStepSeconds = 60;
constexpr int PlaceTimeStepSeconds = 5;
constexpr int RunTimerFineStepSeconds = 15;
constexpr int RunTimerCoarseStepSeconds = 30;
// Plus from this value already takes the coarse step, while minus from it still takes the fine
// one. Presses therefore run 45, 60, 90 upwards and 90, 60, 45 back down, on the same stops.
constexpr int RunTimerCoarseFromSeconds = 60;

/// What "after the message" a modifier needs beyond its stored value.
enum class Afterwards { Nothing, TimeScale, DynamicChange };

/// A modifier chosen from a row of buttons, button i for mode i.
struct ChoiceModifier {
    TabletRule rule;
    const char* title;
    // Data model entry that holds the pending value. Opening, pressing a button and applying all
    // reach it by this name.
    const char* key;
    // A pointer to member lets the constant table name a container without an overlay instance;
    // OpenLayout resolves it against its own object. Several rows may share one container.
    Ref<Object> TabletModalOverlay::*container;
    int Modifiers::*selection;
    // Extra step that ApplyRule runs once the mode is stored: the time scale is set before the
    // broadcast, the dynamic change comes last.
    Afterwards afterwards = Afterwards::Nothing;
};

/// A modifier switched on or off. Wall jumps show "on" while they are allowed, so their key is the negation.
struct OnOffModifier {
    TabletRule rule;
    const char* title;
    const char* key;
    bool Modifiers::*flag;
    // Compared with != both when the dialog opens and when it is applied, so the same flip that
    // turns the stored flag into the shown state turns it back.
    bool negated = false;
};

/// A modifier whose plus and minus wrap over the doomsday delays.
struct DoomsdayModifier {
    TabletRule rule;
    const char* title;
    const char* key;
    // Holds an index into DoomsdayModifierTimes, not a number of seconds.
    int Modifiers::*selection;
};

using Overlay = TabletModalOverlay;

std::string SecondsText(int seconds) {
    return std::to_string(seconds) + " " + Localization::Translate("RuleBook/secondsAbbreviation");
}

/// A term that also leads a label, such as the mode's "Mode: ", ends in a colon that a heading does without.
std::string TitleOf(const char* term) {
    // Strips every trailing colon and space, so "Mode: " becomes "Mode". The empty check must come
    // first, because back() on an empty string is undefined.
    std::string title = Localization::Translate(term);
    while (!title.empty() && (title.back() == ':' || title.back() == ' ')) title.pop_back();
    return title;
}

// The % operator keeps the sign of its left side, so a step below zero needs count added before
// the second remainder: with a count of 5, -1 gives 4 and 5 gives 0. The count must not be zero.
int Wrap(int index, int count) {
    return ((index % count) + count) % count;
}

GameSettings& Settings() {
    return GameSettings::GetInstance();
}

Modifiers& Mods() {
    return Modifiers::GetInstance();
}

}  // namespace

// The look-alike modifiers are rows of these tables; the rest have their own cases.
struct TabletModalOverlay::ModifierRows {
    // Each rule listed here also needs a case in ChoiceButtons or an answer from
    // OptionChoiceButtons, since ShowChoices dereferences that result. The four speed rules that
    // name modifierGameSpeedContainer likewise share gameSpeedButtons.
    static constexpr ChoiceModifier choices[] = {
        {TabletRule::ModifierGravity, "Modifiers/Gravity", "GravityMode", &Overlay::modifierGravityContainer,
         &Modifiers::GravityMode},
        {TabletRule::ModifierJumpSpeed, "Modifiers/Jump Strength", "JumpSpeedMode",
         &Overlay::modifierJumpSpeedContainer, &Modifiers::JumpSpeedMode},
        {TabletRule::ModifierSprintSpeed, "Modifiers/SprintSpeed", "SprintSpeedMode",
         &Overlay::modifierSprintSpeedContainer, &Modifiers::SprintSpeedMode},
        {TabletRule::ModifierGameSpeed, "Modifiers/GameSpeed", "GameSpeedMode", &Overlay::modifierGameSpeedContainer,
         &Modifiers::GameSpeedMode, Afterwards::TimeScale},
        {TabletRule::ModifierPlatformSpeed, "Modifiers/MoveBlockSpeed", "PlatformSpeedMode",
         &Overlay::modifierGameSpeedContainer, &Modifiers::PlatformSpeedMode},
        {TabletRule::ModifierRateOfFire, "Modifiers/ProjectileRateOfFire", "RateOfFireMode",
         &Overlay::modifierGameSpeedContainer, &Modifiers::RateOfFireMode, Afterwards::DynamicChange},
        {TabletRule::ModifierMultiJump, "Modifiers/MultiJump", "MultiJumpMode", &Overlay::modifierMultiJumpContainer,
         &Modifiers::MultiJumpMode},
        {TabletRule::ModifierProjectilesExplode, "Modifiers/ProjectileExplosions", "ProjectileExplosionMode",
         &Overlay::modifierProjectilesExplodeContainer, &Modifiers::ProjectileExplosionMode},
        {TabletRule::ModifierCharacterSize, "Modifiers/CharacterSize", "CharacterSizeMode",
         &Overlay::modifierCharacterSizeContainer, &Modifiers::CharacterSizeMode, Afterwards::DynamicChange},
        {TabletRule::ModifierPostDeathBehaviorMode, "Modifiers/PostDeathBehaviour", "PostDeathBehaviorMode",
         &Overlay::modifierPostDeathBehaviorContainer, &Modifiers::PostDeathBehaviorMode},
        {TabletRule::ModifierMirrorLevel, "Modifiers/MirrorLevel", "CameraFlipMode",
         &Overlay::modifierMirrorLevelContainer, &Modifiers::CameraFlipMode},
        {TabletRule::ModifierProjectileSpeed, "Modifiers/ProjectileSpeed", "ProjectileSpeedMode",
         &Overlay::modifierGameSpeedContainer, &Modifiers::ProjectileSpeedMode},
        {TabletRule::ModifierInvisibility, "Modifiers/Invisibility", "InvisibilityMode",
         &Overlay::modifierInvisibilityContainer, &Modifiers::invisibilityMode},
    };
    // Only the wall jump row is negated: wallJumpsDisabled set to true shows as off, and choosing
    // on stores false. The other rows show their flag as it is.
    static constexpr OnOffModifier switches[] = {
        {TabletRule::ModifierWallJumpsDisabled, "Modifiers/Walljumps", "WallJumps", &Modifiers::wallJumpsDisabled,
         true},
        {TabletRule::ModifierWallSlidesDisabled, "Modifiers/Walljumps", "WallSlidesDisabled",
         &Modifiers::wallSlidesDisabled},
        {TabletRule::ModifierDanceInvincibility, "Modifiers/DanceInvincibility", "DanceInvincibility",
         &Modifiers::danceInvincibility},
        {TabletRule::ModifierMirrorControls, "Modifiers/MirrorControls", "MirrorControls", &Modifiers::mirrorControls},
        {TabletRule::ModifierJetpackMode, "Modifiers/JetPacksExclamation", "JetpackMode", &Modifiers::jetpackMode},
        {TabletRule::ModifierPlayerPlayerCollisions, "Modifiers/PlayerPlayerCollisions", "PlayerPlayerCollisions",
         &Modifiers::playerPlayerCollisions},
        {TabletRule::ModifierFrictionless, "Modifiers/Frictionless", "Frictionless", &Modifiers::frictionless},
    };
    // These rules are changed with plus and minus, so ChoiceKey does not search this table.
    static constexpr DoomsdayModifier doomsdays[] = {
        {TabletRule::ModifierDoomsdayMeteors, "Modifiers/DoomsdayMeteors", "DoomsdayMeteorsMode",
         &Modifiers::DoomsdayMeteorsMode},
        {TabletRule::ModifierDoomsdayLava, "Modifiers/DoomsdayLava", "DoomsdayLavaMode", &Modifiers::DoomsdayLavaMode},
    };

    // Taking the array by reference lets the compiler deduce its size, and any row type with a
    // rule field fits. The result points into a static table and so stays valid; null tells the
    // caller to try the next table.
    template <class Row, size_t Size>
    static const Row* Find(const Row (&rows)[Size], TabletRule rule) {
        for (const Row& row : rows)
            if (row.rule == rule) return &row;
        return nullptr;
    }
};

// The position of a button in the returned list is the value it stands for. The pointer refers to
// a member of this overlay, so it must not outlive it.
const std::vector<Ref<TabletButton>>* TabletModalOverlay::ChoiceButtons(TabletRule rule) const {
    switch (rule) {
        case TabletRule::DoublePartyBox: return &doublePartyBoxButtons;
        case TabletRule::PointEnabled: return &pointButtons;
        case TabletRule::GameMode: return &modeButtons;
        case TabletRule::PartyBoxMode: return &partyBoxModeButtons;
        case TabletRule::ModifierGravity: return &gravityButtons;
        case TabletRule::ModifierJumpSpeed: return &jumpSpeedButtons;
        case TabletRule::ModifierSprintSpeed: return &sprintSpeedButtons;
        case TabletRule::ModifierGameSpeed:
        case TabletRule::ModifierPlatformSpeed:
        case TabletRule::ModifierRateOfFire:
        case TabletRule::ModifierProjectileSpeed: return &gameSpeedButtons;
        case TabletRule::ModifierMultiJump: return &multiJumpButtons;
        case TabletRule::ModifierProjectilesExplode: return &projectilesExplodeButtons;
        case TabletRule::ModifierCharacterSize: return &characterSizeButtons;
        case TabletRule::ModifierPostDeathBehaviorMode: return &postDeathBehaviorButtons;
        case TabletRule::ModifierMirrorLevel: return &mirrorLevelButtons;
        case TabletRule::ModifierInvisibility: return &invisibilityButtons;
        default: return OptionChoiceButtons(rule);
    }
}

// Gives the data model key that a button press writes to. The names must match those OpenLayout
// fills and ApplyRule reads, or the press would change an entry that is not applied.
const char* TabletModalOverlay::ChoiceKey(TabletRule rule) {
    switch (rule) {
        case TabletRule::DoublePartyBox: return "DoublePartyBox";
        case TabletRule::PointEnabled: return "PointEnabled";
        case TabletRule::GameMode: return "GameMode";
        case TabletRule::PartyBoxMode: return "PartyBoxMode";
        default: break;
    }
    if (const ChoiceModifier* row = ModifierRows::Find(ModifierRows::choices, rule)) return row->key;
    if (const OnOffModifier* row = ModifierRows::Find(ModifierRows::switches, rule)) return row->key;
    // The switch flag is of no use here; StoreChoice asks for it separately.
    bool isSwitch = false;
    return OptionChoiceKey(rule, isSwitch);
}

// Sets up the frame only. The text between the buttons is written by ApplyDataModel from the value
// the caller puts in the model.
void TabletModalOverlay::ShowPlusMinus(const char* title) {
    titleText->SetText(TitleOf(title));
    plusMinusContainer->SetActive(true);
    okButtonContainer->SetActive(true);
}

// The buttons are looked up by currentOverlayType rather than by a parameter, so that field must
// already name the rule being opened, and the rule must have a button list. A null container is
// skipped.
void TabletModalOverlay::ShowChoices(const char* title, Object* container, const char* key, int value) {
    titleText->SetText(TitleOf(title));
    if (container) container->SetActive(true);
    SelectChoice(*ChoiceButtons(currentOverlayType), value);
    dataModel->Set(key, value);
}

// Copies the live settings into the data model, where edits stay pending until ApplyRule writes
// them back. Rules with their own layout come first, then the three modifier tables, and whatever
// is left goes to InitializeOption.
void TabletModalOverlay::OpenLayout(TabletRule rule) {
    GameSettings& settings = Settings();
    DataModel& model = *dataModel;
    switch (rule) {
        case TabletRule::SimpleMessage:
            simpleMessageContainer->SetActive(true);
            okButtonContainer->SetActive(true);
            return;
        case TabletRule::PointsToWin:
            ShowPlusMinus("RuleBook/Points to Win");
            model.Set("MaxScore", settings.MaxScore());
            return;
        case TabletRule::LengthLimit:
            titleText->SetText(TitleOf("RuleBook/Length Limit"));
            roundsTimeContainer->SetActive(true);
            okButtonContainer->SetActive(true);
            // Both limits are loaded whatever the current type, so each has its own number ready
            // when the player switches between rounds and time. ApplyRule later stores just the
            // one that belongs to the chosen type.
            model.Set("GameLimitType", ToInt(settings.GameLimitType()));
            model.Set("MaxRounds", settings.MaxRounds());
            model.Set("MaxTime", settings.MaxTime());
            return;
        case TabletRule::PlacementTimer:
            ShowPlusMinus("RuleBook/Placement Timer");
            // The setting is a float but the dialog works in whole seconds, so a fraction is cut
            // off here: 12.5 becomes 12.
            model.Set("PlaceTime", static_cast<int>(settings.PlaceTime));
            return;
        case TabletRule::RunTimeLimit:
            ShowPlusMinus("RuleBook/RunTimerLimit");
            model.Set("RunTimerLimit", settings.RunTimerLimit);
            return;
        case TabletRule::PiecesPerRound:
            ShowPlusMinus("RuleBook/PiecePerRound");
            model.Set("CreativePiecesPerRound", settings.CreativePiecesPerRound);
            return;
        case TabletRule::RespawnMode:
            titleText->SetText(TitleOf("RuleBook/Presets/Respawn"));
            respawnModeContainer->SetActive(true);
            okButtonContainer->SetActive(true);
            model.Set("RespawnMode", ToInt(settings.respawnMode));
            model.Set("NumRespawns", settings.numRespawns);
            return;
        case TabletRule::DoublePartyBox:
            return ShowChoices("RuleBook/DoublePartyBoxText", doublePartyBoxContainer.Get(), "DoublePartyBox",
                               ToInt(settings.DoublePartyBox));
        case TabletRule::GameMode:
            return ShowChoices("RuleBook/Game Mode", gameModeContainer.Get(), "GameMode", ToInt(settings.GameMode()));
        case TabletRule::PartyBoxMode:
            return ShowChoices("RuleBook/Presets/PartyBoxMode", partyBoxModeContainer.Get(), "PartyBoxMode",
                               ToInt(settings.partyBoxMode));
        case TabletRule::PointEnabled: {
            // currentPointType must be chosen before the dialog opens, because the rule alone does
            // not say which point is meant.
            const PointBlockType type = currentPointType;
            // Button 0 is off, 1 is on and 2 is always award. A disabled type gives 0 even if its
            // always-award flag is set, since that flag survives switching off.
            const int state = !settings.PointTypeEnabled(type) ? 0 : settings.AlwaysAwardPointType(type) ? 2 : 1;
            // The same buttons serve every point type, so both groups are set on each opening,
            // which also clears what an earlier type left disabled: soloWin blocks the always
            // button, coin the on button.
            pointAlwaysAwardButtonDisableGroup->SetDisabled(type == PointBlockType::soloWin);
            pointOnButtonDisableGroup->SetDisabled(type == PointBlockType::coin);
            return ShowChoices("RuleBook/Presets/EnablePoint", pointOnOffContainer.Get(), "PointEnabled", state);
        }
        default: break;
    }
    if (const ChoiceModifier* row = ModifierRows::Find(ModifierRows::choices, rule))
        return ShowChoices(row->title, (this->*row->container).Get(), row->key, Mods().*row->selection);
    if (const OnOffModifier* row = ModifierRows::Find(ModifierRows::switches, rule)) {
        titleText->SetText(TitleOf(row->title));
        onOffContainer->SetActive(true);
        // For wall jumps, a stored false differs from negated true and so shows as on.
        const bool on = (Mods().*row->flag) != row->negated;
        SetOnOffButtonStyles(on);
        model.Set(row->key, on);
        return;
    }
    if (const DoomsdayModifier* row = ModifierRows::Find(ModifierRows::doomsdays, rule)) {
        ShowPlusMinus(row->title);
        model.Set(row->key, Mods().*row->selection);
        return;
    }
    // Reached only by rules that have neither a case above nor a row in the tables.
    InitializeOption(rule);
}

// Changes the pending value in the data model only; the live settings wait for ApplyRule. True
// means the rule was dealt with here, even when the value was already at its limit or had nothing
// to step.
bool TabletModalOverlay::StepValue(TabletRule rule, bool plus) {
    const GameSettings& settings = Settings();
    DataModel& model = *dataModel;
    const int sign = plus ? 1 : -1;
    switch (rule) {
        case TabletRule::PointsToWin:
            // The score is kept in units finer than a point. Stepping by ScoreUnitsPerPoint makes
            // one press worth one shown point, since the label divides by the same constant.
            model.IncrementIntClamped("MaxScore", sign * ScoreUnitsPerPoint, settings.minMaxScore,
                                      settings.maxMaxScore);
            return true;
        case TabletRule::LengthLimit:
            // Plus and minus act on whichever limit is selected in the dialog, not on the type
            // still stored in the settings. Any other type has no number to change.
            switch (static_cast<GameLimitType>(model.GetInt("GameLimitType", 0))) {
                case GameLimitType::TIME:
                    model.IncrementIntClamped("MaxTime", sign * TimeStepSeconds, settings.minMaxTime,
                                              settings.maxMaxTime);
                    break;
                case GameLimitType::ROUNDS:
                    model.IncrementIntClamped("MaxRounds", sign, settings.minMaxRounds, settings.maxMaxRounds);
                    break;
                default: break;
            }
            return true;
        case TabletRule::PlacementTimer:
            // Zero is a permitted stop: it is shown as no limit, and ApplyRule then turns the
            // timer off.
            model.IncrementIntClamped("PlaceTime", sign * PlaceTimeStepSeconds, 0, settings.MaxPlaceTime);
            return true;
        case TabletRule::RunTimeLimit: {
            const int current = model.GetInt("RunTimerLimit", 0);
            // The direction decides which side of 60 counts: 60 goes up by 30 to 90 but down by 15
            // to 45. A single test for both directions would make plus and minus stop at different
            // values.
            const int step =
                plus ? (current >= RunTimerCoarseFromSeconds ? RunTimerCoarseStepSeconds : RunTimerFineStepSeconds)
                     : (current <= RunTimerCoarseFromSeconds ? -RunTimerFineStepSeconds : -RunTimerCoarseStepSeconds);
            model.IncrementIntClamped("RunTimerLimit", step, settings.minRunTimer, settings.maxRunTimer);
            return true;
        }
        case TabletRule::PiecesPerRound:
            model.IncrementIntClamped("CreativePiecesPerRound", sign, 1, settings.MaxCreativePieces);
            return true;
        case TabletRule::RespawnMode: {
            const int mode = model.GetInt("RespawnMode", 0);
            // Only modes 1 to 3 carry a respawn count. ApplyDataModel and ApplyRule test the same
            // range, so the three must change together.
            if (mode >= 1 && mode <= 3)
                model.IncrementIntClamped("NumRespawns", sign, settings.minRespawns, settings.maxRespawns);
            return true;
        }
        default: break;
    }
    if (const DoomsdayModifier* row = ModifierRows::Find(ModifierRows::doomsdays, rule)) {
        const int count = Count(Mods().DoomsdayModifierTimes);
        // Wrap would divide by zero on an empty list, so the press is consumed without effect.
        if (count == 0) return true;
        // Unlike the clamped numbers, this one goes round: with four delays, minus from index 0
        // gives 3 and plus from 3 gives 0.
        model.Set(row->key, Wrap(model.GetInt(row->key, 0) + sign, count));
        return true;
    }
    return StepOption(rule, plus);
}

// Records a pressed button as the pending value, without touching the live settings. Returns false
// when the rule has no key, in which case nothing is written.
bool TabletModalOverlay::StoreChoice(TabletRule rule, int idx) {
    const char* key = ChoiceKey(rule);
    if (!key) return false;
    bool optionSwitch = false;
    // Called again only for its second result, which tells whether an option rule is on/off; the
    // key is already known.
    OptionChoiceKey(rule, optionSwitch);
    // Switches must be stored as a bool because ApplyRule reads the table ones with GetBool.
    // Button 0 means off and any other index on.
    if (ModifierRows::Find(ModifierRows::switches, rule) || optionSwitch) {
        dataModel->Set(key, idx != 0);
    } else {
        dataModel->Set(key, idx);
    }
    return true;
}

// Shows the pending values of the given model and leaves them unchanged. It must use the same keys
// and units as StepValue.
void TabletModalOverlay::ApplyDataModel(TabletRule rule, DataModel& model) {
    // Switches the container on each time, because a limit type or respawn mode without a number
    // hides it and the next choice may need it again.
    auto showLabel = [&](const std::string& text) {
        plusMinusContainer->SetActive(true);
        plusMinusLabel->SetText(text);
    };
    switch (rule) {
        case TabletRule::PointsToWin:
            return showLabel(std::to_string(model.GetInt("MaxScore", 0) / ScoreUnitsPerPoint));
        case TabletRule::LengthLimit: {
            const int type = model.GetInt("GameLimitType", 0);
            roundsTimeToggleGroup->SelectByValue(type, false);
            if (type == ToInt(GameLimitType::ROUNDS)) {
                const int rounds = model.GetInt("MaxRounds", 0);
                return showLabel(
                    Localization::TranslateCount("RuleBook/RoundSingular", "RuleBook/RoundPlural", rounds));
            }
            if (type == ToInt(GameLimitType::TIME)) {
                const int seconds = model.GetInt("MaxTime", 0);
                // MaxTime is in seconds, and the division drops a remainder: 150 would read as 2
                // minutes.
                return showLabel(Localization::TranslateCount("RuleBook/MinuteSingular", "RuleBook/MinutePlural",
                                                              seconds / TimeStepSeconds));
            }
            // Neither rounds nor time is selected, so there is no number to show or step.
            plusMinusContainer->SetActive(false);
            return;
        }
        case TabletRule::PlacementTimer: {
            const int seconds = model.GetInt("PlaceTime", 0);
            return showLabel(seconds < 1 ? Localization::Translate("RuleBook/NoLimit") : SecondsText(seconds));
        }
        case TabletRule::RunTimeLimit: {
            const int seconds = model.GetInt("RunTimerLimit", 0);
            return showLabel(seconds < 1 ? Localization::Translate("RuleBook/Off") : SecondsText(seconds));
        }
        case TabletRule::PiecesPerRound: return showLabel(std::to_string(model.GetInt("CreativePiecesPerRound", 0)));
        case TabletRule::RespawnMode: {
            const int mode = model.GetInt("RespawnMode", 0);
            respawnModeToggleGroup->SelectByValue(mode, false);
            if (mode < 1 || mode > 3) {
                plusMinusContainer->SetActive(false);
                return;
            }
            const int count = model.GetInt("NumRespawns", 0);
            const std::string unit = Localization::TranslateCount("RuleBook/Presets/RespawnSingular",
                                                                  "RuleBook/Presets/RespawnPlural", count);
            const std::string arguments[] = {std::to_string(count)};
            // The placeholder stands in front of the translated unit, so a count of 3 gives "3 "
            // followed by the plural term.
            return showLabel(Localization::Substitute("{0} " + unit, arguments));
        }
        default: break;
    }
    if (const DoomsdayModifier* row = ModifierRows::Find(ModifierRows::doomsdays, rule)) {
        const std::vector<int>& delays = Mods().DoomsdayModifierTimes;
        const int index = model.GetInt(row->key, 0);
        // Index 0 reads as off whatever the list holds there, and so does an index outside the
        // list, which also keeps the lookup below within bounds.
        if (index <= 0 || index >= Count(delays)) return showLabel(Localization::Translate("RuleBook/Off"));
        return showLabel(SecondsText(delays[index]) + " " + Localization::Translate("RuleBook/Delay"));
    }
    ShowOptionLabel(rule);
}

// Commits the pending values to the settings or modifiers, then announces them. The store comes
// before the broadcast, so the message can carry what was really kept. An undeclared enum value
// returns early, with nothing stored or sent.
void TabletModalOverlay::ApplyRule(TabletRule rule) {
    GameSettings& settings = Settings();
    const DataModel& model = *dataModel;
    // These three are the contents of the broadcast: a main value, a second number where the rule
    // has one, and a flag for switches. What a rule does not fill goes out as zero or false.
    int value = 0;
    int value2 = 0;
    bool valueb = false;
    Afterwards afterwards = Afterwards::Nothing;
    switch (rule) {
        case TabletRule::SimpleMessage: return;
        case TabletRule::PointsToWin:
            settings.SetMaxScore(model.GetInt("MaxScore", 0));
            // Read back after the setter, so the message carries the score the settings now hold
            // rather than the one requested.
            value = settings.MaxScore();
            break;
        case TabletRule::LengthLimit: {
            const int type = model.GetInt("GameLimitType", 0);
            // The model holds a plain int, so it is checked against the declared enumerators
            // before it may reach the settings.
            if (!IsDeclared(static_cast<GameLimitType>(type))) return;
            settings.SetGameLimitType(static_cast<GameLimitType>(type));
            // Only the limit that matches the type is written and sent as the second value; the
            // other keeps its stored number, and a type with neither sends 0.
            if (settings.GameLimitType() == GameLimitType::TIME) {
                settings.SetMaxTime(model.GetInt("MaxTime", 0));
                value2 = settings.MaxTime();
            } else if (settings.GameLimitType() == GameLimitType::ROUNDS) {
                settings.SetMaxRounds(model.GetInt("MaxRounds", 0));
                value2 = settings.MaxRounds();
            }
            value = type;
            break;
        }
        case TabletRule::PlacementTimer:
            value = model.GetInt("PlaceTime", 0);
            settings.PlaceTime = static_cast<float>(value);
            // Derived from the time, so the two must be set together: 0 switches the timer off, 5
            // switches it on.
            settings.UsePlaceTimer = value > 0;
            break;
        case TabletRule::RunTimeLimit:
            value = model.GetInt("RunTimerLimit", 0);
            settings.RunTimerLimit = value;
            break;
        case TabletRule::PiecesPerRound:
            // The fallback of 1 matches the lowest count that StepValue allows.
            value = model.GetInt("CreativePiecesPerRound", 1);
            settings.CreativePiecesPerRound = value;
            break;
        case TabletRule::DoublePartyBox:
            value = model.GetInt("DoublePartyBox", 0);
            if (!IsDeclared(static_cast<DoublePartyBox>(value))) return;
            settings.DoublePartyBox = static_cast<DoublePartyBox>(value);
            break;
        case TabletRule::PartyBoxMode:
            value = model.GetInt("PartyBoxMode", 0);
            if (!IsDeclared(static_cast<PartyBoxMode>(value))) return;
            settings.partyBoxMode = static_cast<PartyBoxMode>(value);
            break;
        case TabletRule::PointEnabled:
            // The point type travels as the main value and its state, 0 to 2, as the second,
            // because one rule covers all point types.
            value = ToInt(currentPointType);
            value2 = model.GetInt("PointEnabled", 0);
            // As the point lines do, off keeps the always-award flag: the message that tells the others cannot carry
            // it, and the peers must keep the same table.
            settings.SetPointTypeEnabled(currentPointType, value2 > 0);
            // State 1 clears the always-award flag and state 2 sets it.
            if (value2 > 0) settings.SetAlwaysAwardPointType(currentPointType, value2 == 2);
            break;
        case TabletRule::GameMode: {
            const auto mode = static_cast<GameMode>(model.GetInt("GameMode", 0));
            // The rules screen carries out a mode change itself, so this case returns without the
            // broadcast and dirty mark below.
            if (rulesScreen && IsDeclared(mode)) rulesScreen->OnSelectGameMode(mode);
            return;
        }
        case TabletRule::RespawnMode: {
            value = model.GetInt("RespawnMode", 0);
            if (!IsDeclared(static_cast<RespawnMode>(value))) return;
            settings.respawnMode = static_cast<RespawnMode>(value);
            if (value >= 1 && value <= 3) {
                // If the model has no count, the current one is kept. Modes outside 1 to 3 leave
                // numRespawns alone and send 0 as the second value.
                settings.numRespawns = model.GetInt("NumRespawns", settings.numRespawns);
                value2 = settings.numRespawns;
            }
            break;
        }
        default:
            if (const ChoiceModifier* row = ModifierRows::Find(ModifierRows::choices, rule)) {
                value = model.GetInt(row->key, 0);
                Mods().*row->selection = value;
                // Only remembered here, since the follow-up steps have their fixed places around
                // the broadcast below.
                afterwards = row->afterwards;
            } else if (const OnOffModifier* row = ModifierRows::Find(ModifierRows::switches, rule)) {
                // Turns the shown state back into the stored flag, and the message carries that
                // flag: wall jumps shown as on send false for wallJumpsDisabled.
                valueb = model.GetBool(row->key, false) != row->negated;
                Mods().*row->flag = valueb;
            } else if (const DoomsdayModifier* row = ModifierRows::Find(ModifierRows::doomsdays, rule)) {
                value = model.GetInt(row->key, 0);
                Mods().*row->selection = value;
            } else {
                // ApplyOption takes over completely, so nothing after the switch runs for these
                // rules.
                return ApplyOption(rule);
            }
    }
    // Must follow the store above, so that GameSpeed() is asked once the new mode is in place.
    if (afterwards == Afterwards::TimeScale) Time::SetScale(Mods().GameSpeed());
    BroadcastRuleChange(rule, value, value2, valueb);
    if (rulesScreen) rulesScreen->MarkRulesDirty(false);
    // Comes last, after the new value has been stored and broadcast and the screen marked.
    if (afterwards == Afterwards::DynamicChange) Mods().OnModifiersDynamicChange();
}

}  // namespace brambleton
