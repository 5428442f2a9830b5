/*
 * The buttons share one static step that walks through two confirmations: 0 shows neither
 * question, 1 the first, 2 both. Accepting a button sets the step, and each button's `Refresh`
 * reads it.
 */
#include "game/menus/statistics/pickable_stat_button.h"

#include "game/saves/profile/stat_tracker.h"

namespace brambleton {

using enum PickableStatButton::StatButtonJobs;

REGISTER_COMPONENT(PickableStatButton);

void PickableStatButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("job", job);
}

void PickableStatButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // Any job but these two, such as a "No", puts the questions away.
    questionsShown = job == ResetAllStats ? 1 : job == ResetAllStatsConfirmMessageYes ? 2 : 0;
    if (job == ResetAllStatsConfirmMessageConfirmAgainYes)
        StatTracker::Instance().ClearStatsAndUnlocks(StatTracker::MainUser);
}

void PickableStatButton::Enable(bool onOff) {
    questionsShown = 0;
    PickableButton::Enable(onOff);
}

void PickableStatButton::Refresh() {
    // The comparison relies on the enum's order: jobs declared before
    // `ResetAllStatsConfirmMessageConfirmAgain` belong to the first question.
    if (job != ResetAllStats) Show(questionsShown >= (job < ResetAllStatsConfirmMessageConfirmAgain ? 1 : 2));
}

}  // namespace brambleton
