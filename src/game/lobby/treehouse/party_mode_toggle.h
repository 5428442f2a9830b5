#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "engine/system/math/color.h"
#include "game/core/events/game_event.h"
#include "game/core/state/game_mode.h"

namespace brambleton {

class Animator;
class ButtonSlide;
class FlashOffsetSpeed;
class Sprite;
class TextChanger;

/// One colour group of the treehouse: every sprite under its holders takes the group's colour.
struct PartyModeColor {
    void Describe(Fields& fields);
    void SetTo(float t);

    std::vector<Ref<Object>> ColorGroupHolders;
    std::vector<Ref<Sprite>> spriteRenderers;
    Color initialColor = Color::White;
    Color targetColor = Color::White;
    Color currentColor = Color::White;
};

/// How the treehouse looks in one game mode: a colour for each group, in the toggle's order, and its party things.
struct TreehouseModeTheme {
    void Describe(Fields& fields);

    std::vector<Color> colors;
    bool ShowDiscoBall = false;
    bool ShowFlashingArrows = false;
};

/// Steps the game mode when the mode button is pressed, and when the step reaches every peer turns the treehouse to
/// the new mode's look: colours blend, the disco ball drops or rises, the arrows flash or stop, the button's label
/// flips and the mode's sounds and music play.
class PartyModeToggle : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    std::vector<PartyModeColor> cs;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void AskForNextMode();
    void SwitchToMode(GameMode toMode);
    Routine BlendToTheme(GameMode toMode, bool modeChange);
    const TreehouseModeTheme* ThemeOf(GameMode mode) const;
    void TakeTargets(const TreehouseModeTheme& theme);
    void PlayModeSounds(GameMode toMode, bool modeChange);

    Ref<Animator> discoBallAnimator;
    Ref<ButtonSlide> PartyButton;
    Ref<Animator> textFlipper;
    Ref<TextChanger> textChanger;
    std::vector<TreehouseModeTheme> Themes;  ///< By the mode's number.
    float changeSpeedMultiplier = 1;

    std::vector<Ref<FlashOffsetSpeed>> flashingArrowAnimators;
    RoutineHandle blend;
    GameMode lastAudioMode = GameMode::FREEPLAY;
};

/// A single sprite whose colour follows the game mode.
class ModeDependantColor : public Component, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// (0, 1, 1, 1) for a mode that has no colour here.
    Color GetColor(GameMode mode) const;

private:
    void OnStart() override;
    void OnDestroy() override;

    Routine Blend(GameMode toMode);

    Color PartyModeColor = Color::White;
    Color CreativeModeColor = Color::White;
    Color ChallengeModeColor = Color::White;
    Color FreeplayModeColor = Color::White;
    float changeSpeedMultiplier = 1;

    std::vector<Ref<Sprite>> SRs;
    GameMode previousGameMode = GameMode::FREEPLAY;
    GameMode targetGameMode = GameMode::FREEPLAY;
    RoutineHandle blend;
};

/// The label that the mode button shows for a mode.
std::string ModeButtonText(GameMode mode);

}  // namespace brambleton
