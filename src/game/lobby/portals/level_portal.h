#pragma once

#include <string>
#include <vector>

#include "engine/net/net_component.h"
#include "engine/system/containers.h"
#include "game/core/events/game_event.h"
#include "game/core/levels/level_name.h"
#include "game/core/levels/portal_id.h"

namespace brambleton {

class Animator;
class Character;
class Collider;
class LevelSelectController;
class VoteArrow;

/// A door of the treehouse with a button in front of it. An animal that stands on the button votes for the door's
/// level with one of its arrows; the lobby controller reads the votes and drives the lights. A door to a level of the
/// levels table takes its portal number, its sound and the modes in which it opens from the level's row.
class LevelPortal : public NetComponent, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    // The host's side of the vote.
    void StartCountDown();
    void ExitCountDown();
    void highLightPortal();
    void neutralLightPortal();
    void LowlightPortal();

    // What the clients repeat.
    void LockVotes();
    void turnOffAnArrow();

    /// Boarded up: for the mode, for want of a scene, or because the treehouse has not grown as far as its level.
    bool Locked() const { return locked || !grown; }
    /// For the mode or the scene alone.
    bool LockedByRule() const { return locked; }
    void SetLocked(bool value);
    void SetGrown(bool value);
    bool LevelIsNew() const;
    /// Whether the level can be played yet. The random door can when some level other than the blank one can.
    static bool LevelHasScene(LevelName level);
    bool IsCharacterVoting(const Character& character) const;

    brambleton::PortalID portalID() const { return PortalID; }
    LevelName targetLevel() const { return TargetLevel; }
    const std::string& SnapshotXml() const { return snapshotXml; }
    /// The sound of the first animal at the door.
    const std::string& Hint() const { return SoundFXHint; }
    /// The door's own collider, which the camera frames during the vote.
    Ref<Collider> Frame() const { return frame; }

    /// In the order that they came.
    OrderedMap<Ref<Character>, Ref<VoteArrow>> Votes;
    std::vector<Ref<VoteArrow>> arrows;
    Ref<LevelSelectController> levelSelectController;
    bool levelHasUnlock = false;  ///< Synchronised.

protected:
    void DescribeSynced(SyncedState& state) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnStep() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    virtual void ChangeListener(bool adding);
    void ShowLock(bool wasLocked);
    /// Every voter withdraws, as if it had stepped off.
    void DropVotes();

    void RpcStartCountDown();
    void RpcExitCountDown();
    void RpcHighLightPortal();
    void RpcNeutralLightPortal();
    void RpcLowlightPortal();

    brambleton::PortalID PortalID = brambleton::PortalID::FARM;
    LevelName TargetLevel = LevelName::FARM;
    std::string snapshotXml;
    std::string SoundFXHint;

private:
    void SetLight(int value);
    void PlayAnyLevelsHint();
    Ref<VoteArrow> ChooseArrow(const Character& character) const;
    /// An animal has many colliders, and keeps its vote while any of them is still on the button: a crouch swaps some.
    bool StillOnButton(const Character& character) const;
    void Withdraw(Character& character, VoteArrow& arrow);
    void SendVote(const Character& character, bool voting) const;

    Ref<Animator> HighLightCountDown;
    bool DimOnLock = false;
    Ref<Object> ExclamationPoint;
    Ref<Object> NewSign;
    bool neverNew = false;
    Ref<Animator> LockedOutAnimator;
    Ref<Collider> frame;
    bool locked = false;
    bool grown = true;
    bool shouldPlayClickSound = false;
    bool shouldPlayAmbientSound = false;
    bool paused = false;
};

}  // namespace brambleton
