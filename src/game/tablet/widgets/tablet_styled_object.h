#pragma once

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"

namespace brambleton {

class PickCursor;
class TabletColorScheme;

/// What the tablet talks to in a widget that a cursor can click. The tablet has tested `Disabled` and `Interactable`
/// before it calls `OnAccept`.
class TabletClickable {
public:
    virtual ~TabletClickable() = default;

    virtual void OnAccept(PickCursor& cursor) = 0;
    virtual void OnCursorOver() = 0;
    virtual void OnCursorOut() = 0;
    virtual void AddTrackedCursor(PickCursor& cursor) = 0;
    virtual void RemoveTrackedCursor(PickCursor& cursor) = 0;
    virtual bool Disabled() const = 0;
    virtual bool Interactable() const = 0;
    virtual bool TracksCursors() const = 0;
};

/// Every visible element of the tablet: it paints itself from a colour scheme when styles are reset.
///
/// Disabled and not interactable both make the tablet refuse clicks; only disabled changes the look.
class TabletStyledObject : public Component {
public:
    void Describe(Fields& fields) override;

    virtual bool Disabled() const { return disabled; }
    virtual bool Interactable() const { return interactable; }
    virtual bool TracksCursors() const { return false; }

    /// Finds a scheme among the parents when it has none.
    virtual void ResetStyles();
    virtual void SetDisabled(bool value) { disabled = value; }
    virtual void SetInteractable(bool value) { interactable = value; }
    virtual void AddTrackedCursor(PickCursor&) {}
    virtual void RemoveTrackedCursor(PickCursor&) {}

    const TabletColorScheme* Scheme() const;
    void SetScheme(TabletColorScheme* scheme);

protected:
    /// Gives every styled object below this one, inactive ones too, this one's scheme and resets it.
    void ResetStylesBelow();

    Ref<TabletColorScheme> colorScheme;
    bool disabled = false;
    bool interactable = true;
};

/// The colours and text sizes that the tablet's elements paint themselves with.
class TabletColorScheme : public Component {
public:
    void Describe(Fields& fields) override;

    /// Paints every styled object below this scheme's object, hidden ones too, from this scheme: for panels that lie
    /// over the tablet's screens rather than among them.
    void PaintBelow();

    Color bgColor = Color::Parse("#fff6e3");
    Color groupBgColor = Color::Parse("#f3e4c6");
    Color buttonBgColor = Color::Parse("#ffc93c");
    Color buttonBgColor_Disabled = Color::Parse("#e3d8c4");
    Color buttonBgColor_Hover = Color::Parse("#ffe08a");
    Color buttonBgColor_TransparentHighlight = Color::Parse("#ffc93c66");
    Color buttonBgColor_Dangerous = Color::Parse("#e5383b");
    Color buttonBgColor_Dangerous_Disabled = Color::Parse("#d9b3b0");
    Color buttonBgColor_Dangerous_Hover = Color::Parse("#f26a5c");
    Color mainTextColor = Color::Parse("#3b2a43");
    Color mainTextColor_Disabled = Color::Parse("#9c8f95");
    Color mainTextColor_Modified = Color::Parse("#8e4ec6");
    Color mainTextColor_Modified_Disabled = Color::Parse("#b9a3cc");
    Color subtitleColor = Color::Parse("#6b5a70");
    Color subtitleColor_Disabled = Color::Parse("#b3a8ae");

    int mainTextSize = 60;
    int mainTextTinySize = 40;
    int mainTextSmallSize = 40;
    int mainTextLargeSize = 80;
    int titleTextSize = 100;
    int subtitleTextSize = 60;
};

/// A container whose disabled state reaches every styled object below it.
class TabletDisableGroup : public TabletStyledObject {
public:
    void SetDisabled(bool value) override;
};

/// A panel behind a group of widgets.
class TabletGroupBg : public TabletStyledObject {
public:
    void ResetStyles() override;
};

}  // namespace brambleton
