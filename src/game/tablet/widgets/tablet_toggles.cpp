/*
 * Runs the tablet's on-off widgets: a shared base holds the value, the sounds and the event, and
 * the subclasses draw the value as a tick, a swapped image or one of two labels. Creation, clicks
 * and outside calls all go through SetValue, which stores the value, has the subclass Show it and
 * then raises the event if asked. Colours take a separate path: ResetStyles and SetDisabled lead
 * to Paint, which reads the scheme and the disabled flag.
 */
#include "game/tablet/widgets/tablet_toggles.h"

#include "engine/audio/audio.h"
#include "engine/ui/ui_image.h"
#include "game/tablet/widgets/tablet_text_label.h"

namespace brambleton {

REGISTER_COMPONENT(TabletCheckbox);
REGISTER_COMPONENT(TabletToggleImage);
REGISTER_COMPONENT(TabletToggleText);

void TabletOnOffWidget::Describe(Fields& fields) {
    TabletStyledObject::Describe(fields);
    fields.Optional("textLabel", textLabel);
    fields.Optional("tickSound", tickSound);
    fields.Optional("untickSound", untickSound);
    fields.Optional("hoverSound", hoverSound);
    fields.Optional("OnValueChange", OnValueChange.calls);
    fields.Optional("value", value);
}

void TabletOnOffWidget::OnCreate() {
    // The value read by Describe is shown by the same path as a click. Of the widgets here, only
    // TabletToggleText also raises its event at this point.
    SetValue(value, RaisesEventWhenCreated());
}

void TabletOnOffWidget::SetValue(bool newValue, bool raiseEvent) {
    // Stored before the event, so a listener that asks Value() gets the new one. The old value is
    // not compared: setting true twice raises twice.
    value = newValue;
    Show(value);
    if (raiseEvent) OnValueChange.Invoke(this);
}

void TabletOnOffWidget::OnAccept(PickCursor&) {
    // Picked before the flip: a widget that is on is about to go off, so it plays untickSound.
    const std::string& sound = value ? untickSound : tickSound;
    if (!sound.empty()) Audio::Post(sound, GetObject());
    SetValue(!value, true);
}

void TabletOnOffWidget::OnCursorOver() {
    if (hoverSound.empty() || (disabled && SilentWhenDisabled())) return;
    Audio::Post(hoverSound, GetObject());
}

void TabletOnOffWidget::ResetStyles() {
    TabletStyledObject::ResetStyles();
    if (textLabel) {
        textLabel->SetScheme(colorScheme.Get());
        textLabel->ResetStyles();
    }
    Paint();
}

void TabletOnOffWidget::SetDisabled(bool newValue) {
    disabled = newValue;
    if (textLabel) textLabel->SetDisabled(newValue);
    Paint();
}

void TabletCheckbox::Describe(Fields& fields) {
    TabletOnOffWidget::Describe(fields);
    fields.Optional("boxImage", boxImage);
    fields.Required("checkImage", checkImage);
}

void TabletCheckbox::Show(bool shownValue) {
    // The object stays active and only the image component is switched, so a tick whose object was
    // left inactive can still appear.
    checkImage->GetObject().SetActive(true);
    checkImage->SetEnabled(shownValue);
}

void TabletCheckbox::Paint() {
    if (!colorScheme) return;
    const Color colour = disabled ? colorScheme->mainTextColor_Disabled : colorScheme->mainTextColor;
    if (boxImage) boxImage->color = colour;
    checkImage->color = colour;
}

void TabletToggleImage::Describe(Fields& fields) {
    TabletOnOffWidget::Describe(fields);
    fields.Required("checkImage", checkImage);
    fields.Optional("OnSprite", OnSprite);
    fields.Optional("OffSprite", OffSprite);
}

void TabletToggleImage::Show(bool shownValue) {
    checkImage->SetImage(shownValue ? OnSprite : OffSprite);
}

void TabletToggleImage::Paint() {
    if (colorScheme) checkImage->color = disabled ? colorScheme->mainTextColor_Disabled : colorScheme->mainTextColor;
}

void TabletToggleText::Describe(Fields& fields) {
    TabletOnOffWidget::Describe(fields);
    fields.Required("textLabelB", textLabelB);
}

void TabletToggleText::Show(bool shownValue) {
    // With no textLabel the on state shows no text, because textLabelB is hidden then.
    if (textLabel) textLabel->GetObject().SetActive(shownValue);
    textLabelB->GetObject().SetActive(!shownValue);
}

void TabletToggleText::ResetStyles() {
    TabletOnOffWidget::ResetStyles();
    // The base class restyles only textLabel, so the second label is given the scheme and restyled
    // here.
    textLabelB->SetScheme(colorScheme.Get());
    textLabelB->ResetStyles();
}

void TabletToggleText::SetDisabled(bool newValue) {
    TabletOnOffWidget::SetDisabled(newValue);
    textLabelB->SetDisabled(newValue);
}

}  // namespace brambleton
