#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/core/events/game_event.h"
#include "game/core/rules/rule_types.h"

namespace brambleton {

class PickCursor;
class TabletBlock;
class TabletButton;
class TabletRulesScreen;
class TabletTextLabel;

/// The rule book's page of piece frequencies: one entry for every piece of the catalogue that can be dealt, in
/// columns of `gridHeight`, four columns to a page. Only the host changes it; every change reaches every peer as a
/// message, and each peer writes it into its piece filter.
///
/// The entries are made from `blockProbabilityControlTemplate` when the page is created, one for each such piece.
class TabletBlockList : public Component, public IGameEventListener {
public:
    /// The columns of the entries that are shown.
    struct ColumnInfo {
        bool visible = true;
        std::vector<Ref<TabletBlock>> tabletBlocks;  ///< Top to bottom; trailing slots may be empty.
    };

    /// The frequency step at which a piece is dealt until the rules say otherwise.
    static int GetStepValueFromRarity(Rarity rarity) { return BlockData::FrequencyForRarity(rarity); }

    /// The weight in a draw of a piece at that frequency step.
    static int GetWeightFromStepValue(int step) { return BlockData::WeightOfFrequency(step); }

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// Once, by the rule book; disabled on a client of a session.
    void Initialize(bool isDisabled);

    /// The three frequency messages, on every peer, the sender's too.
    void PassRuleEvent(const GameEvent& event);

    /// Every entry takes its step from the piece filter again.
    void OnItemFilterRefreshed();

    void ShowAdvancedProbabilities(bool show);
    void RefreshAdvancedProbabilities();
    bool ShowingAdvancedProbabilities() const { return showingAdvancedProbabilities; }

    int CurrentPage() const { return currentPage; }
    int NumPages() const;
    bool Scrolling() const { return scrolling; }

    void OnClickNextPage(PickCursor* cursor);
    void OnClickPreviousPage(PickCursor* cursor);
    void OnClickFilterAll(PickCursor* cursor);
    void OnClickFilterNone(PickCursor* cursor);
    void OnClickRandomize(PickCursor* cursor);
    void OnClickEverythingPlus(PickCursor* cursor);
    void OnClickEverythingMinus(PickCursor* cursor);
    void OnClickToggleHideDisabled(PickCursor* cursor);

    /// The rule book that this page belongs to: it hears of every change that the host makes here.
    void MarkRulesDirty() const;

    const std::vector<Ref<TabletBlock>>& Entries() const { return tabletBlocks; }
    const std::vector<Ref<TabletBlock>>& EntriesByIndex() const { return tabletBlocksByIndex; }
    const std::vector<ColumnInfo>& Columns() const { return columnInfo; }

    Ref<TabletButton> prevButton;
    Ref<TabletButton> nextButton;

    int gridHeight = 4;
    int gridSpacing = 25;
    int gridSquareW = 300;
    int gridSquareH = 300;
    float scrollSpeed = 3000;
    std::vector<Color> probabilityBarColors;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void EnsureBuilt();
    void BuildEntries();
    void GenerateColumnInfo();
    int CountDisplayedBlocks() const;
    void RefreshPageNumber();
    void UpdateColumnVisibility();
    void ShowColumn(ColumnInfo& column, bool visible);
    void HideDisabledBlocks();
    void RevealAllBlocks();
    void RefreshHiddenBlocks();
    void ReorderList();
    void UpdateHideDisabledButton();
    void AfterStepsChanged();
    void SetAll(int frequency);
    void SendSetAll(int frequency);
    void ChangeAll(int (*step)(int current));
    std::vector<int> GetAllBlockFrequencies() const;
    bool MaySendHere() const;
    Object& Content() const;
    void ClipArt();

    Template<Object> blockProbabilityControlTemplate;
    Ref<TabletTextLabel> pageLabel;
    Ref<TabletButton> hideDisabledButton;
    Ref<TabletTextLabel> hideDisabledButtonText;
    Ref<Object> clipRect;

    std::vector<Ref<TabletBlock>> tabletBlocks;
    std::vector<Ref<TabletBlock>> tabletBlocksByIndex;
    std::vector<ColumnInfo> columnInfo;
    float pageWidth = 0;
    int currentPage = 0;
    bool scrolling = false;
    bool showingAdvancedProbabilities = false;
    bool hidingDisabledBlocks = false;
    bool forceRefreshColumns = false;
    bool initialized = false;
    bool built = false;
};

}  // namespace brambleton
