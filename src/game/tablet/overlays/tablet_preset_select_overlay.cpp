/*
 * Runs a modal overlay on the tablet in which rule presets are saved, loaded and deleted.
 * Initialize shows it on an empty page and fades the background in; the callback at the end of
 * that fade is the point where SwitchToFileDialog or ShowPrompt can bring in the first real page.
 * From the file list the mode decides the path: saving leads to name entry, by way of an overwrite
 * prompt when an existing preset was picked, and loading leads to a page where its parts are
 * ticked. Pages slide left going forward and right going back. OnUpdate steps the fades, and work
 * that waits on a fade, such as Close, runs from there.
 */
#include "game/tablet/overlays/tablet_preset_select_overlay.h"

#include <fmt/format.h>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/input/keyboard.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/user_message_events.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/core/tween/property_tweeners.h"
#include "game/cursors/pick_cursor.h"
#include "game/input/controller.h"
#include "game/tablet/overlays/tablet_preset_entry.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/tablet.h"
#include "game/tablet/widgets/tablet_text_label.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {

REGISTER_COMPONENT(TabletPresetSelectOverlay);

namespace {

using Direction = TabletSubdialogController::TransitionDirection;
using PresetPtr = std::shared_ptr<GameRulePreset>;

// Seconds for the background's fade, and so also the wait before a callback given to StartFade
// runs.
constexpr float FadeSeconds = 0.2f;
constexpr float FieldFadeSeconds = 0.25f;
constexpr float NameTooLongSeconds = 3;
constexpr size_t ShortDescription = 81;  ///< Characters; a shorter description is set in the larger type.
constexpr float LargeDescriptionSize = 54;
constexpr float SmallDescriptionSize = 44;

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "né" is the
// three bytes 6e c3 a9; a9 is skipped, so the count is 2 where size() would give 3.
size_t CountCharacters(std::string_view text) {
    return static_cast<size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xc0) != 0x80; }));
}

/// Letters before their case, so that "apple" and "Apple" stand together; the bytes settle the rest.
bool NameBefore(const std::string& a, const std::string& b) {
    // Taking the byte as unsigned char keeps std::tolower defined for bytes above 0x7f, which a
    // plain signed char would pass as negative numbers.
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    const bool before = std::ranges::lexicographical_compare(a, b, {}, lower, lower);
    const bool after = std::ranges::lexicographical_compare(b, a, {}, lower, lower);
    // Two names that differ only in case are before each other in neither direction, so the plain
    // comparison decides: "Apple" comes before "apple" because 'A' is the smaller byte. Without
    // this step their order would depend on where they stood in the unsorted list.
    return before != after ? before : a < b;
}

void SetDescription(TabletTextLabel& label, const std::string& description) {
    const Ref<Label> text = label.Find<Label>();
    if (description.empty()) {
        label.SetTerm("RuleBook/Presets/NoDescription");
        if (text) text->SetFontSize(LargeDescriptionSize);
        return;
    }
    label.SetTerm("");
    label.SetText(description);
    if (text)
        text->SetFontSize(CountCharacters(description) < ShortDescription ? LargeDescriptionSize
                                                                          : SmallDescriptionSize);
}

}  // namespace

