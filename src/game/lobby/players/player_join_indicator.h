#pragma once

#include "engine/net/net_component.h"
#include "engine/system/math/color.h"
#include "game/core/events/game_event.h"
#include "game/core/types/animals.h"

namespace brambleton {

class Label;
class MultiControllerButton;

/// Shows how far one player of the treehouse has come with joining, and as which animal. There is one for each lobby
/// slot, a scene object under the host's authority: what the host shows reaches every peer, and late joiners see it
/// through the synchronised state, while a client's own change lasts only until the host's next one.
class playerJoinIndicator : public NetComponent, public IGameEventListener {
public:
    /// `WAITING` is a voter's whose mode needs more players than the treehouse has.
    enum class IndicatorState { PRESSA, CHOOSECHARACTER, PICKLEVEL, READY, WAITING };

    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    void PressEnabled();
    void ChooseCharacterEnabled();
    void PickLevelEnabled();
    void ReadyEnabled();
    /// Says that the chosen mode needs a second player; it names the mode that this peer has.
    void WaitingEnabled();
    /// This peer alone: a free sign draws the eye to how to join, while somebody waits for a second player.
    void Beckon(bool on);
    /// This peer alone: a local player is on the way.
    void localJoining();

    /// `NONE` empties the name.
    void setAnimalName(Animals animal, bool altSkin);
    /// Leaves the shadow and the joining line as they are.
    void setTintColor(Color color);

    IndicatorState State() const { return state; }
    Animals Animal() const { return animal; }
    Color Tint() const { return color; }

    bool altSkin = false;  ///< The name shown is that of the animal's skin.

private:
    void DescribeSynced(SyncedState& state) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void ShowLook(IndicatorState look);
    void ShowWaiting();
    void SwellJoinLine(float scale);
    void ShowName(Animals shown, bool skin);
    void ShowTint(Color tint);

    void CmdPressEnabled();
    void CmdChooseCharacterEnabled();
    void CmdPickLevelEnabled();
    void CmdReadyEnabled();
    void CmdWaitingEnabled();
    void CmdsetAnimalName(int shown, bool skin);
    void CmdsetTintColor(Color tint);
    void RpcPressEnabled();
    void RpcChooseCharacterEnabled();
    void RpcPickLevelEnabled();
    void RpcReadyEnabled();
    void RpcWaitingEnabled();
    void RpcsetAnimalName(int shown, bool skin);
    void RpcsetTintColor(Color tint);

    Ref<Label> Press;
    Ref<Label> PickLevel;
    Ref<Label> ChooseCharacter;
    Ref<Label> AnimalName;
    Ref<Label> Ready;
    Ref<Label> Waiting;
    Ref<Label> AnimalNameShadow;
    Ref<Label> Joining;
    Ref<MultiControllerButton> multiControllerButton;
    float beckonPeriod = 0.8f;  ///< Seconds of one swell of the join line.
    float beckonScale = 1.12f;  ///< At the top of a swell.
    float beckonTime = -1;      ///< Since the beckoning began; negative while it rests.
    Vec3 pressScale{1};         ///< The join line's own, which a swell is a multiple of.
    Vec3 glyphScale{1};

    // Synchronised.
    Color color = Color::White;
    Animals animal = Animals::NONE;
    IndicatorState state = IndicatorState::PRESSA;
};

}  // namespace brambleton
