#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/call.h"
#include "game/core/state/game_mode.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

/// Chooses the mode to play next. Alone, a player switches between challenge and free play; with others, every mode
/// comes in turn.
class FreeplayModeSwitchButton : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;
    void handleEvent(const GameEvent& event) override;

    void getModeNames();
    void toNextMode();

    GameMode CurrentMode = GameMode::FREEPLAY;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::array<std::string, 4> modeNames;  ///< By mode.
};

/// Plays the mode that its switch shows, unless that mode is already being played.
class FreeplayPlayLevelButton : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

private:
    Ref<FreeplayModeSwitchButton> ModeButton;
    std::vector<Call> OnClick;
};

class GetCodeToggleGroup;

/// One choice of a toggle group. It shows its tip while hovered.
class GetCodeToggleButton : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;
    void SetBGColor(Color color);

    int toggleValue = 0;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Ref<GetCodeToggleGroup> toggleGroup;
    Ref<UiImage> bgImage;
};

/// Buttons of which at most one is chosen. Choosing the chosen one again leaves none chosen.
class GetCodeToggleGroup : public Component {
public:
    void Describe(Fields& fields) override;

    void OnClickToggleButton(GetCodeToggleButton& button);
    void SelectButtonByIndex(int idx, bool triggerEvent);

    /// -1 when nothing is chosen.
    int GetCurrentValue() const;
    void SetInteractable(bool interactable);
    void UpdateBGColors();

private:
    void ValueChanged();

    std::vector<Ref<GetCodeToggleButton>> toggleButtons;
    Color selectedColor = Color::White;
    Color unselectedColor = Color::White;
    Ref<GetCodeToggleButton> selectedToggleButton;
    std::vector<Call> OnValueChange;
};

/// Switches objects off when a scene opens in any mode but free play.
class HideOutsideFreeplay : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    std::vector<Ref<Object>> objectsToHide;
};

/// Shows one picture of a gamepad at a time, of those that this platform has.
class GamepadViewer : public Component {
public:
    void Describe(Fields& fields) override;
    void ShowNext();
    void ShowPrevious();

private:
    void OnStart() override;
    void Show(int index);

    std::vector<Ref<Object>> gamepadHolders;
    std::vector<Ref<Object>> allowedGamePads;
    int currentGamePad = 0;
};

/// Marks a page of rules.
class GameRulePage : public Component {};

}  // namespace brambleton
