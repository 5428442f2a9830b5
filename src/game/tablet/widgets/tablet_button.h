#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/call.h"
#include "engine/system/containers.h"
#include "game/core/types/tablet_rule.h"
#include "game/tablet/widgets/tablet_styled_object.h"

namespace brambleton {

class Sprite;
class TabletScreen;
class UiImage;

/// A change list without arguments: operations chosen in content, and callbacks added by code.
class TabletEvent {
public:
    void Invoke(Component* sender = nullptr) const;
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }

    std::vector<Call> calls;

private:
    std::vector<std::function<void()>> listeners;
};

/// What a tablet button does when clicked: operations chosen in content, which get the clicking cursor, and callbacks
/// added by code.
class TabletButtonEvent {
public:
    void Invoke(PickCursor& cursor) const;
    void AddListener(std::function<void(PickCursor&)> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners();

    std::vector<Call> calls;

private:
    std::vector<std::function<void(PickCursor&)>> listeners;
};

/// The clickable base of most tablet widgets: it colours itself by type and state, sounds, wobbles when clicked and
/// hands the click on to `OnClick`.
class TabletButton : public TabletStyledObject, public TabletClickable {
public:
    enum class ButtonType { Simple, Transparent, Invisible, Dangerous };
    enum class ClickAnimation { None, Wobble, Shade };

    void Describe(Fields& fields) override;

    bool Disabled() const override { return disabled; }
    bool Interactable() const override { return interactable; }
    bool TracksCursors() const override { return tracksCursors; }
    void ResetStyles() override;
    void SetDisabled(bool value) override;
    void AddTrackedCursor(PickCursor& cursor) override;
    void RemoveTrackedCursor(PickCursor& cursor) override;

    virtual void SetColour(Color colour);
    void OnCursorOver() override;
    void OnCursorOut() override;
    void OnAccept(PickCursor& cursor) override;

    /// Disabled, it has none unless `tracksCursorsWhenDisabled`.
    bool HasTrackedCursors() const;
    Vec3 AverageTrackedCursorPosition() const;
    const OrderedSet<Ref<PickCursor>>& TrackedCursors() const { return trackedCursors; }

    /// Where a world point lies across the container's rectangle, 0 to 1.
    static float GetNormalizedXPositionInContainer(const Object& container, Vec3 worldPosition);
    static float GetNormalizedYPositionInContainer(const Object& container, Vec3 worldPosition);

    ButtonType GetButtonType() const { return buttonType; }
    void SetButtonType(ButtonType type) { buttonType = type; }
    void SetClickSound(std::string sound) { clickSound = std::move(sound); }
    /// Empty for a button without a tooltip.
    const Ref<Object>& ToolTip() const { return toolTip; }

    TabletButtonEvent OnClick;

protected:
    void OnEnable() override;
    void OnUpdate() override;

    Color NormalColour() const;
    Color DisabledColour() const;
    Color HoverColour() const;
    Color ResetColour() const { return NormalColour(); }
    void ApplyOutColour();

    Ref<UiImage> background;
    Ref<UiImage> labelImage;
    Ref<Sprite> sprite;
    std::string clickSound = "UI_UPad_Button_Click_Accept";
    std::string hoverSound = "UI_UPad_Button_Hover";
    ButtonType buttonType = ButtonType::Simple;
    bool tracksCursors = false;
    bool tracksCursorsWhenDisabled = false;
    ClickAnimation clickAnimation = ClickAnimation::Wobble;
    Routine clickAnim;
    Ref<Object> toolTip;
    bool showToolTip = false;
    OrderedSet<Ref<PickCursor>> trackedCursors;
};

/// Opens the rule edit dialog of a screen for one rule; a button's click list calls it.
class TabletButtonEventDispatcher : public Component {
public:
    void Describe(Fields& fields) override;
    void OpenOverlay();
    TabletRule OverlayType() const { return overlayType; }

private:
    Ref<TabletScreen> tabletScreen;
    TabletRule overlayType = TabletRule::None;
};

}  // namespace brambleton
