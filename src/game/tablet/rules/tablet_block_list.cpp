/*
 * Builds and runs a paged grid of piece entries on which the host sets how often each listed piece
 * is dealt. A step lives in two places: the TabletBlock entry shows it and GameSettings holds it
 * for the rules, with tabletBlocksByIndex leading from a message's block index to the entry.
 * EnsureBuilt makes the entries once, and Initialize must fill that table before messages can find
 * them. Steps that arrive by message are set without being sent again, then AfterStepsChanged
 * updates percentages and hidden pieces. ReorderList lays out the listed entries, and OnLateUpdate
 * slides the content, switches columns and clips the art.
 */
#include "game/tablet/rules/tablet_block_list.h"

#include <fmt/format.h>

#include "engine/assets/localization.h"
#include "engine/audio/audio.h"
#include "engine/net/net.h"
#include "engine/scene/frame/time.h"
#include "engine/system/log.h"
#include "engine/system/math/math.h"
#include "engine/system/math/random.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_rect.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/presets/game_rule_preset.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/cursors/pick_cursor.h"
#include "game/cursors/pickable_block.h"
#include "game/net/lobby_manager.h"
#include "game/net/messages/rule_messages.h"
#include "game/pieces/catalogue/placeable_metadata_list.h"
#include "game/tablet/rules/tablet_block.h"
#include "game/tablet/rules/tablet_rules_screen.h"
#include "game/tablet/widgets/tablet_button.h"
#include "game/tablet/widgets/tablet_styled_object.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletBlockList);

namespace {

constexpr int ColumnsPerPage = 4;
// Once the sliding content is this close to its page, OnLateUpdate puts it exactly there and ends
// the slide.
constexpr float SnapDistance = 2;

// Rounds up, so a part-filled column or page still counts: 9 items in groups of 4 give (9 + 3) / 4
// = 3. A size of zero or less gives 0 instead of a division by zero.
int CeilDiv(int count, int size) {
    return size > 0 ? (count + size - 1) / size : 0;
}

// Both ends are valid steps. Values from messages pass this test before they reach an entry or the
// settings.
bool IsStep(int step) {
    return step >= 0 && step <= BlockData::MaxFrequency;
}

/// Catalogue pieces that stand for themselves in the piece filter and that the box can deal at all.
bool HasOwnEntry(const Placeable& piece) {
    return piece.FilterOverride.empty() && piece.BaseRarity != Rarity::NeverPick;
}

}  // namespace

// The optional references, such as prevButton, pageLabel and clipRect, may be unset, so the
// methods below test them before use.
void TabletBlockList::Describe(Fields& fields) {
    fields.Required("blockProbabilityControlTemplate", blockProbabilityControlTemplate);
    fields.Optional("gridHeight", gridHeight);
    fields.Optional("gridSpacing", gridSpacing);
    fields.Optional("gridSquareW", gridSquareW);
    fields.Optional("gridSquareH", gridSquareH);
    fields.Optional("prevButton", prevButton);
    fields.Optional("nextButton", nextButton);
    fields.Optional("pageLabel", pageLabel);
    fields.Optional("hideDisabledButton", hideDisabledButton);
    fields.Optional("hideDisabledButtonText", hideDisabledButtonText);
    fields.Optional("clipRect", clipRect);
    fields.Optional("scrollSpeed", scrollSpeed);
    fields.Required("probabilityBarColors", probabilityBarColors);
    fields.Operation<&TabletBlockList::OnClickNextPage>("OnClickNextPage");
    fields.Operation<&TabletBlockList::OnClickPreviousPage>("OnClickPreviousPage");
    fields.Operation<&TabletBlockList::OnClickFilterAll>("OnClickFilterAll");
    fields.Operation<&TabletBlockList::OnClickFilterNone>("OnClickFilterNone");
    fields.Operation<&TabletBlockList::OnClickRandomize>("OnClickRandomize");
    fields.Operation<&TabletBlockList::OnClickEverythingPlus>("OnClickEverythingPlus");
    fields.Operation<&TabletBlockList::OnClickEverythingMinus>("OnClickEverythingMinus");
    fields.Operation<&TabletBlockList::OnClickToggleHideDisabled>("OnClickToggleHideDisabled");
}

void TabletBlockList::OnCreate() {
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, true);
    EnsureBuilt();
}

