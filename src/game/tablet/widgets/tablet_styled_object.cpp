/*
 * Gives the tablet's elements their colour scheme and passes the scheme and the disabled state
 * down the object tree. SetScheme only stores a scheme; the look follows when ResetStyles runs, so
 * code that hands a scheme down calls them in that order. An override of ResetStyles calls the
 * base first, so that a missing scheme has been looked up before it paints.
 */
#include "game/tablet/widgets/tablet_styled_object.h"

#include "engine/system/log.h"
#include "engine/ui/ui_image.h"

namespace brambleton {

REGISTER_COMPONENT(TabletColorScheme);
REGISTER_COMPONENT(TabletDisableGroup);
REGISTER_COMPONENT(TabletGroupBg);

void TabletStyledObject::Describe(Fields& fields) {
    fields.Optional("colorScheme", colorScheme);
    fields.Optional("disabled", disabled);
    fields.Optional("interactable", interactable);
}

const TabletColorScheme* TabletStyledObject::Scheme() const {
    return colorScheme.Get();
}

void TabletStyledObject::SetScheme(TabletColorScheme* scheme) {
    colorScheme = scheme;
}

void TabletStyledObject::ResetStyles() {
    // A scheme that is already set stays, even if the object now lies below another one. The
    // search can also fail, so overrides have to test colorScheme before they paint.
    if (colorScheme) return;
    colorScheme = FindInParents<TabletColorScheme>();
    if (colorScheme) {
        Log::Warning("Automatically gave {} color scheme from {}", GetObject().Name(), colorScheme->GetObject().Name());
    } else {
        Log::Error("Could not find a parent color scheme for {}", GetObject().Name());
    }
}

void TabletStyledObject::ResetStylesBelow() {
    for (const Ref<TabletStyledObject>& element : FindAllInChildren<TabletStyledObject>(Inactive::Include)) {
        // Leaves this object out, because an override of ResetStyles that calls this method would
        // otherwise be called again from here without end.
        if (element.Get() == this) continue;
        element->SetScheme(colorScheme.Get());
        element->ResetStyles();
    }
}

void TabletColorScheme::Describe(Fields& fields) {
    fields.Optional("bgColor", bgColor);
    fields.Optional("groupBgColor", groupBgColor);
    fields.Optional("buttonBgColor", buttonBgColor);
    fields.Optional("buttonBgColor_Disabled", buttonBgColor_Disabled);
    fields.Optional("buttonBgColor_Hover", buttonBgColor_Hover);
    fields.Optional("buttonBgColor_TransparentHighlight", buttonBgColor_TransparentHighlight);
    fields.Optional("buttonBgColor_Dangerous", buttonBgColor_Dangerous);
    fields.Optional("buttonBgColor_Dangerous_Disabled", buttonBgColor_Dangerous_Disabled);
    fields.Optional("buttonBgColor_Dangerous_Hover", buttonBgColor_Dangerous_Hover);
    fields.Optional("mainTextColor", mainTextColor);
    fields.Optional("mainTextColor_Disabled", mainTextColor_Disabled);
    fields.Optional("mainTextColor_Modified", mainTextColor_Modified);
    fields.Optional("mainTextColor_Modified_Disabled", mainTextColor_Modified_Disabled);
    fields.Optional("subtitleColor", subtitleColor);
    fields.Optional("subtitleColor_Disabled", subtitleColor_Disabled);
    fields.Optional("mainTextSize", mainTextSize);
    fields.Optional("mainTextTinySize", mainTextTinySize);
    fields.Optional("mainTextSmallSize", mainTextSmallSize);
    fields.Optional("mainTextLargeSize", mainTextLargeSize);
    fields.Optional("titleTextSize", titleTextSize);
    fields.Optional("subtitleTextSize", subtitleTextSize);
}

void TabletColorScheme::PaintBelow() {
    for (const Ref<TabletStyledObject>& element : FindAllInChildren<TabletStyledObject>(Inactive::Include)) {
        // Replaces any scheme the element had, including one from a nearer parent. Being set
        // first, it also keeps ResetStyles from searching.
        element->SetScheme(this);
        element->ResetStyles();
    }
}

// No earlier state is kept: a child that was disabled on its own is enabled once the group goes
// from disabled to enabled. A nested group passes the same value on again, which does no more than
// repeat the call.
void TabletDisableGroup::SetDisabled(bool value) {
    TabletStyledObject::SetDisabled(value);
    for (const Ref<TabletStyledObject>& element : FindAllInChildren<TabletStyledObject>(Inactive::Include)) {
        // SetDisabled is virtual, so calling it on this object would come straight back here and
        // never end.
        if (element.Get() != this) element->SetDisabled(value);
    }
}

void TabletGroupBg::ResetStyles() {
    TabletStyledObject::ResetStyles();
    if (const Ref<UiImage> image = Find<UiImage>(); image && colorScheme) image->color = colorScheme->groupBgColor;
}

}  // namespace brambleton