// Ties the members to their named fields and the click handlers to their named operations. The
// names are plain strings, so renaming a member does not rename its entry here. References listed
// as required are used below without a test, while rulesScreen is optional and is tested before
// each use.
void TabletPresetSelectOverlay::Describe(Fields& fields) {
    fields.Optional("rulesScreen", rulesScreen);
    fields.Required("titleText", titleText);
    fields.Required("subdialogController", subdialogController);
    fields.Required("emptySubdialog", emptySubdialog);
    fields.Required("fileSubdialog", fileSubdialog);
    fields.Required("confirmSubdialog", confirmSubdialog);
    fields.Required("nameEntrySubdialog", nameEntrySubdialog);
    fields.Required("selectElementsSubdialog", selectElementsSubdialog);
    fields.Required("prevPageButton", prevPageButton);
    fields.Required("nextPageButton", nextPageButton);
    fields.Required("pageLabel", pageLabel);
    fields.Required("presetEntries", presetEntries);
    fields.Required("promptMessageLabel", promptMessageLabel);
    fields.Required("promptConfirmLabel", promptConfirmLabel);
    fields.Required("promptConfirmButton", promptConfirmButton);
    fields.Required("rulesetNameInput", rulesetNameInput);
    fields.Required("rulesetDescriptionInput", rulesetDescriptionInput);
    fields.Required("rulesetNameBackground", rulesetNameBackground);
    fields.Required("rulesetDescriptionBackground", rulesetDescriptionBackground);
    fields.Required("selectElementsRulesetName", selectElementsRulesetName);
    fields.Required("selectElementsRulesetDescription", selectElementsRulesetDescription);
    fields.Required("selectElementsRulesCheckbox", selectElementsRulesCheckbox);
    fields.Required("selectElementsPointsCheckbox", selectElementsPointsCheckbox);
    fields.Required("selectElementsBlocksCheckbox", selectElementsBlocksCheckbox);
    fields.Required("selectElementsModifiersCheckbox", selectElementsModifiersCheckbox);
    fields.Required("selectElementsConfirmDisableGroup", selectElementsConfirmDisableGroup);
    fields.Required("background", background);
    fields.Optional("overlayBackgroundColor", overlayBackgroundColor);
    fields.Optional("fadeCurve", fadeCurve);
    fields.Optional("nameCharacterLimit", nameCharacterLimit);
    fields.Operation<&TabletPresetSelectOverlay::OnClickNextPage>("OnClickNextPage");
    fields.Operation<&TabletPresetSelectOverlay::OnClickPreviousPage>("OnClickPreviousPage");
    fields.Operation<&TabletPresetSelectOverlay::OnClickPromptConfirm>("OnClickPromptConfirm");
    fields.Operation<&TabletPresetSelectOverlay::OnClickPromptCancel>("OnClickPromptCancel");
    fields.Operation<&TabletPresetSelectOverlay::OnClickNameEntryConfirm>("OnClickNameEntryConfirm");
    fields.Operation<&TabletPresetSelectOverlay::OnClickNameEntryCancel>("OnClickNameEntryCancel");
    fields.Operation<&TabletPresetSelectOverlay::OnClickSelectElementConfirm>("OnClickSelectElementConfirm");
    fields.Operation<&TabletPresetSelectOverlay::OnClickSelectElementCancel>("OnClickSelectElementCancel");
    fields.Operation<&TabletPresetSelectOverlay::OnSelectElementCheckboxValueChange>(
        "OnSelectElementCheckboxValueChange");
    fields.Operation<&TabletPresetSelectOverlay::OnClickNameEntryNameField>("OnClickNameEntryNameField");
    fields.Operation<&TabletPresetSelectOverlay::OnClickNameEntryDescriptionField>("OnClickNameEntryDescriptionField");
}

void TabletPresetSelectOverlay::OnCreate() {
    UiRect::Of(GetObject()).SetAnchoredPosition({0, 0});
    // It lies over the screens rather than among them, and paints itself from a scheme of its own.
    if (const Ref<TabletColorScheme> scheme = Find<TabletColorScheme>()) scheme->PaintBelow();
    // This limits the field itself; OnClickNameEntryConfirm counts the characters again before it
    // saves.
    rulesetNameInput->SetCharacterLimit(nameCharacterLimit);
    // The overlay starts closed and inactive, and Initialize is what turns it on.
    isOpen = false;
    GetObject().SetActive(false);
}

Object* TabletPresetSelectOverlay::CurrentPage() const {
    return subdialogController->CurrentSubdialog();
}

// Rounds up, so a part-filled last page counts: 13 rows at 6 a page give (13 + 5) / 6 = 3 pages,
// and 12 rows give 2. An empty list has 0 pages, so callers that need a last page index guard
// against -1. The test on perPage avoids a division by zero when no entries are set up.
int TabletPresetSelectOverlay::NumPages() const {
    const int perPage = EntriesPerPage();
    return perPage > 0 ? (static_cast<int>(listedPresets.size()) + perPage - 1) / perPage : 0;
}

// Opening, fading and closing

void TabletPresetSelectOverlay::Initialize(Mode openMode, std::function<void()> OnBackgroundAppear) {
    // Opens the overlay but chooses no page for the player. In PromptOnly mode SwitchToFileDialog
    // does nothing, so there the page has to come from ShowPrompt.
    GetObject().SetActive(true);
    isOpen = true;
    mode = openMode;
    titleText->SetTerm(mode == Mode::Save   ? "RuleBook/Presets/SaveTitle"
                       : mode == Mode::Open ? "RuleBook/Presets/LoadTitle"
                                            : "RuleBook/Presets/ResetTitle");
    // Whatever page was left from the last time is replaced by the empty one, and the stack of
    // earlier pages is dropped with it.
    subdialogController->ForceSubdialog(*emptySubdialog);
    subdialogController->ClearStack();
    StartFade(true, std::move(OnBackgroundAppear));
}

