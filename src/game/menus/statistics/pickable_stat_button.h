#pragma once

#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

/// One part of the two questions that come before all statistics and unlocks are reset.
class PickableStatButton : public PickableButton {
public:
    enum class StatButtonJobs {
        ResetAllStats,
        ResetAllStatsConfirmMessage,
        ResetAllStatsConfirmMessageYes,
        ResetAllStatsConfirmMessageNo,
        ResetAllStatsConfirmMessageSlash,
        ResetAllStatsConfirmMessageConfirmAgain,
        ResetAllStatsConfirmMessageConfirmAgainYes,
        ResetAllStatsConfirmMessageConfirmAgainNo,
        ResetAllStatsConfirmMessageConfirmAgainSlash,
    };

    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;
    void Enable(bool onOff) override;

private:
    void Refresh() override;

    static inline int questionsShown = 0;

    StatButtonJobs job = StatButtonJobs::ResetAllStats;
};

}  // namespace brambleton
