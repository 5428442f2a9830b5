#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class PickCursor;
class ReportReason;

/// The computer's dialog in which a player reports a shared level.
class ReportDialog : public Component {
public:
    void DisplayLevelInfo(const std::string& /*code*/, const std::string& /*levelName*/) { Pending(); }
    void OnClickReason(ReportReason& /*clickedReason*/) { Pending(); }
    void OnClickSubmit(bool /*deleteReport*/) { Pending(); }
    void OnClickDelete() { OnClickSubmit(true); }
    void ActivateCommentInputField(PickCursor* /*pickCursor*/) { Pending(); }
    void HideAllPanes() { Pending(); }
    void OnClose() { HideAllPanes(); }
};

}  // namespace brambleton
