#pragma once

#include "engine/scene/objects/component.h"
#include "game/core/events/game_event.h"
#include "game/input/input_receiver.h"
#include "game/tablet/screens/main_menu.h"

namespace brambleton {

class Animator;
class CanvasSplash;
class Controller;
class InventoryBook;
class Label;
class MultiControllerButton;
class PickCursor;
class UiImage;

/// The scene "MainMenu": it clears what a match left, plays the splashes, waits for a controller to press Accept or
/// Start, and opens the book on the tablet for that player. When the player leaves the book it waits again.
class MainMenuControl : public Component, public InputReceiver, public IGameEventListener, public IMainMenu {
public:
    /// Seconds after a join or a return to the prompt in which no join is taken.
    static constexpr float disableDelay = 1.0f;

    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;
    void handleEvent(const GameEvent& event) override;

    void JoinControllerToMainMenu(Controller& controller, bool popupMainMenuBook);

    /// The matchmaker left a lobby; an automatic host or join on show has then failed.
    void OnLeaveLobbyCalled();
    void OnAutoJoinFailed();

    void MarkStarting() override { Starting = true; }

    bool Started = false;

    /// A local game is loading: leaving the book then keeps the players.
    bool Starting = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void ResetLocalPlayers();
    void ClearLobbyLeftovers();
    bool SplashesOver() const;
    void SkipSplashes();
    void UpdatePrompt();
    void ShowAutoJoin();
    void ShowPrompt(bool shown);
    void ShowInviteMessage(bool shown);
    void ForgetPlayers();
    void ReturnToPressStart();
    void LeaveBook();

    Ref<InventoryBook> inventoryBook;  ///< The scene's book, if none is named.
    Ref<Label> startText;
    Ref<Label> startTextShadow;
    Ref<Label> player1Text;
    Ref<Label> player1TextShadow;
    Ref<CanvasSplash> blackFade;
    Ref<CanvasSplash> Splash;
    Ref<CanvasSplash> ParsleySplash;
    Ref<CanvasSplash> AudioSplash;
    Ref<Label> specialInviteMessageText;
    Ref<UiImage> loadingSpinner;
    Ref<Animator> CameraAnimator;
    Ref<MultiControllerButton> JoinButton;
    /// The line under the prompt while a lobby waits for its first player: the host's and a joiner's.
    Ref<Object> hostWaitingLine;
    Ref<Object> clientWaitingLine;
    Ref<PickCursor> menuCursor;
    bool skipUsed = false;
    bool processingInviteEvent = false;

    static inline float timeSinceLastDisabled = 999;
};

}  // namespace brambleton
