/*
 * Paints a label from the colour scheme according to its type, and can size it by the length of
 * its text. ResetStyles and SetDisabled both end in UpdateTextColorAndSize, while
 * UpdateDynamicText stands apart and has to be called after the text is set. The Label and
 * LocalizedText are looked up on each call; if one is missing, setters do nothing and text()
 * returns an empty string.
 */
#include "game/tablet/widgets/tablet_text_label.h"

#include "engine/system/log.h"
#include "engine/system/text/utf8.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_text.h"

namespace brambleton {

REGISTER_COMPONENT(TabletTextLabel);

void TabletTextLabel::Describe(Fields& fields) {
    TabletStyledObject::Describe(fields);
    fields.Optional("labelType", labelType);
    fields.Optional("dynamicTextSize", dynamicTextSize);
    fields.Optional("smallSizeText", smallSizeText);
    fields.Optional("mediumSizeText", mediumSizeText);
    fields.Optional("bigSizeText", bigSizeText);
    fields.Optional("smallCharacterThreshold", smallCharacterThreshold);
    fields.Optional("mediumCharacterThreshold", mediumCharacterThreshold);
}

std::string TabletTextLabel::text() const {
    const Ref<Label> label = Find<Label>();
    return label ? label->Text() : std::string();
}

void TabletTextLabel::SetText(std::string_view value) {
    if (const Ref<Label> label = Find<Label>()) label->SetText(value);
}

void TabletTextLabel::SetTerm(std::string term) {
    if (const Ref<LocalizedText> localized = Find<LocalizedText>()) localized->SetTerm(std::move(term));
}

void TabletTextLabel::ResetStyles() {
    TabletStyledObject::ResetStyles();
    UpdateTextColorAndSize();
}

// Unlike ResetStyles, this does not search for a scheme, so a label that has none stores the flag
// and logs an error but keeps its look.
void TabletTextLabel::SetDisabled(bool value) {
    disabled = value;
    UpdateTextColorAndSize();
}

void TabletTextLabel::UpdateTextColorAndSize() {
    if (!colorScheme) return Log::Error("Missing Color Scheme on object:{}", GetObject().Name());
    const Ref<Label> label = Find<Label>();
    if (!label) return;

    const TabletColorScheme& scheme = *colorScheme;
    const bool modified = labelType == LabelType::CustomSize_Modified;
    const bool subtitle = labelType == LabelType::Subtitle;
    if (modified) {
        label->color = disabled ? scheme.mainTextColor_Modified_Disabled : scheme.mainTextColor_Modified;
    } else if (subtitle) {
        label->color = disabled ? scheme.subtitleColor_Disabled : scheme.subtitleColor;
    } else {
        label->color = disabled ? scheme.mainTextColor_Disabled : scheme.mainTextColor;
    }

    switch (labelType) {
        case LabelType::Normal:
        case LabelType::ButtonText: label->SetFontSize(static_cast<float>(scheme.mainTextSize)); break;
        case LabelType::Title: label->SetFontSize(static_cast<float>(scheme.titleTextSize)); break;
        case LabelType::Subtitle: label->SetFontSize(static_cast<float>(scheme.subtitleTextSize)); break;
        case LabelType::SmallText: label->SetFontSize(static_cast<float>(scheme.mainTextSmallSize)); break;
        case LabelType::LargeText: label->SetFontSize(static_cast<float>(scheme.mainTextLargeSize)); break;
        case LabelType::TinyText: label->SetFontSize(static_cast<float>(scheme.mainTextTinySize)); break;
        // These two keep the size the label already has, such as one from UpdateDynamicText. For
        // the other types the next repaint, even one caused by SetDisabled, writes the scheme's
        // size over a dynamic one.
        case LabelType::CustomSize:
        case LabelType::CustomSize_Modified: break;
    }
}

void TabletTextLabel::UpdateDynamicText() {
    const Ref<Label> label = Find<Label>();
    if (!label || !dynamicTextSize) return;
    const int length = static_cast<int>(Utf8::Length(label->Text()));
    // With the default thresholds, a length up to 6 gets size 50, 7 or 8 gets 40 and anything
    // longer gets 30. The medium threshold is tested first, so it has to stay below the small one
    // or the middle size is never chosen.
    const int size = length <= mediumCharacterThreshold  ? bigSizeText
                     : length <= smallCharacterThreshold ? mediumSizeText
                                                         : smallSizeText;
    label->SetFontSize(static_cast<float>(size));
}

}  // namespace brambleton
