#pragma once

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class PickCursor;
class UndergroundComputer;

/// The moderators' panel of the computer: featured batches, user reports and the log of their actions.
class AdminPanelDialog : public Component {
public:
    enum class SubDialog { None = 0, IndexPage = 1, ListBatches = 2, Modal = 3, UserReports = 4, AdminActionLogs = 5 };

    struct CurrentState {
        SubDialog subDialog = SubDialog::None;
    };

    void Initialize(UndergroundComputer& /*undergroundComputer*/) { Pending(); }
    void ResetDialog() { Pending(); }
    void OnClose() { Pending(); }
    void OnBack() { Pending(); }
    void OnScrollPlus(PickCursor& /*cursor*/) { Pending(); }
    void OnScrollMinus(PickCursor& /*cursor*/) { Pending(); }

    CurrentState currentState;
};

}  // namespace brambleton
