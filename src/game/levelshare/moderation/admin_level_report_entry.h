#pragma once

#include <string>

#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

class Label;

/// A report on a level that came with a comment: its age, its reason and the comment, which a pick copies.
class AdminLevelReportEntry : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

    void Initialize(const std::string& reportType, const std::string& dateStr, const std::string& reason);
    void OnClickCopyReason(PickCursor& cursor);

    const std::string& Comment() const { return reason; }

private:
    Ref<Label> reasonText;
    std::string reason;
};

}  // namespace brambleton
