#pragma once

#include <string>

#include "engine/render/images/image.h"
#include "game/tablet/widgets/tablet_button.h"

namespace brambleton {

class TabletTextLabel;
class UiImage;

/// The pattern of the tablet's on-off widgets: a click flips the value, with a sound, and raises `OnValueChange`.
class TabletOnOffWidget : public TabletStyledObject, public TabletClickable {
public:
    void Describe(Fields& fields) override;

    bool Value() const { return value; }
    void SetValue(bool newValue, bool raiseEvent);

    bool Disabled() const override { return disabled; }
    bool Interactable() const override { return interactable; }
    bool TracksCursors() const override { return false; }
    void AddTrackedCursor(PickCursor&) override {}
    void RemoveTrackedCursor(PickCursor&) override {}
    void OnAccept(PickCursor& cursor) override;
    void OnCursorOver() override;
    void OnCursorOut() override {}
    void ResetStyles() override;
    void SetDisabled(bool value) override;

    TabletEvent OnValueChange;

protected:
    void OnCreate() override;

    virtual void Show(bool shownValue) = 0;
    virtual void Paint() {}
    virtual bool SilentWhenDisabled() const { return false; }
    virtual bool RaisesEventWhenCreated() const { return false; }

    Ref<TabletTextLabel> textLabel;
    std::string tickSound = "UI_UPad_TickBox_Check";
    std::string untickSound = "UI_UPad_TickBox_Uncheck";
    std::string hoverSound = "UI_UPad_TickBox_Hover";
    bool value = false;
};

/// A box that shows a tick while on.
class TabletCheckbox : public TabletOnOffWidget {
public:
    void Describe(Fields& fields) override;

private:
    void Show(bool shownValue) override;
    void Paint() override;
    bool SilentWhenDisabled() const override { return true; }

    Ref<UiImage> boxImage;
    Ref<UiImage> checkImage;
};

/// One image for on and another for off.
class TabletToggleImage : public TabletOnOffWidget {
public:
    void Describe(Fields& fields) override;

private:
    void Show(bool shownValue) override;
    void Paint() override;

    Ref<UiImage> checkImage;
    Image OnSprite;
    Image OffSprite;
};

/// One text for on, `textLabelB` for off. No screen of the tablet has a setting that reads as two words.
class TabletToggleText : public TabletOnOffWidget {
public:
    void Describe(Fields& fields) override;
    void ResetStyles() override;
    void SetDisabled(bool value) override;

private:
    void Show(bool shownValue) override;
    bool RaisesEventWhenCreated() const override { return true; }

    Ref<TabletTextLabel> textLabelB;
};

}  // namespace brambleton