// Keeps the configured colour and replaces only its alpha, so overlayBackgroundColor still holds
// the full value that the fades scale to.
void TabletPresetSelectOverlay::SetAlpha(float alpha) {
    Color colour = overlayBackgroundColor;
    colour.a = alpha;
    background->color = colour;
}

// Starts a fade and has onEnd called when it is done. Only the routine held in anim is stepped, so
// starting a second fade before the first has ended abandons the first, and its onEnd is not
// called. The warning marks that case but does not stop it.
void TabletPresetSelectOverlay::StartFade(bool fadeIn, std::function<void()> onEnd) {
    if (fadingBackground) Log::Warning("Warning: background was already animating");
    fadingBackground = true;
    Audio::Post(fadeIn ? "UI_UPad_Modal_Open" : "UI_UPad_Modal_Close", GetObject());
    // The starting alpha is set here so that the background does not show the wrong strength
    // before the routine first paints it.
    SetAlpha(fadeIn ? 0 : overlayBackgroundColor.a);
    anim = FadeBackground(fadeIn, std::move(onEnd));
}

// Moves the alpha along fadeCurve in unscaled time, so the fade does not depend on the speed of
// game time. After 0.05 of the 0.2 seconds t is 0.25: the curve is read at 0.25 when fading in and
// at 0.75 when fading out, then multiplied by the full alpha.
Routine TabletPresetSelectOverlay::FadeBackground(bool fadeIn, std::function<void()> onEnd) {
    const float full = overlayBackgroundColor.a;
    for (float elapsed = Time::UnscaledDelta(); elapsed < FadeSeconds; elapsed += Time::UnscaledDelta()) {
        const float t = elapsed / FadeSeconds;
        SetAlpha(fadeCurve.Evaluate(fadeIn ? t : 1 - t) * full);
        co_await NextFrame();
    }
    // The loop ends without painting t = 1, so the exact end value is set here.
    SetAlpha(fadeIn ? full : 0);
    // Cleared before onEnd runs, because SlideTo silences a page change while the flag is set. A
    // callback that brings in a page should be heard, and one that starts another fade should not
    // raise the warning.
    fadingBackground = false;
    if (onEnd) onEnd();
}

void TabletPresetSelectOverlay::OnUpdate() {
    // A routine is dropped once Step reports that it has finished. The end callbacks of the
    // background fade run inside this Step.
    if (anim && !anim.Step()) anim = {};
    for (Routine* fade : {&nameFieldFade, &descriptionFieldFade}) {
        if (*fade && !fade->Step()) *fade = {};
    }
    // Tab moves from the name to the description, and in that direction only. The name's edit is
    // ended before the next one begins, and the null cursor makes EditField lock the description
    // field directly.
    if (Controller::LockedInputField() == rulesetNameInput.Get() && Keyboard::WentDown(KeyCode::Tab)) {
        Controller::UnlockInputField();
        EditField(nullptr, *rulesetDescriptionInput, *rulesetDescriptionBackground, descriptionFieldFade,
                  "RuleBook/Presets/DescriptionPlaceholder");
    }
}

// Changes page to the left or right. While the background is fading the slide is silent, since
// StartFade has already posted the sound for opening or closing.
void TabletPresetSelectOverlay::SlideTo(Object& page, Direction direction) {
    const auto sound = fadingBackground ? TabletScreen::TransitionSound::None : TabletScreen::TransitionSound::Modal;
    if (direction == Direction::Left) {
        subdialogController->TransitionLeftTo(page, sound, true);
    } else {
        subdialogController->TransitionRightTo(page, sound, true);
    }
}

// Fades out while sliding to the empty page. StartFade has to come first, as it sets the flag that
// keeps the slide silent. The overlay is still open when the fade ends, so onEnd must call Close
// if it is to go away.
void TabletPresetSelectOverlay::TransitionOut(Direction direction, std::function<void()> onEnd) {
    StartFade(false, std::move(onEnd));
    SlideTo(*emptySubdialog, direction);
}

