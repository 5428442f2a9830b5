/*
 * Applies animator and bubble changes locally and sends them on from the peer that has authority
 * over the character. The host checks each command; triggers, floats and the bubble then go out
 * through an Rpc, which only peers without authority apply. Those same setters send nothing when
 * authority is absent, so a change does not echo back. The current states are also kept as plain
 * values beside the animator, for code that asks for them.
 */
#include "engine/anim/animator.h"
#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/render/sprite.h"
#include "engine/system/text/enum_names.h"
#include "game/character/art/character_art.h"
#include "game/character/art/character_look_state.h"
#include "game/character/character.h"
#include "game/net/command_refusal.h"

namespace brambleton {
namespace {

/// By `AnimParam`.
constexpr AnimatorId Parameters[] = {"State",        "SecondaryState",   "Flip",
                                     "DeathTrigger", "VerticalDirFloat", "DeathTriggerForce"};

bool IsTrigger(AnimParam param) {
    return param == AnimParam::FLIP || param == AnimParam::DEATHTRIGGER || param == AnimParam::DEATHTRIGGERFORCE;
}

/// Peers set whatever parameter the host passes on, and an animator logs an error for one it lacks, so the host
/// refuses a client's parameter of the wrong kind before every peer would log it.
bool CheckKind(std::string_view command, const Character& character, AnimParam param, bool fits,
               std::string_view kind) {
    // Without a command sender the call is the host's own and passes unchecked.
    if (fits || !Net::CommandSender()) return true;
    RefuseCommand(command, fmt::format("Character {} has no {} {}", character.GetNetId(), kind, EnumName(param)));
    return false;
}

}  // namespace

// The table must stay in the order of `AnimParam`. The number may come from another peer, so one
// outside the table gives an empty id instead of reading past its end.
AnimatorId Character::AnimToString(AnimParam param) {
    return IsValidIndex(Parameters, ToInt(param)) ? Parameters[ToInt(param)] : AnimatorId();
}

void Character::SetAnimatorInt(AnimParam param, int value) {
    // Callers may repeat a value freely: only a change reaches the animator and the network.
    if (look->animator->GetInt(AnimToString(param)) == value) return;
    look->animator->SetInt(AnimToString(param), value);
    if (!HasAuthority()) return;
    setAnimatorIntLocal(param, value);
    CmdSetAnimatorInt(param, value);
}

// Only these two parameters have a stored copy; any other leaves it untouched.
void Character::setAnimatorIntLocal(AnimParam param, int value) {
    if (param == AnimParam::STATE) look->currentAnim = static_cast<AnimState>(value);
    if (param == AnimParam::SECONDARYSTATE) look->secondaryAnim = static_cast<SecondaryAnimState>(value);
}

void Character::CmdSetAnimatorInt(AnimParam param, int value) {
    COMMAND(CmdSetAnimatorInt, param, value);
    // The host's own rules read these two states, so only ones that the animator has pass.
    const bool known = param == AnimParam::STATE            ? IsDeclared(static_cast<AnimState>(value))
                       : param == AnimParam::SECONDARYSTATE ? IsDeclared(static_cast<SecondaryAnimState>(value))
                                                            : true;
    // `AnimState` runs from 0 to 8 and `SecondaryAnimState` from 0 to 3, so a STATE of 9 or a
    // SECONDARYSTATE of 4 is refused before it can be stored. Other parameters skip this test, and
    // setAnimatorIntLocal ignores them.
    if (!known) {
        return RefuseCommand("Character:CmdSetAnimatorInt",
                             fmt::format("Character {} has no state {} of {}", GetNetId(), value, EnumName(param)));
    }
    setAnimatorIntLocal(param, value);
}

void Character::RpcSetAnimatorInt(AnimParam param, int value) {
    REMOTE_CALL(RpcSetAnimatorInt, param, value);
    if (!HasAuthority()) SetAnimatorInt(param, value);
}

// A trigger has no lasting value to compare with, so unlike the integers each call is sent.
void Character::AnimatorTrigger(AnimParam param) {
    look->animator->SetTrigger(AnimToString(param));
    if (HasAuthority()) CmdAnimatorTrigger(param);
}

void Character::CmdAnimatorTrigger(AnimParam param) {
    COMMAND(CmdAnimatorTrigger, param);
    if (!CheckKind("Character:CmdAnimatorTrigger", *this, param, IsTrigger(param), "trigger")) return;
    RpcAnimatorTrigger(param);
}

void Character::RpcAnimatorTrigger(AnimParam param) {
    REMOTE_CALL(RpcAnimatorTrigger, param);
    // The owner sets DeathTrigger on its own animator, while every other peer sets
    // DeathTriggerForce for the same event. Other triggers arrive unchanged.
    if (!HasAuthority()) AnimatorTrigger(param == AnimParam::DEATHTRIGGER ? AnimParam::DEATHTRIGGERFORCE : param);
}

// Sets the local animator only. Unlike the integer and trigger setters it sends nothing, so the
// value travels only if CmdSetAnimatorFloat is called as well.
void Character::SetAnimatorFloat(AnimParam param, float value) {
    look->animator->SetFloat(AnimToString(param), value);
}

void Character::CmdSetAnimatorFloat(AnimParam param, float value) {
    COMMAND(CmdSetAnimatorFloat, param, value);
    if (!CheckKind("Character:CmdSetAnimatorFloat", *this, param, param == AnimParam::VERTICALDIRFLOAT, "float"))
        return;
    // The kind is checked first, then the value, so that no NaN or infinity is passed on to the
    // peers' animators.
    if (!CheckFinite("Character:CmdSetAnimatorFloat", fmt::format("Character {}", GetNetId()), value)) return;
    RpcSetAnimatorFloat(param, value);
}

void Character::RpcSetAnimatorFloat(AnimParam param, float value) {
    REMOTE_CALL(RpcSetAnimatorFloat, param, value);
    if (!HasAuthority()) SetAnimatorFloat(param, value);
}

void Character::SetBubble(AnimatorId animId, bool value, Color color) {
    // Only the on or off value is compared, so a colour takes effect only together with a change
    // of that value.
    if (look->art->InvincibilityAnimator->GetBool(animId) == value) return;
    look->art->InvincibilityAnimator->SetBool(animId, value);
    Color& shown = look->art->InvincibilityBubbleSR->color;
    // The sprite keeps its own alpha: a colour with alpha 1 on a bubble at 0.4 leaves it at 0.4.
    shown = {color.r, color.g, color.b, shown.a};
    if (HasAuthority()) CmdSetBubble(animId.Hash(), value, color);
}

void Character::CmdSetBubble(int animId, bool value, Color color) {
    COMMAND(CmdSetBubble, animId, value, color);
    const std::string who = fmt::format("Character {}", GetNetId());
    // The bubble's animator has one parameter; any other would be an error line on every peer.
    if (Net::CommandSender() && animId != AnimatorId(BubbleParameter).Hash()) {
        return RefuseCommand("Character:CmdSetBubble", fmt::format("{} has no bubble {}", who, animId));
    }
    if (!CheckColour("Character:CmdSetBubble", who, color)) return;
    RpcSetBubble(animId, value, color);
}

void Character::RpcSetBubble(int animId, bool value, Color color) {
    REMOTE_CALL(RpcSetBubble, animId, value, color);
    // The id travels as its hash and is rebuilt here, so SetBubble sees the same parameter as on
    // the sender.
    if (!HasAuthority()) SetBubble(AnimatorId::FromHash(animId), value, color);
}

// Reads the stored copy and not the animator, as CmdSetAnimatorInt updates just the copy.
AnimState Character::CurrentAnim() const {
    return look->currentAnim;
}

SecondaryAnimState Character::SecondaryAnim() const {
    return look->secondaryAnim;
}

}  // namespace brambleton
