#pragma once

#include "engine/assets/template.h"
#include "game/core/rules/modifiers/modifier_modes.h"
#include "game/cursors/cursor.h"

namespace brambleton {

class Character;
class HoldBToGiveUp;

/// The cursor with which a player picks an animal in the treehouse. The host spawns one for each lobby player, owned
/// by that player's peer; it hovers the animals at their places and asks the host for one on Accept. Holding Back
/// before an animal is picked takes the player out of the treehouse.
class LobbyCursor : public Cursor, public AnimalPickingCursor {
public:
    void Describe(Fields& fields) override;
    void ReceiveEvent(InputEvent& event) override;
    void handleEvent(const GameEvent& event) override;

    void Enable() override;
    void Disable(bool sound, bool showNotebookSprite) override;
    void SetColor(Color color) override;
    void InitControllerButtons(Controller* usedController) override;
    bool hoverState() const override { return over; }

    /// A frame from now, so that it shows where the cursor has just been put.
    void MakeMagicSmoke(Object& positionTransform, float uniformScale, bool useCursorColor) override;
    void OnCharacterPickConfirmed(Character& requestedCharacter) override;
    void OnCharacterPickDenied() override;
    /// Gives up: only a player still at the cursor can.
    void leave();

    Ref<Character> Picked;
    Ref<Character> PickedCharacter() const override { return Picked; }
    void ForgetPickedCharacter() override { Picked = nullptr; }
    Ref<Character> Over() const { return over; }
    bool InGame = false;  ///< The level is loading: game events go unheard.

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnStep() override;
    void OnTriggerEnter(Collider& other) override { Hover(other); }
    void OnTriggerStay(Collider& other) override { Hover(other); }
    void OnTriggerExit(Collider& other) override;
    void ChangeListener(bool adding) override;
    void OnAccept() override;

    void Hover(Collider& other);
    void ClearOver();
    void UpdateLeaving();
    void UpdateScale();
    void ApplyCameraFlip();
    Routine MakeMagicSmokeAfterAFrame(Ref<Object> positionTransform, float uniformScale, bool useCursorColor);
    Routine AnnounceWhenSpawned();

    void CmdDoDisappearEffect();
    void RpcDoDisappearEffect();

    Ref<Object> sizeScaler;
    float sizeScaleMod = 1;
    float LeaveTime = 1;  ///< Seconds.
    Template<HoldBToGiveUp> holdBToIndicatorTemplate;
    Ref<HoldBToGiveUp> holdBIndicatorInstance;
    Ref<Character> over;
    float leaveTimer = 0;  ///< Seconds.
    bool backJustPressed = false;
    CameraFlipModes currentCameraFlipMode = CameraFlipModes::None;
};

}  // namespace brambleton
