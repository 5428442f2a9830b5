/*
 * Keeps a box's tick in the enabled state of its image, so there is no second flag that could fall
 * out of step.
 */
#include "game/levelshare/reports/report_reason.h"

#include "engine/ui/ui_image.h"

namespace brambleton {

REGISTER_COMPONENT(ReportReason);

void ReportReason::Describe(Fields& fields) {
    fields.Optional("reason", reason);
    fields.Required("checkMarkImage", checkMarkImage);
}

void ReportReason::SetChecked(bool value) {
    checkMarkImage->SetEnabled(value);
}

bool ReportReason::Checked() const {
    return checkMarkImage->IsEnabled();
}

}  // namespace brambleton