// Takes the overlay away at once, without a fade. Inside this class it is used as the last step of
// TransitionOut.
void TabletPresetSelectOverlay::Close() {
    GetObject().SetActive(false);
    isOpen = false;
}

// The list

void TabletPresetSelectOverlay::SwitchToFileDialog() {
    // A PromptOnly overlay has no file list, so the call is ignored there.
    if (mode != Mode::Open && mode != Mode::Save) return;
    titleText->SetTerm(mode == Mode::Save ? "RuleBook/Presets/SaveTitle" : "RuleBook/Presets/LoadTitle");
    ShowFileList(Direction::Left);
}

// The direction also says how the list was reached. Left means entering it, which starts at the
// first page; Right means coming back from a later page, which keeps the player's place as far as
// the list still reaches.
void TabletPresetSelectOverlay::ShowFileList(Direction direction) {
    SlideTo(*fileSubdialog, direction);
    // The list is rebuilt before the page is clamped, because NumPages counts the rows of
    // listedPresets.
    RebuildFileList();
    // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs a range
    // whose upper end is not below its lower end.
    currentPage = std::clamp(currentPage, 0, std::max(0, NumPages() - 1));
    if (direction == Direction::Left) currentPage = 0;
    UpdatePresetList(currentPage * EntriesPerPage());
    UpdatePageDisplay();
}

// Builds the rows in display order: premade presets first, then the player's own, each group by
// name. listedPresets and listedIndices must be filled together, since a row is read from both at
// the same position.
void TabletPresetSelectOverlay::RebuildFileList() {
    struct Listed {
        PresetPtr preset;
        // Position in the settings' own list, noted before sorting. It is what a row hands out as
        // its preset, so it must not be replaced by the row's place on screen.
        int index;
    };
    std::vector<Listed> listed;
    const std::vector<PresetPtr>& all = GameSettings::GetInstance().RulePresetList();
    for (int index = 0; index < static_cast<int>(all.size()); ++index) {
        // A premade preset cannot be overwritten, so it is not offered as a place to save.
        if (mode == Mode::Save && all[index]->IsPremade) continue;
        listed.push_back({all[index], index});
    }
    std::ranges::stable_sort(listed, [](const Listed& a, const Listed& b) {
        if (a.preset->IsPremade != b.preset->IsPremade) return a.preset->IsPremade;
        return NameBefore(a.preset->ObjectName, b.preset->ObjectName);
    });
    listedPresets.clear();
    listedIndices.clear();
    if (mode == Mode::Save) {
        // Saving gets one extra row at the top for a new preset, marked by a null pointer and the
        // index -1. It counts as a row for paging: 6 own presets at 6 a page make 7 rows and 2
        // pages.
        listedPresets.push_back(nullptr);
        listedIndices.push_back(-1);
    }
    for (const Listed& entry : listed) {
        listedPresets.push_back(entry.preset);
        listedIndices.push_back(entry.index);
    }
}

// Fills the visible slots from the row at start and hides those past the end. With 13 rows at 6 a
// page, start 12 fills the first slot and hides the other five.
void TabletPresetSelectOverlay::UpdatePresetList(int start) {
    for (int slot = 0; slot < EntriesPerPage(); ++slot) {
        TabletPresetEntry& entry = *presetEntries[slot];
        const int at = start + slot;
        entry.GetObject().SetActive(at < static_cast<int>(listedPresets.size()));
        if (at >= static_cast<int>(listedPresets.size())) continue;
        // A null preset is the row for a new one. The last argument is true only for a preset that
        // is not premade, so the new row passes false as well.
        if (const PresetPtr& preset = listedPresets[at]) {
            entry.Initialize(listedIndices[at], preset->GetNameString(), !preset->IsPremade);
        } else {
            entry.Initialize(-1, Localization::Translate("RuleBook/Presets/NewPreset"), false);
        }
    }
}

// Sets the arrows and the counter. With one page or none they are hidden and nothing more is done;
// otherwise the arrow that would lead past an end is disabled.
void TabletPresetSelectOverlay::UpdatePageDisplay() {
    const int pages = NumPages();
    const bool paged = pages > 1;
    prevPageButton->GetObject().SetActive(paged);
    nextPageButton->GetObject().SetActive(paged);
    pageLabel->GetObject().SetActive(paged);
    if (!paged) return;
    prevPageButton->SetDisabled(currentPage == 0);
    nextPageButton->SetDisabled(currentPage >= pages - 1);
    // Pages are counted from 0 inside and from 1 on screen, so the first of three reads "1/3".
    pageLabel->SetText(fmt::format("{}/{}", currentPage + 1, pages));
}

