#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/core/events/game_event.h"
#include "game/tablet/screens/tablet_screen.h"

namespace brambleton {

class SaveFileData;
class TabletSimpleScroll;
class TabletStatData;
class TabletSubdialogController;
class TabletTextLabel;

/// The main user's lifetime statistics, read from the save: a front page of totals, and pages by animal, by level and
/// by piece. A locked animal or level has no visible row. Its reset page clears every statistic and unlock.
class TabletStatsScreen : public TabletScreen, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent&) override {}

    void UpdateStats();
    void UpdateButtonValue(TabletRule) {}

    /// Whole hours, at least two digits, and minutes: "01:02".
    static std::string SecondsToHoursAndMinutes(int seconds);

    void SlideToSubDialog(Object* page);
    void OnClickAnimalStats(PickCursor* cursor);
    void OnClickItemStats(PickCursor* cursor);
    void OnClickLevelStats(PickCursor* cursor);
    void OnClickResetStats(PickCursor* cursor);
    void OnClickConfirmResetStats(PickCursor* cursor);
    void OnClickStatsStats(PickCursor* cursor);

    void OnTransitionInBegin() override;
    bool OnPressBack(PickCursor* cursor) override;
    bool OnRotateLeft(PickCursor* cursor) override;
    bool OnRotateRight(PickCursor* cursor) override;
    void OnModalOverlayClosed() override {}
    void OnCursorScroll(Vec2 amount) override;

private:
    static constexpr int ItemCounterCount = 22;

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateLiveStates(const SaveFileData& save);
    void UpdateAnimals(const SaveFileData& save);
    void UpdateLevels(const SaveFileData& save);
    void UpdateItems(const SaveFileData& save);
    void UpdateTotals(const SaveFileData& save);
    /// The scroller of the page shown, if it is one of the three lists.
    TabletSimpleScroll* ShownScroller() const;
    bool ScrollByWheel(PickCursor* cursor, bool left);

    Ref<TabletSubdialogController> subdialogController;
    Ref<Object> statsDialog;
    Ref<Object> animalStatsDialog;
    Ref<Object> itemStatsDialog;
    Ref<Object> levelStatsDialog;
    Ref<Object> resetStatsDialog;
    Ref<Object> lastEnteredSubdialog;
    Ref<TabletSimpleScroll> animalStatsScroller;
    Ref<TabletSimpleScroll> levelStatsScroller;
    Ref<TabletSimpleScroll> itemStatsScroller;
    std::vector<Ref<TabletStatData>> AnimalStatsList;
    std::vector<Ref<TabletStatData>> LevelsStatsList;

    Ref<TabletTextLabel> VersionNumber;
    Ref<TabletTextLabel> currentUsername;
    Ref<TabletTextLabel> TotalWins;
    Ref<TabletTextLabel> TotalGoals;
    Ref<TabletTextLabel> TotalDeaths;
    Ref<TabletTextLabel> TotalPlays;
    Ref<TabletTextLabel> TotalLevelTime;
    Ref<TabletTextLabel> TotalRounds;
    Ref<TabletTextLabel> PartyModePercent;
    Ref<TabletTextLabel> CreativeModePercent;
    Ref<TabletTextLabel> Jumps;
    Ref<TabletTextLabel> DistanceRun;
    Ref<TabletTextLabel> ComebackPoints;
    Ref<TabletTextLabel> SoloPoints;
    Ref<TabletTextLabel> PostMortemPoints;
    std::array<Ref<TabletTextLabel>, ItemCounterCount> itemLabels;  ///< In the order of the item counters' table.
};

}  // namespace brambleton
