/*
 * Fills the dialog with the reports of one level in two steps: DisplayLevelData shows the title
 * and a loading text and asks the back end, and a good answer goes to DisplayResultData, which
 * builds the count rows and the comment rows. A PlayerInGameRuleEvent starts this for the entry
 * that is selected in PickableBuildButton. Whether the panel shows is a separate matter, worked
 * out on each update from the shared menu state.
 */
#include "game/levelshare/moderation/view_reports_dialog.h"

#include <algorithm>
#include <array>

#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/cursors/pick_cursor.h"
#include "game/levelshare/buttons/pickable_build_button.h"
#include "game/levelshare/computer/underground_computer.h"
#include "game/levelshare/entries/snapshot_entry.h"
#include "game/levelshare/moderation/admin_level_report_entry.h"
#include "game/menus/widgets/scroll_arrow_controller.h"
#include "game/online/backend/queries/game_sparks_query.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {
namespace {

// Indexed by the reason number, so the order is fixed: reason 2 is "Spam". A text put in between
// would relabel the reports that carry the later numbers.
constexpr std::array<const char*, 7> ReasonTexts = {
    "Offensive/Inappropriate Title",
    "Offensive/Inappropriate Content",
    "Spam",
    "Personal Information",
    "Copyright Infringement",
    "Broken Level",
    "Other",
};

}  // namespace

REGISTER_COMPONENT(ViewReportsDialog);
REGISTER_COMPONENT(AdminReportBreakdownItem);

void ViewReportsDialog::Describe(Fields& fields) {
    fields.Optional("undergroundComputer", undergroundComputer);
    fields.Required("panel", panel);
    fields.Required("reportArea", reportArea);
    fields.Required("levelNameText", levelNameText);
    fields.Required("loadingDataText", loadingDataText);
    fields.Required("levelReportsText", levelReportsText);
    fields.Required("scrollArrowContainer", scrollArrowContainer);
    fields.Required("breakdownGrid", breakdownGrid);
    fields.Required("breakdownItemTemplate", breakdownItemTemplate);
    fields.Required("commentList", commentList);
    fields.Required("commentEntryTemplate", commentEntryTemplate);
}

std::string ViewReportsDialog::ReasonText(int32_t reason) {
    // Both bounds are checked before the array is read: 6 gives "Other", while 7 gives "Reason 7"
    // and -1 gives "Reason -1".
    if (reason >= 0 && reason < static_cast<int32_t>(ReasonTexts.size())) return ReasonTexts[reason];
    // A reason of a later game: its number is all there is to show.
    return "Reason " + std::to_string(reason);
}

void ViewReportsDialog::OnUpdate() {
    // The computer that holds the dialog, unless content names another.
    if (!undergroundComputer) undergroundComputer = FindInParents<UndergroundComputer>();
    using States = PickableBuildButton::BuildScreenStates;
    // Opening and closing only have to change the menu state; the panel follows at the next
    // update.
    panel->SetActive(PickableBuildButton::buildMenuCurrentState == States::ViewReportsDialog &&
                     UndergroundComputer::IsHostPeer());
}

void ViewReportsDialog::OnCreate() {
    if (!undergroundComputer) undergroundComputer = FindInParents<UndergroundComputer>();
    GameEventManager::ChangeListener<PlayerInGameRuleEvent>(this, true);
    OnClose();
}

void ViewReportsDialog::OnDestroy() {
    GameEventManager::ChangeListener<PlayerInGameRuleEvent>(this, false);
}

void ViewReportsDialog::handleEvent(const GameEvent& event) {
    const auto* entered = event.As<PlayerInGameRuleEvent>();
    // Only entering counts; the same event with Entered unset is ignored.
    if (!entered || !entered->Entered) return;
    if (PickableBuildButton::buildMenuCurrentState != PickableBuildButton::BuildScreenStates::ViewReportsDialog) return;
    PickableBuildButton* selected = PickableBuildButton::SelectedEntry.Get();
    const SnapshotEntry* entry = selected ? selected->Find<SnapshotEntry>() : nullptr;
    // Without a snapshot entry on the selected button there is no level to ask about, so the
    // dialog closes again instead of standing empty.
    if (!entry) return undergroundComputer->CloseViewReportsDialog();
    DisplayLevelData(entry->Code().value_or(""), entry->SnapshotName());
}

