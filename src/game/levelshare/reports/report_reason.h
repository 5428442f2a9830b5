#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class UiImage;

/// One reason box of a level report, with its tick.
class ReportReason : public Component {
public:
    /// The numbers that level reports carry.
    enum class Reason {
        InappropriateTitle,
        InappropriateContent,
        Spam,
        PersonalInformation,
        Copyright,
        BrokenLevel,
        Custom
    };

    void Describe(Fields& fields) override;

    void SetChecked(bool value);
    bool Checked() const;

    Reason reason = Reason::InappropriateTitle;

private:
    Ref<UiImage> checkMarkImage;
};

}  // namespace brambleton
