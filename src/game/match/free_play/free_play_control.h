#pragma once

#include <vector>

#include "game/match/game_control.h"

namespace brambleton {

/// Free play: no rounds and no points. Each player switches between building and running at will, and whoever dies or
/// reaches the goal starts again. The match is in `PLACE`, with the traps at rest, for as long as anyone builds.
class FreePlayControl : public GameControl {
public:
    void handleEvent(const GameEvent& event) override;

private:
    void OnUpdate() override;
    void ChangeListener(bool adding) override;
    void SetupStart(GameMode mode) override;
    void DoStart() override;
    void ToPlaceMode() override;
    void ToPlayMode() override;
    void AfterAPhysicsStep() override;
    void sendEndAnalytics() override;

    void BringOut(GamePlayer& player, Vec3 cursorPosition);
    void SettlePiece(Placeable& piece);
    Routine reEnableAllBlocks();

    void SwitchPlayer(int networkNumber, GamePhase activity);
    void StartBuilding(GamePlayer& player);
    void StartRunning(GamePlayer& player);
    void RunIfNobodyBuilds();
    bool MayLeavePhase() const;

    void RespawnTheDead();
    void ResetLevelForLonePlayer() const;
    Routine resetPlayerCharacter(Ref<Character> character, bool sendEvent);
    Routine waitForDance(int networkNumber);

    /// On the host: the phase that the match will be in once every peer has caught up with the present one.
    GamePhase tentativePhase = GamePhase::NONE;
    std::vector<Ref<Placeable>> placedThisPhase;
};

}  // namespace brambleton