// Hides the contents only. The panel follows the menu state, and a request under way is not
// cancelled here.
void ViewReportsDialog::OnClose() {
    loadingDataText->SetActive(false);
    reportArea->SetActive(false);
}

void ViewReportsDialog::DisplayLevelData(const std::string& code, const std::string& snapshotName) {
    levelNameText->SetText(snapshotName + " (" + GameSparksQuery::GetFormattedSnapshotCode(code) + ")");
    // Set before the back end is even looked up, because `answered` is what lifts the mask. A new
    // early return after this line has to go through `answered` too, or the buttons stay masked.
    PickableButton::maskAll = true;
    loadingDataText->SetActive(true);
    reportArea->SetActive(true);
    levelReportsText->SetText("");
    Ref<ViewReportsDialog> self = this;
    // Serves both outcomes: null stands for a missing back end, anything else is the finished
    // query. The masks and the loading text are dealt with before the error checks, so that a
    // failure does not leave them on.
    const auto answered = [self](const GameSparksQuery* answer) {
        PickableButton::ResetMasks();
        if (!self) return;
        self->loadingDataText->SetActive(false);
        if (!answer) return Log::Info("Error loading level reports: not connected to the back end");
        if (answer->HasError()) return Log::Info("Error loading level reports: {}", answer->Error());
        // A missing list counts as an empty one, so that DisplayResultData still clears the rows
        // of the level shown before.
        const auto* reports = answer->GetResultData<std::vector<ReportData>>("reports");
        const auto* date = answer->GetResultData<int64_t>("date");
        self->DisplayResultData(reports ? *reports : std::vector<ReportData>{}, date ? *date : 0);
    };
    GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!backEnd) return answered(nullptr);
    std::shared_ptr<GameSparksQuery> query = backEnd->CreateQuery(false);
    query->FinishListeners.Connect(*this, [answered](GameSparksQuery& answer) { answered(&answer); });
    query->GetLevelReports(code);
}

void ViewReportsDialog::DisplayResultData(const std::vector<ReportData>& reportDataList, int64_t timestamp) {
    scrollArrowContainer->ResetScrolling();
    // The old rows go before the test for an empty list, so a level without reports does not show
    // those of the last one.
    for (const Ref<Object>& row : breakdownGrid->Children()) row->Destroy();
    for (const Ref<Object>& row : commentList->Children()) row->Destroy();
    if (reportDataList.empty()) return;

    // Reasons in the order in which each first occurs.
    std::vector<std::pair<int32_t, int>> counts;
    // The linear search keeps the order of first occurrence: reasons 2, 5, 2 give the pairs (2, 2)
    // and (5, 1).
    for (const ReportData& report : reportDataList) {
        const auto found = std::ranges::find(counts, report.reportReason, &std::pair<int32_t, int>::first);
        if (found == counts.end()) {
            counts.emplace_back(report.reportReason, 1);
        } else {
            ++found->second;
        }
    }
    for (const auto& [reason, count] : counts) {
        breakdownItemTemplate.Instantiate({.parent = breakdownGrid.Get()})->Initialize(ReasonText(reason), count);
    }

    // Sorts a copy, as the given list is const. The sort is stable, so reports of the same time
    // keep the order in which they came.
    std::vector<ReportData> newestFirst = reportDataList;
    std::ranges::stable_sort(newestFirst, std::greater{}, &ReportData::timestamp);
    for (const ReportData& report : newestFirst) {
        // A report without a comment is in the counts above but gets no row here.
        if (!report.reportComment || report.reportComment->empty()) continue;
        // Milliseconds become whole seconds: a difference of 90500 gives 90.
        const std::string age = UndergroundComputer::TimeToString((timestamp - report.timestamp) / 1000);
        commentEntryTemplate.Instantiate({.parent = commentList.Get()})
            ->Initialize(ReasonText(report.reportReason), age, *report.reportComment);
    }
}

void AdminReportBreakdownItem::Describe(Fields& fields) {
    fields.Required("reportTypeText", reportTypeText);
    fields.Required("reportCountText", reportCountText);
}

void AdminReportBreakdownItem::Initialize(const std::string& reason, int count) {
    reportTypeText->SetText(reason);
    reportCountText->SetText(std::to_string(count));
}

}  // namespace brambleton
