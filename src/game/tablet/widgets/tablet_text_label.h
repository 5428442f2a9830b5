#pragma once

#include <string>

#include "game/tablet/widgets/tablet_styled_object.h"

namespace brambleton {

/// A label on the tablet, coloured and sized by its type from the scheme.
class TabletTextLabel : public TabletStyledObject {
public:
    enum class LabelType {
        Normal,
        Title,
        Subtitle,
        ButtonText,
        SmallText,
        LargeText,
        TinyText,
        CustomSize,
        CustomSize_Modified
    };

    void Describe(Fields& fields) override;

    std::string text() const;
    void SetText(std::string_view value);

    /// Has the label show the term's translation.
    void SetTerm(std::string term);

    void ResetStyles() override;
    void SetDisabled(bool value) override;
    void UpdateTextColorAndSize();

    /// Shorter texts get larger type. Screens call it after they set a text.
    void UpdateDynamicText();

    LabelType labelType = LabelType::Normal;

private:
    bool dynamicTextSize = false;
    int smallSizeText = 30;
    int mediumSizeText = 40;
    int bigSizeText = 50;
    int smallCharacterThreshold = 8;
    int mediumCharacterThreshold = 6;
};

}  // namespace brambleton
