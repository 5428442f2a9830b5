/*
 * Gives the character's art, animation, outfit and sound methods bodies that mostly just call
 * Pending and return an empty value. Two paths do more: integer animator states are stored and
 * sent as a command, and CreateArt builds a plain object to hold the main art components.
 */
#include "engine/anim/animator.h"
#include "engine/net/net_call.h"
#include "engine/render/effects/particles.h"
#include "engine/render/sprite.h"
#include "engine/system/pending.h"
#include "game/character/character.h"

namespace brambleton {

void Character::SetSprites(Animals) {
    Pending();
}

// Gives the same empty id for every parameter.
AnimatorId Character::AnimToString(AnimParam) {
    Pending();
    return {};
}

// Stores the value before sending it, so CurrentAnim's source is up to date at once. It neither
// compares with the old value nor asks for authority, so each call sends a command.
void Character::SetAnimatorInt(AnimParam param, int value) {
    Pending();
    setAnimatorIntLocal(param, value);
    CmdSetAnimatorInt(param, value);
}

void Character::SetAnimatorFloat(AnimParam, float) {
    Pending();
}

void Character::AnimatorTrigger(AnimParam) {
    Pending();
}

void Character::SetOutfitsFromArray(const std::vector<int>&) {
    Pending();
}

// Callers get an empty list and can loop over it as usual.
std::vector<int> Character::GetOutfitsAsArray() const {
    Pending();
    return {};
}

void Character::TellEverybodyAboutOutfits() {
    Pending();
}

void Character::EnableZombieOutfit(bool) {
    Pending();
}

void Character::audioEvent(std::string_view, bool) {
    Pending();
}

void Character::AudioEventExact(const std::string&) {
    Pending();
}

std::string_view Character::CharacterSFXName() const {
    Pending();
    return {};
}

std::string_view Character::CharacterSFXNameNoCustom() const {
    Pending();
    return {};
}

void Character::DescribeArt(Fields&) {
    Pending();
}

void Character::CreateArt() {
    Pending();
    Ref<Object> art = Object::Create("Art", &GetObject());
    // Two sprites share this one object, so reach them through `sprite` and `JetPackSR`; a search
    // by type cannot tell them apart.
    sprite = art->Add<Sprite>();
    animator = art->Add<Animator>();
    JetPackSR = art->Add<Sprite>();
    JetpackParticles = art->Add<Particles>();
}

void Character::setAnimatorIntLocal(AnimParam param, int value) {
    // The number is cast without a range check. A STATE of 4 becomes JUMP and a SECONDARYSTATE of
    // 2 becomes CROUCH; other parameters change nothing here.
    if (param == AnimParam::STATE) currentAnim = static_cast<AnimState>(value);
    if (param == AnimParam::SECONDARYSTATE) secondaryAnim = static_cast<SecondaryAnimState>(value);
}

void Character::SetupJetPackArt(bool) {
    Pending();
}

void Character::AnimateIceStreaks() {
    Pending();
}

void Character::SetBubble(AnimatorId, bool, Color) {
    Pending();
}

void Character::Tint() {
    Pending();
}

Routine Character::WaitToBroadcastOutfits() {
    Pending();
    // This makes the function a coroutine, so callers get a real Routine that ends without waiting
    // for anything.
    co_return;
}

void Character::CmdAnimatorTrigger(AnimParam) {
    Pending();
}

void Character::RpcAnimatorTrigger(AnimParam) {
    Pending();
}

void Character::CmdSetAnimatorInt(AnimParam param, int value) {
    COMMAND(CmdSetAnimatorInt, param, value);
    // Repeats what SetAnimatorInt did on the sender, so that the receiving side holds the same
    // state; storing it twice on one peer changes nothing.
    setAnimatorIntLocal(param, value);
}

void Character::RpcSetAnimatorInt(AnimParam, int) {
    Pending();
}

void Character::CmdSetAnimatorFloat(AnimParam, float) {
    Pending();
}

void Character::RpcSetAnimatorFloat(AnimParam, float) {
    Pending();
}

void Character::CmdSetBubble(int, bool, Color) {
    Pending();
}

void Character::RpcSetBubble(int, bool, Color) {
    Pending();
}

void Character::CmdAudioEvent(std::string_view, bool) {
    Pending();
}

void Character::RpcAudioEvent(std::string_view, bool) {
    Pending();
}

void Character::CmdAudioEventExact(const std::string&) {
    Pending();
}

void Character::RpcAudioEventExact(const std::string&) {
    Pending();
}

// Does not call RpcCommunicateOutfitsArray, so the array goes no further than this.
void Character::CmdCommunicateOutfitsArray(const std::vector<int>&) {
    Pending();
}

void Character::RpcCommunicateOutfitsArray(const std::vector<int>&) {
    Pending();
}

}  // namespace brambleton