void TabletPresetSelectOverlay::OnClickNextPage(PickCursor*) {
    // With no pages the limit is -1, so this also stops an empty list from being paged.
    if (currentPage >= NumPages() - 1) return;
    ++currentPage;
    UpdatePresetList(currentPage * EntriesPerPage());
    UpdatePageDisplay();
}

void TabletPresetSelectOverlay::OnClickPreviousPage(PickCursor*) {
    if (currentPage <= 0) return;
    --currentPage;
    UpdatePresetList(currentPage * EntriesPerPage());
    UpdatePageDisplay();
}

// Lets a cursor's rotate input turn the page, and returns whether it was used. Mouse wheel turns
// are refused, as is any page other than the file list or a list already at its end. The press is
// passed to the button rather than changing currentPage here.
bool TabletPresetSelectOverlay::OnRotateRight(PickCursor* cursor) {
    if (!cursor || cursor->LastRotateWasMouseWheel() || CurrentPage() != fileSubdialog.Get() ||
        currentPage >= NumPages() - 1)
        return false;
    nextPageButton->OnAccept(*cursor);
    return true;
}

bool TabletPresetSelectOverlay::OnRotateLeft(PickCursor* cursor) {
    if (!cursor || cursor->LastRotateWasMouseWheel() || CurrentPage() != fileSubdialog.Get() || currentPage < 1)
        return false;
    prevPageButton->OnAccept(*cursor);
    return true;
}

// Choosing a preset

void TabletPresetSelectOverlay::OnSelectPreset(int presetIdx) {
    // The same click means different things by mode. In Save mode nothing is written yet: a picked
    // preset first needs the overwrite prompt, and the save itself waits for the name entry page
    // to be confirmed.
    switch (mode) {
        case Mode::Save:
            if (presetIdx == -1) {
                OpenNameEntry("", "", -1);
                return;
            }
            ShowPrompt(
                PromptMode::AreYouSureOverwrite,
                [this, presetIdx] {
                    // Looked up again when the player confirms, as the index was taken when the
                    // row was clicked and the preset may no longer be there.
                    const PresetPtr preset = GameSettings::GetInstance().GetRulesetByIndex(presetIdx);
                    if (preset) OpenNameEntry(preset->Name, preset->Description, presetIdx);
                },
                [] {});
            return;
        case Mode::Open: OpenPartSelection(presetIdx); return;
        case Mode::PromptOnly: return;
    }
}

// Opens the name page with the given texts. A negative overwriting value means a new preset; any
// other is the index of the preset to replace, and OnClickNameEntryConfirm branches on it.
void TabletPresetSelectOverlay::OpenNameEntry(const std::string& name, const std::string& description,
                                              int overwriting) {
    SlideTo(*nameEntrySubdialog, Direction::Left);
    rulesetNameInput->SetText(name);
    rulesetDescriptionInput->SetText(description);
    overwritingPreset = overwriting;
}

// Shows a preset's name and description with all four parts ticked. An index that finds no preset
// leaves the player where they are.
void TabletPresetSelectOverlay::OpenPartSelection(int presetIdx) {
    const PresetPtr preset = GameSettings::GetInstance().GetRulesetByIndex(presetIdx);
    if (!preset) return;
    SlideTo(*selectElementsSubdialog, Direction::Left);
    selectElementsRulesetName->SetText(preset->GetNameString());
    SetDescription(*selectElementsRulesetDescription, preset->GetDescriptionString());
    for (TabletCheckbox* box : {selectElementsRulesCheckbox.Get(), selectElementsPointsCheckbox.Get(),
                                selectElementsBlocksCheckbox.Get(), selectElementsModifiersCheckbox.Get()})
        box->SetValue(true, false);
    // Set by hand to match the four ticked boxes, since the last visit may have left the confirm
    // button disabled with none ticked.
    selectElementsConfirmDisableGroup->SetDisabled(false);
    selectElementsPreset = presetIdx;
}

