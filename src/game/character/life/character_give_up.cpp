// Holding the give-up button, which by mode and state also respawns, retries, or goes back to building.

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/character/life/lives_display.h"
#include "game/character/life/running_match.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/player_events.h"
#include "game/core/rules/game_settings.h"
#include "game/core/rules/modifiers.h"
#include "game/net/messages/match_messages.h"
#include "game/saves/profile/save_file_data.h"
#include "game/stage/effects/smoke_pool.h"

namespace brambleton {

namespace {

// Seconds for which the button must be held.
constexpr float QuickHold = 0.5f;
constexpr float GiveUpHold = 2.2f;

constexpr float PuffScale = 0.5f;

GameMode Mode() {
    return GameSettings::GetInstance().GameMode();
}

bool RuleIs(PostDeathBehaviors behavior) {
    return Modifiers::GetInstance().PostDeathBehavior() == behavior;
}

}  // namespace

void Character::SetLocalController(Controller* controller) {
    holdBToGiveUpInstance->SetLocalController(controller);
    ILivesDisplay* display = RunningMatch::LivesDisplay();
    if (display && associatedGamePlayer) display->SetLocalController(networkNumber, controller);
}

bool Character::HasRespawnToHoldFor() const {
    const RespawnMode mode = GameSettings::GetInstance().respawnMode;
    const bool byHolding = mode == RespawnMode::RespawnsPerRound || mode == RespawnMode::RespawnsPerMatch;
    return byHolding && RunningMatch::IsVersus() && HasLifeLeft() && !holdingRespawns;
}

bool Character::CanRespawnByHolding() const {
    return (dead || dying) && HasRespawnToHoldFor() && !RunTimerHit();
}

bool Character::MayActAfterDeath() const {
    if (!RunningMatch::IsVersus()) return true;

    // One who is about to rise has to wait for that.
    if (!isGhost && RuleIs(PostDeathBehaviors::Ghost) && !diedInPit) return false;
    if (!isGhost && RuleIs(PostDeathBehaviors::Zombie) && !zombieLocallyDead) return false;

    return CanRespawnByHolding() || (RuleIs(PostDeathBehaviors::Zombie) && isZombie && !dead && !dying);
}

void Character::UpdateHoldBIndicator() {
    const auto offer = [&](std::string_view term, float holdTime) {
        holdBToGiveUpInstance->text->SetText(Localization::Translate(term));
        SuicideTime = holdTime;
    };
    if (Mode() == GameMode::FREEPLAY) return offer("InGameText/Build", QuickHold);
    if (Mode() == GameMode::CHALLENGE) return offer("Scoreboard/Challenge/Retry", QuickHold);

    const bool respawn = (dying || (isGhost && !isZombie) || diedInPit) && HasRespawnToHoldFor();
    if (respawn) {
        offer("InGameText/Respawn", QuickHold);
    } else if (RuleIs(PostDeathBehaviors::Zombie) && dying && !isZombie) {
        offer("InGameText/Become Zombie", Modifiers::GetInstance().zombificationTime);
    } else {
        offer("InGameText/Give Up", GiveUpHold);
    }
    if (ILivesDisplay* display = LivesBox()) display->SetCanRespawn(networkNumber, respawn);
}

ILivesDisplay* Character::LivesBox() const {
    return associatedGamePlayer && !isExtraCorpse && RunningMatch::IsVersus() ? RunningMatch::LivesDisplay() : nullptr;
}

void Character::setHoldBFillAmount(float fill) {
    holdBToGiveUpInstance->SetFillAmount(fill);
    ILivesDisplay* display = LivesBox();
    if (display && (dead || dying) && HasRespawnToHoldFor()) display->SetRespawnButtonFill(networkNumber, fill);
}

void Character::hideHoldBIndicator() {
    holdBToGiveUpInstance->Hide();
    if (ILivesDisplay* display = LivesBox()) display->SetRespawnButtonFill(networkNumber, 0);
}

void Character::UpdateSuicidalState() {
    if (RunTimerHit()) OnRunTimerHit();

    const bool mayAct = MayActAfterDeath() && !wantsToRetryUsed;
    if (((dying || dead) && !mayAct) || Waiting) return hideHoldBIndicator();
    if (input.suicideDown || mayAct) UpdateHoldBIndicator();

    const bool barred = backDownOnEnable || lockSuicide || (succeeding && Mode() != GameMode::FREEPLAY);
    if (!input.suicide || !associatedGamePlayer || barred) {
        suicideTimer = 0;
        setHoldBFillAmount(0);
        return hideHoldBIndicator();
    }

    suicideTimer += Time::UnscaledDelta();
    if (!holdBToGiveUpInstance->Visible()) holdBToGiveUpInstance->Show();
    setHoldBFillAmount(suicideTimer / SuicideTime);
    if (suicideTimer > SuicideTime) CompleteHold();
}

void Character::CompleteHold() {
    hideHoldBIndicator();
    if (Mode() == GameMode::CHALLENGE && !wantsToRetryUsed) return AskToRetry();

    if (Mode() == GameMode::FREEPLAY) {
        SwitchToBuilding();
    } else if (CanRespawnByHolding()) {
        AttemptRespawn();
        backDownOnEnable = true;
    } else if (!dying || isZombie) {
        GiveUp();
        backDownOnEnable = true;
    } else {
        return;
    }
    suicideTimer = 0;
}

void Character::GiveUp() {
    if (SaveFileData* save = LocalSave()) save->IncrementStat(Stats::DeathsBySuicide);
    AnimatorTrigger(AnimParam::DEATHTRIGGER);
    KillCharacter(DeathCause::Of(DeathKind::GaveUp), false, 0, false);
}

void Character::AskToRetry() {
    wantsToRetryUsed = true;
    MsgPlayerWantsToRetry message;
    message.networkNumber = networkNumber;
    Net::SendToHost(message);
}

void Character::SwitchToBuilding() {
    const float scale = Modifiers::GetInstance().CharacterRelativeScale() * PuffScale;
    SmokePool::Instance().SpawnSmoke(SmokeType::POOF, GetObject().Position(), scale);
    Disable(true);
    GameEventManager::SendEvent(FreePlayPlayerSwitchEvent{networkNumber, GamePhase::PLACE});
    CmdSwitchFreeMode();
}

void Character::CmdSwitchFreeMode() {
    COMMAND(CmdSwitchFreeMode);
    RpcSwitchFreeMode();
}

void Character::RpcSwitchFreeMode() {
    REMOTE_CALL(RpcSwitchFreeMode);
    if (!HasAuthority()) GameEventManager::SendEvent(FreePlayPlayerSwitchEvent{networkNumber, GamePhase::PLACE});
}

void Character::SetWantsToRetry(bool value) {
    WantsToRetry = value;
    if (HasAuthority()) CmdSetWantsToRetry(value);
}

void Character::CmdSetWantsToRetry(bool value) {
    COMMAND(CmdSetWantsToRetry, value);
    WantsToRetry = value;
}

}  // namespace brambleton