/// The rule book may set the page up before the page was ever shown, and so before its own creation.
void TabletBlockList::EnsureBuilt() {
    // OnCreate and Initialize both come here, in either order, and only the first call builds.
    if (built) return;
    built = true;
    // Gives the bar at least one colour per step by padding a short list with white; a longer list
    // stays as it is.
    if (static_cast<int>(probabilityBarColors.size()) < TabletBlock::buttonSections)
        probabilityBarColors.resize(TabletBlock::buttonSections, Color::White);
    BuildEntries();
    GenerateColumnInfo();
    UpdateHideDisabledButton();
}

void TabletBlockList::OnDestroy() {
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, false);
}

void TabletBlockList::OnStart() {
    // A page outside a rule book, as in the preview, sets itself up; the rule book does it first otherwise.
    if (!initialized) Initialize(!MaySendHere());
}

// The button's term depends on whether pieces are hidden now, so it is set again from that state
// when the language changes.
void TabletBlockList::handleEvent(const GameEvent& event) {
    if (event.Is<LanguageChangeEvent>()) UpdateHideDisabledButton();
}

// The object that scrolls is the page's first child, so the page must have one; BuildEntries
// checks this before it calls here.
Object& TabletBlockList::Content() const {
    return *GetObject().Children().front();
}

// Entries are made in catalogue order, and tabletBlocks keeps that order for the grid. Pieces
// without an entry of their own or without a pickable template are skipped, so a position in
// tabletBlocks is not a catalogue index.
void TabletBlockList::BuildEntries() {
    if (!tabletBlocks.empty() || GetObject().Children().empty()) return;
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    const Ref<TabletColorScheme> scheme = FindInParents<TabletColorScheme>();
    for (int index = 0; index < catalogue.AllBlockListLength(); ++index) {
        const Placeable* piece = catalogue.GetPlaceableByIndex(index);
        if (!piece || !HasOwnEntry(*piece)) continue;
        const Ref<PickableBlock> item = PickableBlock::TemplateFor(*piece);
        if (!item) continue;
        const Ref<Object> entry = blockProbabilityControlTemplate.Instantiate({.parent = &Content()});
        entry->SetName(piece->GetObject().TemplateName());
        const Ref<TabletBlock> block = entry->Find<TabletBlock>();
        block->tabletBlockList = this;
        block->InitializeSprites(*item);
        block->SetClickSound(piece->Name);
        block->SetHoverSound(piece->Name);
        block->ApplyScheme(scheme.Get());
        tabletBlocks.push_back(block);
    }
}

// Also sets whether the entries may be changed here: OnStart passes true on a client of a session.
// A later call rebuilds the index table from the same entries.
void TabletBlockList::Initialize(bool isDisabled) {
    EnsureBuilt();
    initialized = true;
    pageWidth = static_cast<float>(ColumnsPerPage * (gridSpacing + gridSquareW));
    for (const Ref<TabletBlock>& block : tabletBlocks) block->Initialize();

    const int length = static_cast<int>(GameSettings::GetInstance().DefaultRuleset().Blocks().size());
    // Sized by the default rule set and not by the number of entries, so that message indices can
    // be used directly. An index whose piece has no entry keeps a null, which users of the table
    // must test.
    tabletBlocksByIndex.assign(length, nullptr);
    for (const Ref<TabletBlock>& block : tabletBlocks) {
        if (IsValidIndex(tabletBlocksByIndex, block->SerializeIndex()))
            tabletBlocksByIndex[block->SerializeIndex()] = block;
        block->disabled = isDisabled;
        block->UpdateCrossoutAndResetAndFill();
    }
    ReorderList();
    // ReorderList has just asked for a slide. Here the content is put straight on its page
    // instead: page 1 with a pageWidth of 800 stands at x = -800.
    scrolling = false;
    UiRect::Of(Content()).SetAnchoredPosition({-currentPage * pageWidth, UiRect::Of(Content()).AnchoredPosition().y});
    RefreshPageNumber();
}

// A game without a session counts as its own host, so its entries can be changed.
bool TabletBlockList::MaySendHere() const {
    const Ref<LobbyManager> session = LobbyManager::instance();
    return !session || session->IsHost();
}

// Does nothing on a page that has no rule book screen above it.
void TabletBlockList::MarkRulesDirty() const {
    if (const Ref<TabletRulesScreen> rules = FindInParents<TabletRulesScreen>()) rules->MarkRulesDirty(false);
}

// Messages

