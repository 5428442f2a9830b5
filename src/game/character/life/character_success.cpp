// Reaching the goal.

#include <algorithm>

#include "engine/net/net.h"
#include "engine/net/net_call.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/character/character.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_life_state.h"
#include "game/character/life/running_match.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/player_events.h"
#include "game/net/command_refusal.h"
#include "game/net/messages/match_messages.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/pieces/goal_block.h"
#include "game/stage/level.h"

namespace brambleton {

namespace {

// A CollisionTag has the last word: a collider that carries one without Goal is no goal, even if
// its object is tagged "Goal". The object's tag counts only where there is no CollisionTag.
bool IsGoal(const Collider& collider) {
    const CollisionTag* tag = CollisionTag::Of(collider);
    return tag ? tag->ContainsAnyTag(Tag::Goal) : collider.GetObject().Tag() == "Goal";
}

/// A touch from there is a leftover: of the last run, or of a goal that was placed over the start.
bool IsNearerToStart(Vec3 position, const Collider& goal) {
    // With the start at x = 0 and the goal at x = 10, a touch at x = 4 is dropped, since 4 < 6. At
    // x = 5 the distances tie and the touch counts. Without a level there is no start to compare,
    // so it counts too.
    const Level* level = RunningMatch::Layout();
    return level && glm::distance(position, level->StartPoint->Position()) <
                        glm::distance(position, goal.GetObject().Position());
}

}  // namespace

void Character::OnTriggerEnter(Collider& other) {
    // Zombies have isGhost set as well, because RiseAgain sets it for both kinds, so isZombie is
    // what lets them win where a ghost can't.
    if ((isGhost && !isZombie) || succeeding || !IsGoal(other)) return;
    if (!isExtraCorpse) {
        OnGoalTouched(other);
    } else if (soul && !soul->succeeding) {
        // A corpse that reaches the goal wins for its ghost. `succeeding` is set on the soul, not
        // on the corpse, which is why the soul's flag is tested as well.
        soul->OnGoalTouched(other);
    }
}

void Character::OnGoalTouched(Collider& goal) {
    if (control->input.suicide || IsNearerToStart(GetObject().Position(), goal)) return;

    if (const Body* body = goal.AttachedBody()) {
        const GoalBlock* block = body->Find<GoalBlock>();
        LastFlagID = block ? block->ID : -1;
    }
    audioEvent("_CatchFlag");
    if (HasAuthority()) {
        MsgCharacterSuccess message;
        message.NetworkPlayerNumber = networkNumber;
        Net::SendToHost(message);
        CmdSetLastFlagID(LastFlagID);
    }
    // Set on this peer at once, without waiting for the host's answer, so that further goal
    // contacts don't send the message again.
    succeeding = true;
}

void Character::SetSuccess(bool value) {
    life->success = value;
    if (HasAuthority()) CmdSetSuccess(value);
}

void Character::CmdSetSuccess(bool value) {
    COMMAND(CmdSetSuccess, value);
    life->success = value;
    if (!value) return;
    // A cause recorded earlier stays: a character that died by Falling and then wins keeps
    // Falling, and only None turns into Won.
    if (LastDeath.kind == DeathKind::None) LastDeath = DeathCause::Of(DeathKind::Won);
    RpcSendPlayerSuccessEvent();
}

void Character::RpcSendPlayerSuccessEvent() {
    REMOTE_CALL(RpcSendPlayerSuccessEvent);
    GameEventManager::SendEvent(PlayerSucceedEvent{this});
}

void Character::CmdSetLastFlagID(int id) {
    COMMAND(CmdSetLastFlagID, id);
    // The round's rules look the flag up again; -1 stands for a goal that is no piece.
    const auto isFlag = [id](const Ref<GoalBlock>& goal) { return goal && goal->ID == id; };
    // Checks ids that come from a command sender. With goals 3 and 5 in the scene, id 7 is refused
    // and LastFlagID keeps its old value.
    if (Net::CommandSender() && id != -1 && std::ranges::none_of(Scene::FindAll<GoalBlock>(), isFlag)) {
        return RefuseCommand("Character:CmdSetLastFlagID",
                             fmt::format("Character {} reached no flag {}: no goal has that id", GetNetId(), id));
    }
    LastFlagID = id;
}

bool Character::Success() const {
    return life->success;
}

}  // namespace brambleton
