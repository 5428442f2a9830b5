#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/routines/routine.h"
#include "engine/system/containers.h"
#include "game/core/events/game_event.h"
#include "game/core/state/game_mode.h"
#include "game/core/types/point_block_type.h"
#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

class GameRulePreset;
class TabletBlockList;
class TabletButton;
class TabletCheckbox;
class TabletDisableGroup;
class TabletModalOverlay;
class TabletPointWidget;
class TabletPresetSelectOverlay;
class TabletSimpleScroll;
class TabletSubdialogController;
class TabletTextLabel;
struct MsgApplyRuleset;
struct MsgGameRuleSet;

/// The rule book: every peer reads the live rules here, and the host (or a game without a session) changes them.
///
/// A main page and three sub-pages that slide in from the side: points, pieces and modifiers. A host's change goes
/// into its own settings at once and out to the other peers as a rule message; the clients apply those messages here
/// and keep the preset name and the "modified" mark in step with the host.
class TabletRulesScreen : public TabletScreen, public IGameEventListener {
public:
    void Describe(Fields& fields) override;

    /// Runs once, from the tablet's start or the screen's own, whichever comes first.
    void Initialize();
    bool Initialized() const { return initialized; }

    // What the lines show.

    /// `buttonIndex` is the point type for `PointValue` and `PointEnabled`; other rules ignore it.
    void UpdateButtonValue(TabletRule overlayType, int buttonIndex = 0, bool textSizeModifier = false);
    void UpdateAllRuleButtons();
    void UpdateAllPointButtons();
    void UpdateAllModifierButtons();
    void UpdateAllBlockSettings();
    bool IsPointWidgetDefault(const TabletPointWidget& widget) const;

    // The pages.

    /// Slides from the main page to one of its sub-pages, and remembers it for rotate right.
    void EnterSubdialog(Object& target);
    void EnterSubdialog(Object* target) {
        if (target) EnterSubdialog(*target);
    }

    bool OnPressBack(PickCursor* cursor) override;
    bool OnRotateLeft(PickCursor* cursor) override;
    bool OnRotateRight(PickCursor* cursor) override;
    void OnModalOverlayClosed() override;
    void OnCursorScroll(Vec2 amount) override;
    void OnPointTypeModalClosed();

    // The host's edits. On a client of a session they do nothing.

    void SetPointValue(PointBlockType type, int value);
    void SetPointEnabled(PointBlockType type, bool value);
    void SetPointAlwaysAward(PointBlockType type, bool value);
    void OnClickPointTypeEnabled(PointBlockType type);
    void OnClickPlusPoint(PointBlockType type);
    void OnClickMinusPoint(PointBlockType type);
    void OnSelectGameMode(GameMode mode);
    void OnClickNextGameMode();
    void OnClickPrevGameMode();
    void OnToggleForceTrueRandomBlocks();
    void OnClickToggleAdvancedProbabilities();
    void RefreshAdvancedProbabilities();

    void OnClickAlwaysAwardHint(PickCursor* cursor);
    void OnClickLobbyModifiersHint(PickCursor* cursor);
    void OnClickCompetitiveRandomizer(PickCursor* cursor);

    void OnClickResetGameRulesPage(PickCursor* cursor);
    void OnClickResetPointsPage(PickCursor* cursor);
    void OnClickResetModifiersPage();

    void OnClickSaveRuleset(PickCursor* cursor);
    void OnClickLoadRuleset(PickCursor* cursor);
    void OnClickResetRuleset(PickCursor* cursor);

    // The modifiers page's own controls.

    void OnClickRandomizeModifiers();
    void RandomizeModifiers(GameRulePreset& ruleset, int num);
    void DoRandomizeModifier(GameRulePreset& ruleset, TabletRule modifier);
    Routine randomModifierBuffer(float time);
    void OnTogglePreviewModsInTreehouse();
    void OnToggleForceLobbyModifiers();

    // Presets and the "modified" mark, kept in step between peers.

    /// The live rules no longer match the chosen preset. The notice shows only when they first stop matching, unless
    /// forced.
    void MarkRulesDirty(bool force = false);
    bool RulesDirty() const { return rulesDirty; }

    /// Loads a preset of `GameSettings`' list, whole or in parts, on the host, and tells the clients.
    void LoadPreset(int presetIdx, bool loadRules, bool loadPoints, bool loadBlocks, bool loadMods);
    void NotifyPresetLoad(int presetIdx, bool loadRules, bool loadPoints, bool loadBlocks, bool loadMods);

    /// Refreshes the screen after rules were loaded; a partial load counts as custom rules.
    void OnPresetLoaded(const GameRulePreset* preset, bool partial);
    void ShowPresetLoadMessage(const GameRulePreset& preset, bool applyRules, bool applyPoints, bool applyBlocks,
                               bool applyMods);

    /// Sets the name and description at once; without a preset, the custom-rules texts.
    void UpdateRulesetText(const GameRulePreset* preset);
    void UpdateRulesetText(const std::string& rulesetName, const std::string& rulesetDescription, bool enableFilter);