void TabletBlockList::PassRuleEvent(const GameEvent& event) {
    GameSettings& settings = GameSettings::GetInstance();
    if (const auto* one = MessageIn<MsgSetBlockFrequency>(event)) {
        if (!IsStep(one->frequency)) {
            Log::Error("Ignored SetBlockFrequency with step {} for block index {}", one->frequency, one->blockIndex);
            return;
        }
        // The index is checked before both writes. One that is in range but has no entry passes,
        // and only the settings take its step.
        if (!IsValidIndex(tabletBlocksByIndex, one->blockIndex)) {
            Log::Error("Received SetBlockFrequency for non-existent block index {}", one->blockIndex);
            return;
        }
        if (const Ref<TabletBlock>& block = tabletBlocksByIndex[one->blockIndex])
            block->SetProbability(one->frequency, false);
        settings.SetBlockFrequency(one->blockIndex, one->frequency);
        AfterStepsChanged();
    } else if (const auto* all = MessageIn<MsgSetAllBlockFrequencies>(event)) {
        SetAll(all->frequency);
    } else if (const auto* each = MessageIn<MsgSendAllBlockFrequencies>(event)) {
        // One bad step refuses the whole list, before anything is written, so entries and settings
        // are never left half changed by it.
        if (!std::ranges::all_of(each->frequencies, IsStep)) {
            Log::Error("Ignored SendAllBlockFrequencies with a step outside 0 to {}", BlockData::MaxFrequency);
            return;
        }
        // A list longer than the table is cut, not refused: 5 steps against a table of 3 set the
        // first 3 and log 2 as ignored. A shorter list leaves the remaining pieces as they were.
        const int known = std::min<int>(each->frequencies.size(), tabletBlocksByIndex.size());
        if (known < static_cast<int>(each->frequencies.size()))
            Log::Error("Ignored {} frequencies beyond the catalogue", each->frequencies.size() - known);
        for (int index = 0; index < known; ++index) {
            if (const Ref<TabletBlock>& block = tabletBlocksByIndex[index])
                block->SetProbability(each->frequencies[index], false);
            settings.SetBlockFrequency(index, each->frequencies[index]);
        }
        AfterStepsChanged();
    }
}

// A frequency of -1 stands for each piece's own default and is the one value outside the steps
// that is let through.
void TabletBlockList::SetAll(int frequency) {
    if (frequency != -1 && !IsStep(frequency)) {
        Log::Error("Ignored SetAllBlockFrequencies with step {}", frequency);
        return;
    }
    GameSettings& settings = GameSettings::GetInstance();
    for (const Ref<TabletBlock>& block : tabletBlocks)
        block->SetProbability(frequency == -1 ? block->DefaultStep() : frequency, false);
    const PlaceableMetadataList& catalogue = *PlaceableMetadataList::Instance();
    // Runs over the whole table and not over the entries, so pieces that have no entry on the page
    // get their setting too. For -1 the step comes from the piece's base rarity, and an index
    // without a piece keeps its setting.
    for (int index = 0; index < static_cast<int>(tabletBlocksByIndex.size()); ++index) {
        const Placeable* piece = catalogue.GetPlaceableByIndex(index);
        if (frequency != -1) {
            settings.SetBlockFrequency(index, frequency);
        } else if (piece) {
            settings.SetBlockFrequency(index, GetStepValueFromRarity(piece->BaseRarity));
        }
    }
    AfterStepsChanged();
}

// Call this after the steps are in the entries, since both refreshes read CurrentStep. It does
// only the work that the current display needs.
void TabletBlockList::AfterStepsChanged() {
    if (showingAdvancedProbabilities) RefreshAdvancedProbabilities();
    if (hidingDisabledBlocks) RefreshHiddenBlocks();
}

void TabletBlockList::OnItemFilterRefreshed() {
    for (const Ref<TabletBlock>& block : tabletBlocks) block->OnItemFilterRefreshed();
    AfterStepsChanged();
}

// Changing them all

void TabletBlockList::OnClickFilterAll(PickCursor*) {
    // When the default rules already apply, nothing is sent and the rules are not marked as
    // changed.
    if (GameSettings::GetInstance().DefaultRuleset().IsCurrentlyApplied(false, false, true, false)) return;
    // The -1 travels in the message as it is, and SetAll turns it into defaults where the message
    // is received.
    SendSetAll(-1);
    MarkRulesDirty();
}