// At least one part must stay ticked for the load to be confirmed: Blocks alone is enough, and
// clearing it too disables the button.
void TabletPresetSelectOverlay::OnSelectElementCheckboxValueChange() {
    const bool any = selectElementsRulesCheckbox->Value() || selectElementsPointsCheckbox->Value() ||
                     selectElementsBlocksCheckbox->Value() || selectElementsModifiersCheckbox->Value();
    selectElementsConfirmDisableGroup->SetDisabled(!any);
}

void TabletPresetSelectOverlay::OnClickSelectElementConfirm(PickCursor*) {
    // Without a rules screen nothing is loaded, but the overlay still closes.
    if (rulesScreen)
        rulesScreen->LoadPreset(selectElementsPreset, selectElementsRulesCheckbox->Value(),
                                selectElementsPointsCheckbox->Value(), selectElementsBlocksCheckbox->Value(),
                                selectElementsModifiersCheckbox->Value());
    // Closing waits for the fade, by which time the overlay may be gone, so the callback holds a
    // Ref and tests it.
    TransitionOut(Direction::Left, [self = Ref<TabletPresetSelectOverlay>(this)] {
        if (self) self->Close();
    });
}

void TabletPresetSelectOverlay::OnClickSelectElementCancel(PickCursor*) {
    ShowFileList(Direction::Right);
}

// Prompts

void TabletPresetSelectOverlay::ShowPrompt(PromptMode prompt, std::function<void()> onConfirm,
                                           std::function<void()> onCancel) {
    // The message, the confirm button's text and its click sound, chosen together so that one kind
    // of prompt cannot mix them.
    struct Texts {
        const char* question;
        const char* confirm;
        const char* sound;
    };
    const auto texts = [&]() -> Texts {
        switch (prompt) {
            case PromptMode::AreYouSureOpen:
                return {"RuleBook/Presets/AreYouSureLoad", "RuleBook/Presets/ConfirmContinue",
                        "UI_UPad_Button_Click_Ok_Soft"};
            case PromptMode::AreYouSureOverwrite:
                return {"RuleBook/Presets/AreYouSureOverwrite", "RuleBook/Presets/ConfirmOverwrite",
                        "UI_UPad_Button_Click_Ok_Soft"};
            case PromptMode::AreYouSureDelete:
                return {"RuleBook/Presets/AreYouSureDelete", "RuleBook/Presets/ConfirmDelete",
                        "UI_UPad_Button_Click_Reset"};
            // ResetAll is handled here, and so would None be.
            default:
                return {"RuleBook/Presets/AreYouSureResetAll", "RuleBook/Presets/ConfirmReset",
                        "UI_UPad_Button_Click_Reset"};
        }
    }();
    // Kept for OnClickPromptCancel, which decides by it where cancelling leads.
    promptMode = prompt;
    SlideTo(*confirmSubdialog, Direction::Left);
    // Both callbacks are replaced, so those of an earlier prompt that was never answered are
    // dropped without being run.
    onPromptConfirm = std::move(onConfirm);
    onPromptCancel = std::move(onCancel);
    promptMessageLabel->SetTerm(texts.question);
    promptConfirmLabel->SetTerm(texts.confirm);
    promptConfirmButton->SetClickSound(texts.sound);
    promptConfirmButton->SetButtonType(TabletButton::ButtonType::Dangerous);
    promptConfirmButton->SetDisabled(false);
}

// Takes the callback out before running it, so a second click finds nothing to run. Both members
// are emptied first because the callback may open another prompt, whose new callbacks would be
// lost if they were cleared afterwards. The page is not changed here; that is up to the callback.
void TabletPresetSelectOverlay::OnClickPromptConfirm(PickCursor*) {
    const std::function<void()> confirm = std::exchange(onPromptConfirm, nullptr);
    onPromptCancel = nullptr;
    if (confirm) confirm();
}

// Cancelling a prompt for opening or for resetting leaves the overlay altogether, and the callback
// then runs when the fade has ended. For overwriting and deleting, which are asked from the file
// list, the list comes back and the callback runs straight away.
void TabletPresetSelectOverlay::OnClickPromptCancel(PickCursor*) {
    std::function<void()> cancel = std::exchange(onPromptCancel, nullptr);
    onPromptConfirm = nullptr;
    if (promptMode == PromptMode::AreYouSureOpen || promptMode == PromptMode::ResetAll) {
        TransitionOut(Direction::Right, std::move(cancel));
    } else {
        ShowFileList(Direction::Right);
        if (cancel) cancel();
    }
}

// Back

