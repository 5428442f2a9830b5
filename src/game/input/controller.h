#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/objects/component.h"
#include "game/core/types/animals.h"
#include "game/input/controller_type.h"
#include "game/input/input_event.h"
#include "game/input/input_method.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class Player;
class TextField;

/// The source of input behind up to four local players: it turns a device into `InputEvent`s for its receivers.
class Controller : public Component, public InputMethod {
public:
    using ControllerType = brambleton::ControllerType;

    /// So that it has started, and has its global receivers, before the rest of the game.
    static constexpr int HookPriority = -500;
    static constexpr int MaxPlayers = 4;

    /// By player number less one.
    using Characters = std::array<Animals, MaxPlayers>;

    /// Has every enabled controller send this frame's events. The frame calls it ahead of the physics steps, so that a
    /// press moves a character in the very frame in which it arrives.
    static void PollAll();

    // The device

    virtual ControllerType GetControllerType() const = 0;
    bool IsKeyboard() const { return GetControllerType() == ControllerType::KEYBOARD; }
    virtual bool IsTouchInputDevice() const { return false; }

    /// Whether a pointer is in use.
    virtual bool IsUsingPosition() const = 0;

    /// The direction held; with a pointer in use, its place on the screen if `absolute`, else its motion.
    virtual Vec2 GetVector(bool absolute) const = 0;

    /// Makes the slightest movement of the mouse wake the pointer.
    void SetPreciseCursor(bool precise) { usePreciseCursor = precise; }

    // Players

    void AddPlayer(int player) final;
    void RemovePlayer(int player) final;
    void ClearPlayers() final;
    bool ControlsPlayer(int player) const final;
    int GetControlMask() const final { return playerMask; }
    static void ClearPlayersForAllControllers();

    /// Forgets its players, and keeps its receivers.
    virtual void Reset() = 0;

    /// The highest player that it serves, and the next one down from a player that it serves; 0 for none.
    int GetLastPlayerNumber() const;
    int GetLastPlayerNumberAfter(int last) const;

    /// Only for a player that it serves.
    void AssociateCharacter(Animals animal, int player);
    const Characters& GetAssociatedCharacters() const { return associatedChars; }
    Animals GetFirstAssociatedCharacter() const;

    /// Each first sends a `ControllerConnectionEvent`. The player may be null.
    void Connect(Player* player);
    void Disconnect(Player* player);
    bool Connected() const { return connected; }

    // Receivers

    void AddReceiver(InputReceiver* receiver) override;
    void RemoveReceiver(InputReceiver* receiver) override;
    void ClearReceivers() final { ClearReceivers(false); }
    void ClearReceivers(bool keepGlobal);
    std::vector<Ref<InputReceiver>> GetAllReceivers() const { return receivers; }

    /// After a player has changed devices: takes on all that acts for them, and whatever else the old one served.
    void RestoreReceivers(const Player& player, const Controller* oldController);

    /// A global receiver hears every controller, also those plugged in later.
    static void AddGlobalReceiver(InputReceiver* receiver);
    static void RemoveGlobalReceiver(InputReceiver* receiver);

    void Notify(InputEvent& event) final;
    void Notify(InputEvent&& event) { Notify(event); }
    void NotifyNextFrame(const InputEvent& event) { deferredInputEvents.push_back(event); }

    // The text field that holds the keyboard

    /// Starts editing the field, and keeps keys from being events until it is unlocked. `onEndEdit`, which may be
    /// empty, takes the place of all listeners to the end of the field's editing.
    static void LockInputField(TextField& field, std::function<void(const std::string&)> onEndEdit,
                               bool unlockOnEndEdit = true);
    static void UnlockInputField();
    static bool InputFieldIsActive();

    /// The field that holds the lock, or null.
    static TextField* LockedInputField();

    /// Also for the first few frames after, while the key that ended the editing may still be felt.
    static bool InputFieldWasActiveRecently();

    /// While set, the characters and the treehouse ignore most input.
    static inline bool FullScreenComputerIsActive = false;

    float TimeSinceLastInput = 0;   ///< Unscaled seconds. It runs only for a player with a network number.
    bool IsAFK = false;             ///< What the host was last told.
    int PossibleNetWorkNumber = 0;  ///< On whose behalf idleness is reported; 0 while unknown.

protected:
    void OnStart() override;

    /// A subclass calls this before it polls its device.
    virtual void Poll();

    void ForgetUser();

    /// Whether a text field has given the keyboard back since the last call: the keys of that moment are no news.
    static bool TakeJustUnlocked();

    bool usePreciseCursor = false;
    Ref<Controller> redirect;

private:
    static void SetLockedInputFieldInternal(TextField* field);

    void LearnNetworkNumber(InputReceiver& receiver);
    void DropDestroyedReceivers();
    void RecordClearedReceivers();
    void WarnOfUnrestoredReceivers();
    void UpdateIdleClock();
    void ReportIdleness() const;

    static inline std::vector<Ref<InputReceiver>> globalReceivers;
    static inline std::vector<Ref<Controller>> allControllers;

    int playerMask = 0;
    Characters associatedChars{};
    bool connected = false;
    std::vector<Ref<InputReceiver>> receivers;
    std::vector<InputEvent> deferredInputEvents;
    std::vector<std::string> ClearedReceivers;  ///< Names, kept in a development build only.
};

}  // namespace brambleton
