#pragma once

#include "engine/scene/component.h"
#include "game/core/events/game_event.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class CanvasSplash;
class Controller;
class InventoryBook;
class Label;
class PickCursor;

/// The scene "MainMenu": it clears what a match left, plays the splashes, waits for a controller to press Accept or
/// Start, and opens the book on the tablet for that player. When the player leaves the book it waits again.
class MainMenuControl : public Component, public InputReceiver, public IGameEventListener {
public:
    /// Seconds after a join or a return to the prompt in which no join is taken.
    static constexpr float disableDelay = 1.0f;

    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;
    void handleEvent(const GameEvent& event) override;

    void JoinControllerToMainMenu(Controller& controller, bool popupMainMenuBook);

    bool Started = false;

    /// A local game is loading: leaving the book then keeps the players.
    bool Starting = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    bool SplashesOver() const;
    void SkipSplashes();
    void ShowPrompt(bool shown);
    void ReturnToPressStart();
    void LeaveBook();

    Ref<InventoryBook> inventoryBook;
    Ref<Label> startText;
    Ref<Label> startTextShadow;
    Ref<Label> player1Text;
    Ref<Label> player1TextShadow;
    Ref<CanvasSplash> blackFade;
    Ref<CanvasSplash> Splash;
    Ref<CanvasSplash> ParsleySplash;
    Ref<CanvasSplash> AudioSplash;
    Ref<PickCursor> menuCursor;
    bool skipUsed = false;

    static inline float timeSinceLastDisabled = 999;
};

}  // namespace brambleton
