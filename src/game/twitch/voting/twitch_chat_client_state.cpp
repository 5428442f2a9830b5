/*
 * Ties the synced vote state to the local controller and carries the host's announcements to the
 * peers. On creation the object registers itself with the controller, which is how a client, which
 * never instantiates one itself, comes to have a state to draw. The Rpc methods each pass the call
 * on and then hand the arguments to the local controller, if there is one.
 */
#include "game/twitch/voting/twitch_chat_client_state.h"

#include "engine/net/net_call.h"
#include "engine/net/synced_state.h"
#include "engine/scene/objects/object.h"
#include "engine/system/log.h"
#include "game/twitch/twitch_chat_controller.h"

namespace brambleton {

REGISTER_COMPONENT(TwitchChatClientState);

void TwitchChatClientState::OnCreate() {
    // A client makes its copy without a parent; it must last through the scene changes of the match.
    if (!GetObject().Parent()) GetObject().KeepAcrossScenes();
    // On the host this happens inside Instantiate, before InitializeTwitchChatClientState stores
    // the same reference.
    if (TwitchChatController* controller = TwitchChatController::Instance()) controller->twitchChatClientState = this;
    Log::Info("Spawned Twitch Chat ClientState...");
}

void TwitchChatClientState::OnDestroy() {
    TwitchChatController* controller = TwitchChatController::Instance();
    // The controller may already hold a newer state; only a reference to this very object is
    // cleared.
    if (controller && controller->twitchChatClientState == this) controller->twitchChatClientState = nullptr;
}

void TwitchChatClientState::DescribeSynced(SyncedState& state) {
    // What is not listed here stays local, such as everSpawned, which each peer sets for itself in
    // OnSpawned.
    state.Add(SyncListVoteStates, showTwitchVoteWidget, channelName, NumberOfVotes, playersWithTwitchItem);
}

void TwitchChatClientState::RpcUserVotedMessage(std::string username) {
    REMOTE_CALL(RpcUserVotedMessage, username);
    // AddVote calls this for a viewer's first vote only. The name waits in the controller's queue
    // until ShowNextVoter takes it.
    if (TwitchChatController* controller = TwitchChatController::Instance()) controller->EnqueueVotedUsername(username);
}

// The next three are told to every peer, but only a platform with stream integration of its own acts on them.

void TwitchChatClientState::RpcClearUserVotedMessages() {
    REMOTE_CALL(RpcClearUserVotedMessages);
    TwitchChatController* controller = TwitchChatController::Instance();
    if (controller && TwitchChatController::PlatformHasTwitchIntegration()) controller->ClearVotedUsernames();
}

void TwitchChatClientState::RpcDistributeVoteIntoPartyBox(int numberToPutIntoPartyBox) {
    REMOTE_CALL(RpcDistributeVoteIntoPartyBox, numberToPutIntoPartyBox);
    TwitchChatController* controller = TwitchChatController::Instance();
    if (controller && TwitchChatController::PlatformHasTwitchIntegration()) {
        controller->DistributeVotes(numberToPutIntoPartyBox);
    }
}

void TwitchChatClientState::RpcUserPlacedTwitchPiece(std::vector<std::string> fireworksUsernames, Vec3 position) {
    REMOTE_CALL(RpcUserPlacedTwitchPiece, fireworksUsernames, position);
    TwitchChatController* controller = TwitchChatController::Instance();
    if (controller && TwitchChatController::PlatformHasTwitchIntegration()) {
        controller->SpawnNameFireworks(fireworksUsernames, position);
    }
}

}  // namespace brambleton
