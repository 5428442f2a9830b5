#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"
#include "game/online/backend/records/report_data.h"

namespace brambleton {

class AdminLevelReportEntry;
class AdminReportBreakdownItem;
class Label;
class ScrollArrowController;
class UndergroundComputer;

/// Shows moderators the reports filed on one shared level: how many of each reason, and the comments, newest first.
class ViewReportsDialog : public Component, public IGameEventListener {
public:
    using ReportData = brambleton::ReportData;

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void DisplayLevelData(const std::string& code, const std::string& snapshotName);
    /// `timestamp` is the back end's present time in milliseconds.
    void DisplayResultData(const std::vector<ReportData>& reportDataList, int64_t timestamp);
    void OnClose();

    /// Empty for a reason that is not a level report's.
    static std::string ReasonText(int32_t reason);

    Ref<ScrollArrowController> scrollArrowContainer;

private:
    void OnCreate() override;
    /// The dialog shows only while the computer is in its state, and only on the host.
    void OnUpdate() override;
    void OnDestroy() override;

    Ref<UndergroundComputer> undergroundComputer;
    Ref<Object> panel;
    Ref<Object> reportArea;
    Ref<Label> levelNameText;
    Ref<Object> loadingDataText;
    Ref<Label> levelReportsText;
    Ref<Object> breakdownGrid;
    Template<AdminReportBreakdownItem> breakdownItemTemplate;
    Ref<Object> commentList;
    Template<AdminLevelReportEntry> commentEntryTemplate;
};

/// A row of a level's reports: a reason and how often it was given.
class AdminReportBreakdownItem : public Component {
public:
    void Describe(Fields& fields) override;
    void Initialize(const std::string& reason, int count);

private:
    Ref<Label> reportTypeText;
    Ref<Label> reportCountText;
};

}  // namespace brambleton