/// Every peer, the sender too, changes the pieces when the host relays the message; a game without a session has no
/// host to relay it, and changes them at once.
void TabletBlockList::SendSetAll(int frequency) {
    if (!Net::IsRunning()) return SetAll(frequency);
    MsgSetAllBlockFrequencies message;
    message.frequency = frequency;
    Net::SendToHost(message);
}

// Step 0 for all pieces. While disabled pieces are hidden this empties the list, and
// RefreshPageNumber then hides the page buttons.
void TabletBlockList::OnClickFilterNone(PickCursor*) {
    SendSetAll(0);
    MarkRulesDirty();
}

// The result is ordered by block index, as MsgSendAllBlockFrequencies needs it, and holds 0 where
// an index has no entry.
std::vector<int> TabletBlockList::GetAllBlockFrequencies() const {
    std::vector<int> steps(tabletBlocksByIndex.size(), 0);
    for (size_t index = 0; index < steps.size(); ++index) {
        if (tabletBlocksByIndex[index]) steps[index] = tabletBlocksByIndex[index]->CurrentStep();
    }
    return steps;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. The message
// starts as a full list, and the new steps are written over it by block index.
void TabletBlockList::ChangeAll(int (*step)(int current)) {
    MarkRulesDirty();
    MsgSendAllBlockFrequencies message;
    message.frequencies = GetAllBlockFrequencies();
    for (const Ref<TabletBlock>& block : tabletBlocks) {
        // Worked out once and used for both the entry and the message: a second call for a random
        // step could give the others a different value.
        const int next = step(block->CurrentStep());
        block->SetProbability(next, false);
        if (IsValidIndex(message.frequencies, block->SerializeIndex()))
            message.frequencies[block->SerializeIndex()] = next;
    }
    if (Net::IsRunning()) {
        Net::SendToAll(message);
        if (hidingDisabledBlocks) RefreshHiddenBlocks();
    } else {
        AfterStepsChanged();
    }
}

void TabletBlockList::OnClickRandomize(PickCursor*) {
    ChangeAll([](int) { return Random().Range(0, BlockData::MaxFrequency + 1); });
}

// A piece at MaxFrequency stays there, so plus followed by minus leaves it one step lower than it
// was.
void TabletBlockList::OnClickEverythingPlus(PickCursor*) {
    ChangeAll([](int step) { return std::min(step + 1, BlockData::MaxFrequency); });
}

// Stops at 0, so minus followed by plus lifts a piece that was at 0 to step 1.
void TabletBlockList::OnClickEverythingMinus(PickCursor*) {
    ChangeAll([](int step) { return std::max(step - 1, 0); });
}

// Percentages

void TabletBlockList::RefreshAdvancedProbabilities() {
    int sum = 0;
    for (const Ref<TabletBlock>& block : tabletBlocks) sum += GetWeightFromStepValue(block->CurrentStep());
    for (const Ref<TabletBlock>& block : tabletBlocks) {
        const int weight = GetWeightFromStepValue(block->CurrentStep());
        block->SetPercentText(sum > 0 && weight > 0 ? fmt::format("{:.1f}%", 100.0 * weight / sum) : "");
    }
}

void TabletBlockList::ShowAdvancedProbabilities(bool show) {
    showingAdvancedProbabilities = show;
    // The texts are not kept up to date while they are off, so they are worked out anew before
    // they are shown.
    if (show) RefreshAdvancedProbabilities();
    for (const Ref<TabletBlock>& block : tabletBlocks) block->ShowPercent(show);
}

// Hiding the pieces that are never dealt

void TabletBlockList::HideDisabledBlocks() {
    hidingDisabledBlocks = true;
    for (const Ref<TabletBlock>& block : tabletBlocks) {
        if (block->CurrentStep() != 0) continue;
        block->displayedInList = false;
        block->GetObject().SetActive(false);
    }
}

// Resets only the marks. The objects come back when ReorderList rebuilds the columns and
// ShowColumn switches on those in view.
void TabletBlockList::RevealAllBlocks() {
    hidingDisabledBlocks = false;
    for (const Ref<TabletBlock>& block : tabletBlocks) block->displayedInList = true;
}

void TabletBlockList::OnClickToggleHideDisabled(PickCursor*) {
    if (hidingDisabledBlocks) {
        RevealAllBlocks();
    } else {
        HideDisabledBlocks();
    }
    UpdateHideDisabledButton();
    ReorderList();
}

// Text and sound name what the next click will do, so while pieces are hidden the button offers to
// show them.
void TabletBlockList::UpdateHideDisabledButton() {
    if (hideDisabledButtonText)
        hideDisabledButtonText->SetTerm(hidingDisabledBlocks ? "RuleBook/Presets/ShowDisabled"
                                                             : "RuleBook/Presets/HideDisabled");
    if (hideDisabledButton)
        hideDisabledButton->SetClickSound(hidingDisabledBlocks ? "UI_UPad_PointsSettings_Disabled_Show"
                                                               : "UI_UPad_PointsSettings_Disabled_Hide");
}

// Reveals first, because a piece raised from step 0 still carries its hidden mark and
// HideDisabledBlocks only ever sets marks.
void TabletBlockList::RefreshHiddenBlocks() {
    RevealAllBlocks();
    HideDisabledBlocks();
    ReorderList();
}

// The grid

int TabletBlockList::CountDisplayedBlocks() const {
    return static_cast<int>(
        std::ranges::count_if(tabletBlocks, [](const auto& block) { return block->displayedInList; }));
}

void TabletBlockList::ReorderList() {
    const float stepX = static_cast<float>(gridSpacing + gridSquareW);
    const float stepY = static_cast<float>(gridSpacing + gridSquareH);
    int k = 0;
    for (const Ref<TabletBlock>& block : tabletBlocks) {
        if (!block->displayedInList) continue;
        // Fills a column downwards before starting the next, with k counting listed entries only.
        // With a gridHeight of 3, k = 7 lands in column 2, row 1. The height divides k, so it must
        // be above zero.
        const float x = static_cast<float>(gridSpacing) + static_cast<float>(k / gridHeight) * stepX;
        const float y = -static_cast<float>(gridSpacing) - static_cast<float>(k % gridHeight) * stepY;
        UiRect::Of(block->GetObject()).SetAnchoredPosition({x, y});
        ++k;
    }
    GenerateColumnInfo();
    UpdateColumnVisibility();
    // Hiding pieces can remove the page being shown, so the page is brought back into range, or to
    // 0 when the list is empty.
    currentPage = std::clamp(currentPage, 0, std::max(0, NumPages() - 1));
    scrolling = true;
    RefreshPageNumber();
}

void TabletBlockList::GenerateColumnInfo() {
    std::vector<Ref<TabletBlock>> displayed;
    for (const Ref<TabletBlock>& block : tabletBlocks) {
        if (block->displayedInList || !hidingDisabledBlocks) displayed.push_back(block);
    }
    columnInfo.clear();
    for (int column = 0; column < CeilDiv(static_cast<int>(displayed.size()), gridHeight); ++column) {
        ColumnInfo info;
        // Each column has gridHeight places, and those past the last entry stay null: 7 entries at
        // a height of 3 give three columns, the last with two empty places. Loops over a column
        // must test for this.
        info.tabletBlocks.resize(gridHeight);
        for (int row = 0; row < gridHeight; ++row) {
            const size_t at = static_cast<size_t>(column * gridHeight + row);
            if (at < displayed.size()) info.tabletBlocks[row] = displayed[at];
        }
        if (info.tabletBlocks.front()) columnInfo.push_back(std::move(info));
    }
    // The new columns do not know what is switched on, so the next visibility pass applies its
    // result to all of them.
    forceRefreshColumns = true;
}

// Rounds up twice, to columns and then to pages: 33 entries at a height of 3 make 11 columns and
// so 3 pages.
int TabletBlockList::NumPages() const {
    const int displayed = CountDisplayedBlocks();
    return displayed == 0 ? 0 : CeilDiv(CeilDiv(displayed, gridHeight), ColumnsPerPage);
}

void TabletBlockList::OnClickNextPage(PickCursor*) {
    // Stops at the last page without wrapping; the inner max keeps the page at 0 when there are no
    // pages.
    currentPage = std::min(currentPage + 1, std::max(0, NumPages() - 1));
    scrolling = true;
    RefreshPageNumber();
    Audio::Post("UI_UPad_PointsSettings_Page_Next", GetObject());
}

void TabletBlockList::OnClickPreviousPage(PickCursor*) {
    currentPage = std::max(currentPage - 1, 0);
    scrolling = true;
    RefreshPageNumber();
    Audio::Post("UI_UPad_PointsSettings_Page_Previous", GetObject());
}

void TabletBlockList::RefreshPageNumber() {
    const int pages = NumPages();
    if (pages == 0) {
        if (pageLabel) pageLabel->SetText("");
        if (prevButton) prevButton->GetObject().SetActive(false);
        if (nextButton) nextButton->GetObject().SetActive(false);
        return;
    }
    int shown = currentPage + 1;
    // During a slide the number follows the content and not the target page: an offset of 1.3
    // pages gives Round(0.8) + 1 = 2.
    if (scrolling && pageWidth > 0) {
        const float offset = std::abs(UiRect::Of(Content()).AnchoredPosition().x) / pageWidth;
        shown = static_cast<int>(Round(offset - 0.5f)) + 1;
    }
    if (pageLabel) pageLabel->SetText(fmt::format("{}/{}", shown, pages));
    if (prevButton) {
        prevButton->GetObject().SetActive(true);
        prevButton->SetDisabled(currentPage == 0);
    }
    if (nextButton) {
        nextButton->GetObject().SetActive(true);
        nextButton->SetDisabled(currentPage >= pages - 1);
    }
}

void TabletBlockList::ShowColumn(ColumnInfo& column, bool visible) {
    column.visible = visible;
    for (const Ref<TabletBlock>& block : column.tabletBlocks) {
        // An entry needs both a column in view and its place in the list to be active.
        if (block) block->GetObject().SetActive(visible && block->displayedInList);
    }
}

void TabletBlockList::UpdateColumnVisibility() {
    // The width is unknown until Initialize. Leaving here keeps forceRefreshColumns set, so the
    // full refresh still happens later.
    if (pageWidth <= 0) return;
    const float x = UiRect::Of(Content()).AnchoredPosition().x;
    const float column = static_cast<float>(gridSpacing + gridSquareW);
    const int count = static_cast<int>(columnInfo.size());
    // Keeps a margin of columns around the window, so that they are active before they slide in.
    // With a spacing of 10 and a square width of 190, a column takes 200 and a page 800; at x =
    // -800 first is 4 - 1 = 3 and last is 8 + 1 = 9, around the page's own columns 4 to 7.
    const int first = std::clamp(static_cast<int>(std::floor((gridSpacing - x) / column)) - 1, 0, count);
    const int last = std::clamp(static_cast<int>(std::floor((gridSpacing - x + pageWidth) / column)) + 1, 0, count);
    for (int index = 0; index < count; ++index) {
        const bool visible = index >= first && index <= last;
        if (forceRefreshColumns || visible != columnInfo[index].visible) ShowColumn(columnInfo[index], visible);
    }
    forceRefreshColumns = false;
}

void TabletBlockList::OnLateUpdate() {
    UiRect& content = UiRect::Of(Content());
    if (scrolling) {
        const Vec2 at = content.AnchoredPosition();
        const float target = -static_cast<float>(currentPage) * pageWidth;
        // Unscaled time keeps the slide independent of the game's time scale. The step bounds the
        // move both ways: from -100 towards -800 with a step of 50, x becomes -150.
        const float step = scrollSpeed * Time::UnscaledDelta();
        float x = at.x + std::clamp(target - at.x, -step, step);
        if (std::abs(target - x) <= SnapDistance) x = target;
        content.SetAnchoredPosition({x, at.y});
        // Comes before RefreshPageNumber, so the last label of a slide is taken from currentPage
        // and not from the position. The exact comparison works because the snap assigned target
        // itself.
        if (x == target) scrolling = false;
        RefreshPageNumber();
    }
    UpdateColumnVisibility();
    // Runs after the content has moved and the columns are switched, so the clip goes to the
    // columns that are visible in this frame.
    ClipArt();
}

/// The art is drawn by sprites, which no mask of the interface clips: each is cut to the page's window and to every
/// mask around it.
void TabletBlockList::ClipArt() {
    if (!clipRect) return;
    Rect clip = UiRect::Of(*clipRect).WorldRect();
    // The walk starts at the parent, as the window's own rectangle is already the starting clip;
    // each mask further out can only narrow it.
    for (Ref<Object> around = clipRect->Parent(); around; around = around->Parent()) {
        if (around->Find<RectMask>()) clip = clip.Intersection(UiRect::Of(*around).WorldRect());
    }
    for (const ColumnInfo& column : columnInfo) {
        if (!column.visible) continue;
        for (const Ref<TabletBlock>& block : column.tabletBlocks) {
            if (block) block->ClipArt(clip);
        }
    }
}

}  // namespace brambleton