    /// Flips the name and description over to the preset's, once the main page shows.
    void AnimateChangeToRuleset(const GameRulePreset* preset);
    Routine AnimateRulesetNameChange(std::string rulesetName, std::string rulesetDescription, bool enableFilter);

    void ChangeListener(bool adding);
    void handleEvent(const GameEvent& event) override;
    void ApplyRulesetFromMessage(const MsgApplyRuleset& message);

    // Set on the screen's objects; the tablet and the pages' own controls reach them.

    Ref<Object> rulesetInfoContainer;
    Ref<TabletTextLabel> rulesetNameText;
    Ref<TabletTextLabel> rulesetDescriptionText;
    Ref<TabletButton> rulesetSaveButton;
    Ref<TabletButton> rulesetResetButton;
    Ref<TabletButton> rulesetLoadButton;
    Ref<TabletButton> rulesetNameButton;
    std::vector<Ref<TabletDisableGroup>> clientDisableGroups;
    Ref<TabletSubdialogController> subdialogController;
    Ref<Object> mainRulesPageSubdialog;
    Ref<TabletModalOverlay> modalOverlay;
    Ref<TabletPresetSelectOverlay> presetOverlay;

    Ref<TabletTextLabel> pointsToWinLabel;
    Ref<TabletTextLabel> lengthLimitLabel;
    Ref<TabletTextLabel> placementTimerLabel;
    Ref<TabletTextLabel> runTimeLimitLabel;
    Ref<TabletTextLabel> doublePartyBoxLabel;
    Ref<TabletTextLabel> piecesPerRoundLabel;
    Ref<TabletTextLabel> respawnModeLabel;
    Ref<TabletTextLabel> partyBoxModeLabel;

    Ref<Object> pointSettingsSubdialog;  ///< Its point widgets are collected at start.
    Ref<Object> blockSettingsSubdialog;
    Ref<TabletBlockList> tabletBlockList;
    Ref<TabletCheckbox> showPercentCheckbox;
    Ref<TabletCheckbox> competiveRandomizerToggle;

    Ref<Object> modifierSettingsSubdialog;
    Ref<TabletSimpleScroll> modifierSettingsScroller;
    Ref<TabletDisableGroup> ModifierDisableGroup;  ///< Locked for a moment after a randomize.
    Ref<TabletTextLabel> modifierGravityLabel;
    Ref<TabletTextLabel> modifierJumpSpeedLabel;
    Ref<TabletTextLabel> modifierSprintSpeedLabel;
    Ref<TabletTextLabel> modifierWallJumpsDisabledLabel;
    Ref<TabletTextLabel> modifierWallSlidesDisabledLabel;
    Ref<TabletTextLabel> modifierGameSpeedLabel;
    Ref<TabletTextLabel> modifierDanceInvincibilityLabel;
    Ref<TabletTextLabel> modifierMirrorControlsLabel;
    Ref<TabletTextLabel> modifierPlatformSpeedLabel;
    Ref<TabletTextLabel> modifierRateOfFireLabel;
    Ref<TabletTextLabel> modifierMultiJumpLabel;
    Ref<TabletTextLabel> modifierProjectilesExplodeLabel;
    Ref<TabletTextLabel> modifierCharacterSizeLabel;
    Ref<TabletTextLabel> modifierJetpackMode;
    Ref<TabletTextLabel> modifierPostDeathBehaviorModeLabel;
    Ref<TabletTextLabel> modifierMirrorLevelLabel;
    Ref<TabletTextLabel> modifierDoomsdayMeteorsLabel;
    Ref<TabletTextLabel> modifierDoomsdayLavaLabel;
    Ref<TabletTextLabel> modifierPlayerPlayerCollisionsLabel;
    Ref<TabletTextLabel> modifierProjectileSpeedLabel;
    Ref<TabletTextLabel> modifierInvisibilityLabel;
    Ref<TabletTextLabel> modifierFrictionlessLabel;
    Ref<TabletCheckbox> previewModifiersToggle;
    Ref<TabletCheckbox> forceLobbyModifiersToggle;
    Ref<Object> HostControlMessage;  ///< Tells a client that the host sets the rules.

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    /// Shows a whole line, name and value, in the modified style while it differs from the default preset.
    static void SetLineModified(TabletTextLabel& valueLabel, bool isDefault);
    void ApplyRuleFromMessage(const MsgGameRuleSet& message);
    void ShowRespawnCheat();
    void ConfirmResetAll();
    void ShowChatNotice(const std::string& text, bool isChatMessage) const;
    void ShowHint(const char* titleTerm, const char* messageTerm);
    TabletPointWidget* WidgetOf(PointBlockType type) const;

    OrderedMap<PointBlockType, Ref<TabletPointWidget>> pointWidgets;
    Ref<Object> lastEnteredSubdialog;
    Routine rulesetNameAnim;
    Routine modifierLock;
    bool rulesDirty = false;
    bool initialized = false;
};

/// Whether this peer may change the rules: the host of a session, or any game without one.
bool MayEditRules();

}  // namespace brambleton
