/*
 * Declares the overlay component for rule presets, with the state that its pages share. A caller
 * opens it with Initialize, moves on with SwitchToFileDialog or ShowPrompt, and ends with
 * TransitionOut and Close. The indices it takes and keeps are places in the game settings' preset
 * list, not rows on screen, and -1 stands for no existing preset.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/curve.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/tablet/screens/tablet_subdialog_controller.h"

namespace brambleton {

class GameRulePreset;
class PickCursor;
class TabletButton;
class TabletCheckbox;
class TabletDisableGroup;
class TabletPresetEntry;
class TabletRulesScreen;
class TabletTextLabel;
class TextField;
class UiImage;

/// The host's presets, laid over the rule book: save the live rules under a name, load a preset whole or in parts,
/// delete one of the player's own, or go back to the default. Whatever it changes goes through the rule book, which
/// tells the other players.
class TabletPresetSelectOverlay : public Component {
public:
    // Open and Save both use the file list, while PromptOnly shows nothing but a prompt and
    // ignores clicks on presets.
    enum class Mode { Open, Save, PromptOnly };
    enum class PromptMode { None, AreYouSureOpen, AreYouSureOverwrite, AreYouSureDelete, ResetAll };

    void Describe(Fields& fields) override;

    // OnBackgroundAppear is called once the fade in has finished, and may be empty.
    void Initialize(Mode openMode, std::function<void()> OnBackgroundAppear);
    void SwitchToFileDialog();
    // Exactly one of the callbacks is run, at most once, and only if the player answers. Either
    // may be empty.
    void ShowPrompt(PromptMode prompt, std::function<void()> onConfirm, std::function<void()> onCancel);
    // Does not close the overlay by itself; onEnd is called after the fade and may do so.
    void TransitionOut(TabletSubdialogController::TransitionDirection direction, std::function<void()> onEnd);
    void Close();

    // Stays true during the fade out, until Close is called.
    bool IsOpen() const { return isOpen; }
    Mode CurrentMode() const { return mode; }
    Object* CurrentPage() const;

    void OnPressBack(PickCursor* cursor);
    bool OnRotateLeft(PickCursor* cursor);
    bool OnRotateRight(PickCursor* cursor);

    // Takes -1 for the row that saves a new preset.
    void OnSelectPreset(int presetIdx);
    void OnClickDeletePreset(int presetIdx);

    void OnClickNextPage(PickCursor* cursor);
    void OnClickPreviousPage(PickCursor* cursor);
    void OnClickPromptConfirm(PickCursor* cursor);
    void OnClickPromptCancel(PickCursor* cursor);
    void OnClickNameEntryConfirm(PickCursor* cursor);
    void OnClickNameEntryCancel(PickCursor* cursor);
    void OnClickSelectElementConfirm(PickCursor* cursor);
    void OnClickSelectElementCancel(PickCursor* cursor);
    void OnSelectElementCheckboxValueChange();
    void OnClickNameEntryNameField(PickCursor* cursor);
    void OnClickNameEntryDescriptionField(PickCursor* cursor);

    // The number of entry widgets set up for the list fixes the page size.
    int EntriesPerPage() const { return static_cast<int>(presetEntries.size()); }
    int NumPages() const;
    int CurrentListPage() const { return currentPage; }
    // In Save mode the first element is null, for the new preset's row, so test each pointer
    // before using it.
    const std::vector<std::shared_ptr<GameRulePreset>>& ListedPresets() const { return listedPresets; }
    const std::vector<Ref<TabletPresetEntry>>& Entries() const { return presetEntries; }
    TextField& NameField() const { return *rulesetNameInput; }
    TextField& DescriptionField() const { return *rulesetDescriptionInput; }

    // May be unset: the overlay then still opens and closes, but loads nothing and tells nobody of
    // a save.
    Ref<TabletRulesScreen> rulesScreen;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Routine FadeBackground(bool fadeIn, std::function<void()> onEnd);
    void StartFade(bool fadeIn, std::function<void()> onEnd);
    void SlideTo(Object& page, TabletSubdialogController::TransitionDirection direction);
    void RebuildFileList();
    void UpdatePresetList(int start);
    void UpdatePageDisplay();
    void ShowFileList(TabletSubdialogController::TransitionDirection direction);
    void OpenNameEntry(const std::string& name, const std::string& description, int overwriting);
    void OpenPartSelection(int presetIdx);
    void ConfirmDelete(int presetIdx);
    void OnPresetSaved(const std::shared_ptr<GameRulePreset>& preset);
    void EditField(PickCursor* cursor, TextField& field, UiImage& background, Routine& fade,
                   const char* placeholderTerm);
    void SetAlpha(float alpha);

    Ref<TabletTextLabel> titleText;
    Ref<TabletSubdialogController> subdialogController;
    // Shown while the overlay fades in or out, when no page should be visible.
    Ref<Object> emptySubdialog;
    Ref<Object> fileSubdialog;
    Ref<Object> confirmSubdialog;
    Ref<Object> nameEntrySubdialog;
    Ref<Object> selectElementsSubdialog;
    Ref<TabletButton> prevPageButton;
    Ref<TabletButton> nextPageButton;
    Ref<TabletTextLabel> pageLabel;
    std::vector<Ref<TabletPresetEntry>> presetEntries;
    Ref<TabletTextLabel> promptMessageLabel;
    Ref<TabletTextLabel> promptConfirmLabel;
    Ref<TabletButton> promptConfirmButton;
    Ref<TextField> rulesetNameInput;
    Ref<TextField> rulesetDescriptionInput;
    Ref<UiImage> rulesetNameBackground;
    Ref<UiImage> rulesetDescriptionBackground;
    Ref<TabletTextLabel> selectElementsRulesetName;
    Ref<TabletTextLabel> selectElementsRulesetDescription;
    Ref<TabletCheckbox> selectElementsRulesCheckbox;
    Ref<TabletCheckbox> selectElementsPointsCheckbox;
    Ref<TabletCheckbox> selectElementsBlocksCheckbox;
    Ref<TabletCheckbox> selectElementsModifiersCheckbox;
    Ref<TabletDisableGroup> selectElementsConfirmDisableGroup;
    Ref<UiImage> background;
    // The alpha here, aa or about 0.67, is the strongest the background gets; the fades run
    // between 0 and this value.
    Color overlayBackgroundColor = Color::Parse("#3b2a43aa");
    // Maps the fade's progress to a share of the full alpha, both from 0 to 1.
    Curve fadeCurve = Curve::Smooth(0, 0, 1, 1);
    // In characters rather than bytes.
    int nameCharacterLimit = 40;

    bool isOpen = false;
    Mode mode = Mode::Open;
    PromptMode promptMode = PromptMode::None;
    // Counted from 0, and kept while other pages are shown so that going back returns to it.
    int currentPage = 0;
    std::vector<std::shared_ptr<GameRulePreset>> listedPresets;
    // Runs parallel to listedPresets: the same position gives that preset's index in the settings,
    // or -1 for the new row.
    std::vector<int> listedIndices;
    // Set by OpenNameEntry; negative means that confirming creates a new preset.
    int overwritingPreset = -1;
    // Index of the preset whose parts are being chosen, meaningful only after OpenPartSelection
    // has found one.
    int selectElementsPreset = -1;
    // Held only while a prompt waits for its answer; either answer empties both.
    std::function<void()> onPromptConfirm;
    std::function<void()> onPromptCancel;
    // The background's fade, which carries its own end callback.
    Routine anim;
    // True from StartFade until just before the fade's end callback.
    bool fadingBackground = false;
    /// Each field fades on its own, so that leaving one for the other lets the first one come back to rest.
    Routine nameFieldFade;
    Routine descriptionFieldFade;
};

}  // namespace brambleton
