// Holding the give-up button, which by mode and state also respawns, retries, or goes back to building.

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/life/hold_b_to_give_up.h"
#include "game/character/life/lives_display.h"
#include "game/character/life/running_match.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/match_events.h"
#include "game/core/events/player_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/messages/match_messages.h"
#include "game/saves/profile/save_file_data.h"
#include "game/stage/effects/smoke_pool.h"

namespace brambleton {

namespace {

// Seconds for which the button must be held.
constexpr float QuickHold = 0.5f;
// LifeState::SuicideTime starts at the same 2.2, so a hold takes this long even before the first
// offer sets a time. Keep the two in step.
constexpr float GiveUpHold = 2.2f;

constexpr float PuffScale = 0.5f;

GameMode Mode() {
    return GameSettings::GetInstance().GameMode();
}

bool RuleIs(PostDeathBehaviors behavior) {
    return Modifiers::GetInstance().PostDeathBehavior() == behavior;
}

}  // namespace

// The prompt over the character gets the controller in each case. The lives display is keyed by
// networkNumber and gets it only once a player is attached and a display exists.
void Character::SetLocalController(Controller* controller) {
    life->holdBToGiveUpInstance->SetLocalController(controller);
    ILivesDisplay* display = RunningMatch::LivesDisplay();
    if (display && common->associatedGamePlayer) display->SetLocalController(networkNumber, controller);
}

// Holds in the two modes where the player spends a respawn with the button; LivesPerRound is left
// to RespawnsByItself, which needs no hold. With lives at 0 this is false and the prompt falls
// through to another offer.
bool Character::HasRespawnToHoldFor() const {
    const RespawnMode mode = GameSettings::GetInstance().respawnMode;
    const bool byHolding = mode == RespawnMode::RespawnsPerRound || mode == RespawnMode::RespawnsPerMatch;
    return byHolding && RunningMatch::IsVersus() && HasLifeLeft() && !life->holdingRespawns;
}

// Adds two conditions to HasRespawnToHoldFor: the character is down, and the run timer has not
// been hit. CompleteHold asks again at the end of the hold, because either may have changed since
// the prompt was drawn.
bool Character::CanRespawnByHolding() const {
    return (life->dead || life->dying) && HasRespawnToHoldFor() && !RunTimerHit();
}

// Outside versus this is true even for a living character, so UpdateSuicidalState refreshes the
// prompt on each call until a retry has been asked for. In versus it takes a respawn to hold for,
// or a zombie that is up again. A living character that has neither gets false, which does not
// stop it from giving up: UpdateSuicidalState turns away only the dying and the dead.
bool Character::MayActAfterDeath() const {
    if (!RunningMatch::IsVersus()) return true;

    // One who is about to rise has to wait for that.
    if (!isGhost && RuleIs(PostDeathBehaviors::Ghost) && !diedInPit) return false;
    if (!isGhost && RuleIs(PostDeathBehaviors::Zombie) && !zombieLocallyDead) return false;

    return CanRespawnByHolding() || (RuleIs(PostDeathBehaviors::Zombie) && isZombie && !life->dead && !life->dying);
}

// Chooses what a completed hold will be offered as, and sets the matching time in SuicideTime,
// which UpdateSuicidalState measures against. Freeplay and challenge return early and so never
// touch the lives display.
void Character::UpdateHoldBIndicator() {
    const auto offer = [&](std::string_view term, float holdTime) {
        const Ref<Label>& label = life->holdBToGiveUpInstance->text;
        const std::string& language = Localization::CurrentLanguage();
        // The text is translated only when the term, the label or the language differs from the
        // last offer, as this runs again and again with the same answer. offeredTerm is a
        // string_view, so a term passed in must outlive the character's state; the string literals
        // below do.
        if (term != life->offeredTerm || label != life->offeredOn || language != life->offeredIn) {
            label->SetText(Localization::Translate(term));
            life->offeredTerm = term;
            life->offeredOn = label;
            life->offeredIn = language;
        }
        // Set outside the check above, since the same term can come with another time, as when
        // zombificationTime changes between calls.
        life->SuicideTime = holdTime;
    };
    if (Mode() == GameMode::FREEPLAY) return offer("InGameText/Build", QuickHold);
    if (Mode() == GameMode::CHALLENGE) return offer("Scoreboard/Challenge/Retry", QuickHold);

    const bool respawn = (life->dying || (isGhost && !isZombie) || diedInPit) && HasRespawnToHoldFor();
    // The order matters: under the Zombie rule a dying character with a respawn left is offered
    // the respawn, and only without one the zombie.
    if (respawn) {
        offer("InGameText/Respawn", QuickHold);
    } else if (RuleIs(PostDeathBehaviors::Zombie) && life->dying && !isZombie) {
        offer("InGameText/Become Zombie", Modifiers::GetInstance().zombificationTime);
    } else {
        offer("InGameText/Give Up", GiveUpHold);
    }
    if (ILivesDisplay* display = LivesBox()) display->SetCanRespawn(networkNumber, respawn);
}

// Null for an extra corpse, a character without a player, or outside versus, and also when the
// match has no display, so callers test the result before using it.
ILivesDisplay* Character::LivesBox() const {
    return common->associatedGamePlayer && !isExtraCorpse && RunningMatch::IsVersus() ? RunningMatch::LivesDisplay()
                                                                                      : nullptr;
}

// The fill goes to the prompt in each case, but to the box in the lives display only while the
// character is down and has a respawn to spend.
void Character::setHoldBFillAmount(float fill) {
    life->holdBToGiveUpInstance->SetFillAmount(fill);
    ILivesDisplay* display = LivesBox();
    if (display && (life->dead || life->dying) && HasRespawnToHoldFor())
        display->SetRespawnButtonFill(networkNumber, fill);
}

void Character::hideHoldBIndicator() {
    life->holdBToGiveUpInstance->Hide();
    // Cleared without asking whether a respawn is on offer: by now the character may be up again
    // or out of lives, and a half-filled button would otherwise stay on the display.
    if (ILivesDisplay* display = LivesBox()) display->SetRespawnButtonFill(networkNumber, 0);
}

// Runs one step of the hold: settle whether the button counts, refresh the offer, then either
// reset the timer or advance it and finish through CompleteHold. The offer comes before the timing
// because it sets the SuicideTime that the rest divides by.
void Character::UpdateSuicidalState() {
    if (RunTimerHit()) OnRunTimerHit();

    const bool mayAct = MayActAfterDeath() && !life->wantsToRetryUsed;
    if (((life->dying || life->dead) && !mayAct) || Waiting) return hideHoldBIndicator();
    // A living character in versus gets its prompt renewed on the press alone; one that may act
    // gets it on each call, before the button is touched.
    if (control->input.suicideDown || mayAct) UpdateHoldBIndicator();

    const bool barred = life->backDownOnEnable || lockSuicide || (succeeding && Mode() != GameMode::FREEPLAY);
    // Letting go at any point starts the count over: 2.0 seconds, a release and 2.0 more do not
    // add up to a 2.2 second hold.
    if (!control->input.suicide || !common->associatedGamePlayer || barred) {
        life->suicideTimer = 0;
        setHoldBFillAmount(0);
        return hideHoldBIndicator();
    }

    // Unscaled time keeps the hold equally long for the player when the game's time scale changes.
    life->suicideTimer += Time::UnscaledDelta();
    if (!life->holdBToGiveUpInstance->Visible()) life->holdBToGiveUpInstance->Show();
    // With a 2.2 second hold, 1.1 seconds gives a fill of 0.5. The comparison below is strict, so
    // the last step before completion can pass on a value slightly above 1.
    setHoldBFillAmount(life->suicideTimer / life->SuicideTime);
    if (life->suicideTimer > life->SuicideTime) CompleteHold();
}

// The branches go by precedence: retry, building, respawn, giving up. A dying character that is no
// zombie and has no respawn matches none of them and leaves with its timer as it was.
void Character::CompleteHold() {
    hideHoldBIndicator();
    if (Mode() == GameMode::CHALLENGE && !life->wantsToRetryUsed) return AskToRetry();

    if (Mode() == GameMode::FREEPLAY) {
        SwitchToBuilding();
    } else if (CanRespawnByHolding()) {
        AttemptRespawn();
        // The button is usually still down here. This flag bars it in UpdateSuicidalState, so the
        // same press cannot run on into giving up the new life.
        life->backDownOnEnable = true;
    } else if (!life->dying || isZombie) {
        GiveUp();
        life->backDownOnEnable = true;
    } else {
        return;
    }
    life->suicideTimer = 0;
}

void Character::GiveUp() {
    if (SaveFileData* save = LocalSave()) save->IncrementStat(Stats::DeathsBySuicide);
    AnimatorTrigger(AnimParam::DEATHTRIGGER);
    KillCharacter(DeathCause::Of(DeathKind::GaveUp), false, 0, false);
}

// wantsToRetryUsed is raised before the message goes out; CompleteHold tests it, so the host is
// asked once, and MayActAfterDeath no longer counts for a dead character.
void Character::AskToRetry() {
    life->wantsToRetryUsed = true;
    MsgPlayerWantsToRetry message;
    message.networkNumber = networkNumber;
    Net::SendToHost(message);
}

// The puff is placed first, at the spot where the character still stands. The local event makes
// the switch here at once, and the command carries it to the other peers.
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
    // The peer with authority sent this event itself in SwitchToBuilding, and a second one would
    // make it switch twice.
    if (!HasAuthority()) GameEventManager::SendEvent(FreePlayPlayerSwitchEvent{networkNumber, GamePhase::PLACE});
}

// The value takes effect locally without waiting for the network; the command then brings the
// host's copy into line.
void Character::SetWantsToRetry(bool value) {
    WantsToRetry = value;
    if (HasAuthority()) CmdSetWantsToRetry(value);
}

void Character::CmdSetWantsToRetry(bool value) {
    COMMAND(CmdSetWantsToRetry, value);
    WantsToRetry = value;
}

bool Character::ForceAllowSuicide() const {
    // Always is compared on its own, so it counts whether or not its value lies above zero.
    return life->forceAllowSuicideTimer > 0 || life->forceAllowSuicideTimer == Always;
}

void Character::ForceAllowSuicideFor(float time) {
    life->forceAllowSuicideTimer = time;
}

}  // namespace brambleton