void TabletPresetSelectOverlay::OnPressBack(PickCursor* cursor) {
    // Back does what the cancel button of the current page would do, and on the file list it
    // closes the overlay. On the empty page nothing matches, so a press there is ignored.
    const Object* page = CurrentPage();
    if (page == confirmSubdialog.Get()) {
        OnClickPromptCancel(cursor);
    } else if (page == fileSubdialog.Get()) {
        subdialogController->ForceSubdialog(*fileSubdialog);
        TransitionOut(Direction::Right, [self = Ref<TabletPresetSelectOverlay>(this)] {
            if (self) self->Close();
        });
    } else if (page == nameEntrySubdialog.Get()) {
        OnClickNameEntryCancel(cursor);
    } else if (page == selectElementsSubdialog.Get()) {
        OnClickSelectElementCancel(cursor);
    }
}

// Name and description

void TabletPresetSelectOverlay::EditField(PickCursor* cursor, TextField& field, UiImage& fieldBackground, Routine& fade,
                                          const char* placeholderTerm) {
    const Color restColour = fieldBackground.color;
    const TabletColorScheme* scheme = rulesScreen ? rulesScreen->Scheme() : nullptr;
    // With no scheme to ask, the highlight is the resting colour and the fade changes nothing
    // visible.
    const Color highlight = scheme ? scheme->buttonBgColor_TransparentHighlight : restColour;
    fade = ImageColorTweener(fieldBackground, restColour, highlight, FieldFadeSeconds, Easings::Functions::CubicEaseOut)
               .PrimeAndAnimate();
    // Found again through `self` when the edit ends, as the overlay may be gone by then.
    const bool isName = &fade == &nameFieldFade;
    // Runs when the edit ends. It keeps isName rather than the fade reference, which points into
    // the overlay and would dangle if the overlay were destroyed. For isName to be right, fade
    // must be one of the overlay's two field routines.
    auto onEnd = [self = Ref<TabletPresetSelectOverlay>(this), field = Ref<TextField>(&field),
                  image = Ref<UiImage>(&fieldBackground), restColour, isName](const std::string& text) {
        if (!self || !field || !image) return;
        field->SetText(text);
        (isName ? self->nameFieldFade : self->descriptionFieldFade) =
            ImageColorTweener(*image, image->color, restColour, FieldFadeSeconds, Easings::Functions::CubicEaseOut)
                .PrimeAndAnimate();
    };
    // A click comes with a cursor and goes through the tablet, which also gets the placeholder
    // text. Tab comes without one, so the field is locked directly and the placeholder is not
    // used.
    if (cursor) {
        Tablet::ActivateInputField(*cursor, field, Localization::Translate(placeholderTerm), std::move(onEnd));
    } else {
        Controller::LockInputField(field, std::move(onEnd), true);
    }
}

void TabletPresetSelectOverlay::OnClickNameEntryNameField(PickCursor* cursor) {
    EditField(cursor, *rulesetNameInput, *rulesetNameBackground, nameFieldFade, "RuleBook/Presets/NamePlaceholder");
}

void TabletPresetSelectOverlay::OnClickNameEntryDescriptionField(PickCursor* cursor) {
    EditField(cursor, *rulesetDescriptionInput, *rulesetDescriptionBackground, descriptionFieldFade,
              "RuleBook/Presets/DescriptionPlaceholder");
}

// Saving

void TabletPresetSelectOverlay::OnClickNameEntryConfirm(PickCursor*) {
    // An edit still in progress is ended before the text of either field is read.
    if (Controller::InputFieldIsActive()) Controller::UnlockInputField();
    const std::string name = rulesetNameInput->Text();
    // Counted in characters, as the limit is: at 40, a name of 40 times "é" passes although it
    // takes 80 bytes, and a 41st is refused. The page stays open so that the name can be
    // shortened. The limit must not be negative, as the cast would make it a huge number.
    if (CountCharacters(name) > static_cast<size_t>(nameCharacterLimit)) {
        ShowUserMessage({.Text = Localization::Translate("RuleBook/Presets/RulesetNameTooLong"),
                         .Duration = NameTooLongSeconds,
                         .Priority = UserMsgPriority::lo,
                         .TiedToCurrentScene = true});
        return;
    }
    // Puts the sanitized name into the field, so that the player sees the name that was accepted.
    const auto onNameSanitized = [self = Ref<TabletPresetSelectOverlay>(this)](const std::string& sanitized) {
        if (self) self->rulesetNameInput->SetText(sanitized);
        Log::Info("Input sanitized to: {}", sanitized);
    };
    const auto onCreated = [self = Ref<TabletPresetSelectOverlay>(this)](PresetPtr preset) {
        if (self) self->OnPresetSaved(preset);
    };
    const std::string description = rulesetDescriptionInput->Text();
    if (overwritingPreset < 0) return GameRulePreset::SaveRules(name, description, onNameSanitized, onCreated);

    // The old preset goes only once the new one is safely written, so a failed save loses nothing.
    const PresetPtr old = GameSettings::GetInstance().GetRulesetByIndex(overwritingPreset);
    // The target is checked again at the time of saving. If it is gone or premade, nothing is
    // written and the page stays open.
    if (!old || old->IsPremade) {
        Log::Error("There was a problem deleting the old ruleset.");
        return;
    }
    GameRulePreset::OverwriteRules(old, name, description, onNameSanitized, onCreated);
}

// Both ways of saving end here. A null preset means the save failed, and the overlay then stays on
// the name page with its texts, so the player can try again.
void TabletPresetSelectOverlay::OnPresetSaved(const PresetPtr& preset) {
    if (!preset) {
        Log::Error("There was an error saving the ruleset");
        return;
    }
    TransitionOut(Direction::Left, [self = Ref<TabletPresetSelectOverlay>(this)] {
        if (self) self->Close();
    });
    // The index is asked for after the save, when the new preset has its place in the settings'
    // list.
    const int index = GameSettings::GetInstance().GetRulesetIndex(preset.get());
    if (!rulesScreen) return;
    rulesScreen->NotifyPresetLoad(index, true, true, true, true);
    rulesScreen->AnimateChangeToRuleset(preset.get());
}

// Ends any edit before leaving the page. overwritingPreset may keep its old value, as
// OpenNameEntry sets it anew on each visit.
void TabletPresetSelectOverlay::OnClickNameEntryCancel(PickCursor*) {
    if (Controller::InputFieldIsActive()) Controller::UnlockInputField();
    ShowFileList(Direction::Right);
}

// Deleting

void TabletPresetSelectOverlay::OnClickDeletePreset(int presetIdx) {
    // The cancel callback is empty because OnClickPromptCancel already returns to the list for
    // this kind of prompt.
    ShowPrompt(
        PromptMode::AreYouSureDelete, [this, presetIdx] { ConfirmDelete(presetIdx); }, [] {});
}

// Deletes the preset and brings the list back. Each outcome ends in relist, whether the deletion
// was refused, failed or done, as the player would otherwise be left on the prompt.
void TabletPresetSelectOverlay::ConfirmDelete(int presetIdx) {
    GameSettings& settings = GameSettings::GetInstance();
    const PresetPtr preset = settings.GetRulesetByIndex(presetIdx);
    const auto relist = [self = Ref<TabletPresetSelectOverlay>(this)] {
        if (!self) return;
        self->RebuildFileList();
        // A deletion can remove the last page: 13 rows at 6 a page make 3 pages, and after one is
        // deleted 12 rows make 2, so page index 2 becomes 1.
        self->currentPage = std::min(self->currentPage, std::max(0, self->NumPages() - 1));
        self->UpdatePresetList(self->currentPage * self->EntriesPerPage());
        self->UpdatePageDisplay();
        self->ShowFileList(Direction::Right);
    };
    if (!preset || preset->IsPremade) return relist();
    // Worked out before the deletion, while the preset can still be compared with the current one.
    // If the live rules have unsaved changes, the rule book's display is left alone.
    const bool nameChanges = !settings.HasDirtyRuleset() && settings.GetCurrentRuleset() == preset;
    // The result arrives through a callback, so the overlay and the rules screen are both tested
    // before use.
    GameRulePreset::DeleteRuleset(
        preset, [self = Ref<TabletPresetSelectOverlay>(this), nameChanges, relist](bool deleted) {
            if (!deleted) {
                Log::Error("ERROR");
            } else if (nameChanges && self && self->rulesScreen) {
                // Asked for afresh, since the ruleset that was current before is the one just
                // deleted.
                self->rulesScreen->AnimateChangeToRuleset(GameSettings::GetInstance().GetCurrentRuleset().get());
            }
            relist();
        });
}

}  // namespace brambleton
