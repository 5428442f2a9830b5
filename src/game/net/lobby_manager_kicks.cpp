/*
 * Removes players from a session, by the host's word or by vote. A vote message arrives at
 * OnVoteToKick, where the host either kicks at once, in the treehouse, or has CountKickVote tally
 * it during a match. The decision goes out through IssueKickMessage and returns to kickPlayer on
 * each peer that receives it: the host removes the player and later hangs up, while the kicked
 * peer leaves by itself. The tallies live in `kickTracker`, and changed counts are sent out for
 * display.
 */
#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/net/net_connection.h"
#include "engine/system/log.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/network_events.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/net/chat_events.h"
#include "game/net/lobby_manager.h"
#include "game/net/lobby_manager_manager.h"
#include "game/net/messages/session_messages.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"
#include "game/net/players/network_player_tracker.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {
namespace {

/// Seconds in which an honest client fades out and hangs up by itself.
constexpr float KickGraceTime = 10;

// Gives a localization key, not finished text; the default covers `NONE`.
std::string_view TermFor(KickReasons reason) {
    switch (reason) {
        case KickReasons::HOST: return "Network/Kicked By host";
        case KickReasons::VOTE: return "Network/Kick By Vote";
        case KickReasons::AFK: return "Network/Kicked For Inactivity";
        default: return "Network/XB1/LostConnection";
    }
}

void AnnounceVoteAgainst(const LobbyPlayer& target) {
    const Color alert = GameSettings::GetInstance().SystemAlertColor;
    GameEventManager::SendEvent(ChatAnnouncementEvent{{
        .UserNameColor = alert,
        .Message = Localization::Translate("Network/PlayerVotedToKick", target.playerName),
        .MessageColor = alert,
    }});
}

}  // namespace

void LobbyManager::IssueKickMessage(int networkNumber, KickReasons reason) {
    if (!isHost) return;
    MsgClientKicked message;
    message.NetworkPlayerNumber = networkNumber;
    message.kickReason = reason;
    Net::SendToAll(message);
}

void LobbyManager::kickPlayer(int networkNumber, KickReasons kickReason) {
    // The host of a couch game stops here, as there is no remote peer to send away.
    if (!IsInOnlineGame()) return;
    Log::Warning("Player kick: {}", networkNumber);
    if (isHost) return RemoveKickedPlayer(networkNumber, kickReason);

    // Only the peer on which the kicked player plays leaves. Other clients do nothing and wait for
    // the host to remove the player.
    if (Ref<LobbyPlayer> player = GetLobbyPlayer(networkNumber); player && player->IsOwnPlayer()) {
        LobbyManagerManager::AbortGameInProgressGracefully(Localization::Translate(TermFor(kickReason)));
    }
}

void LobbyManager::RemoveKickedPlayer(int networkNumber, KickReasons kickReason) {
    // Either object can supply the connection, since a player may have only one of the two. It is
    // read before the object is removed, because the hang-up below still needs it.
    Ref<NetConnection> connection;
    if (Ref<GamePlayer> gamePlayer = PlayerTracker->GetGamePlayer(networkNumber)) {
        connection = gamePlayer->PlayerConnection();
        gamePlayer->WasKicked = true;
        // A remote one goes when its peer hangs up.
        if (gamePlayer->IsOwnPlayer()) gamePlayer->GetObject().Destroy();
    }
    if (Ref<LobbyPlayer> lobbyPlayer = PlayerTracker->GetLobbyPlayer(networkNumber)) {
        connection = lobbyPlayer->PlayerConnection();
        lobbyPlayer->WasKicked = true;
        if (kickReason == KickReasons::HOST || kickReason == KickReasons::VOTE) {
            // Players removed as `AFK` or `NONE` are not put on this list. The lobby is used
            // unchecked because kickPlayer lets a host through only with a valid one.
            Matchmaker::CurrentMatchmakingLobby()->AddKickedPlayer(lobbyPlayer->GSID);
        }
        RemovePlayerFromMPSDCustomField(*lobbyPlayer);
        RemoveLobbyPlayer(*lobbyPlayer);
    }
    if (connection && !connection->IsLocal()) StartRoutine(HangUpOnKicked(connection));
}

Routine LobbyManager::HangUpOnKicked(Ref<NetConnection> connection) {
    co_await RealSeconds(KickGraceTime);
    // The client may have hung up during the wait, which leaves the reference empty.
    if (connection) connection->Disconnect();
}

void LobbyManager::OnVoteToKick(const MsgVoteToKick& vote) {
    Ref<LobbyPlayer> target = GetLobbyPlayer(vote.NetworkPlayerToKick);
    // Peers show this before the host-only part, except the one on which the target plays. A
    // withdrawn vote is not announced.
    if (vote.VoteToKick && target && !target->IsOwnPlayer()) AnnounceVoteAgainst(*target);
    if (!isHost) return;

    if (IsInTreehouse()) {
        // The treehouse keeps no tally: a vote by a player on the host's own device decides alone,
        // and votes from other peers have no effect.
        if (IsLocalNetworkNumber(vote.NetworkPlayerVoting))
            IssueKickMessage(vote.NetworkPlayerToKick, KickReasons::HOST);
    } else if (target) {
        CountKickVote(vote, *target);
    }
}

void LobbyManager::CountKickVote(const MsgVoteToKick& vote, const LobbyPlayer& target) {
    // A peer leaves as a whole, so a vote counts against everyone on the target's couch.
    std::vector<Ref<LobbyPlayer>> couch = GetLobbyPlayers();
    std::erase_if(couch,
                  [&](const LobbyPlayer* player) { return player->PlayerConnection() != target.PlayerConnection(); });

    const int votesBefore = kickTracker.CountVotes(target.networkNumber);
    for (const LobbyPlayer* player : couch) {
        kickTracker.SetVote(vote.NetworkPlayerVoting, player->networkNumber, vote.VoteToKick);
    }
    const int votes = kickTracker.CountVotes(target.networkNumber);
    // A repeated vote leaves the count as it was, so it causes neither a second kick message nor
    // another count update.
    if (votes == votesBefore) return;

    if (vote.VoteToKick) {
        // One less than the number of connections, the host's own included: with four peers three
        // votes are needed, with two a single one.
        const int votesNeeded = NumActiveConnections() - 1;
        Log::Info("{}/{} votes to kick player {}", votes, votesNeeded, target.networkNumber);
        if (votes >= votesNeeded) {
            Log::Info("Enough votes received to kick player: {}", target.networkNumber);
            IssueKickMessage(target.networkNumber, KickReasons::VOTE);
        }
    } else {
        Log::Info("Cancelling vote to kick player {}", target.networkNumber);
    }
    for (const LobbyPlayer* player : couch) UpdateVoteKickCountForPlayer(player->networkNumber, votes);
}

void LobbyManager::UpdateVoteKickCountForPlayer(int networkNumber, int votes) {
    MsgUpdateVoteKickCounts message;
    message.networkNumber = networkNumber;
    message.votes = votes;
    if (isHost) return Net::SendToAll(message);
    // A client raises the message locally, in the same event that carries received ones, so
    // listeners need no second path. The event points at a local variable and must not be kept
    // beyond this call.
    GameEventManager::SendEvent(NetworkMessageReceivedEvent{{message.GetId()}, &message});
}

void LobbyManager::RemovePlayerFromKickTracker(int networkNumber) {
    if (!KickTracker::IsPlayerNumber(networkNumber)) return;
    // Collected before ClearPlayer erases the votes it is read from. If player 2 had voted against
    // 1 and 3, then 2 is reset to 0, and 1 and 3 get their lowered counts.
    const std::vector<int> targets = kickTracker.VotesFromNetworkNumber(networkNumber);
    kickTracker.ClearPlayer(networkNumber);
    UpdateVoteKickCountForPlayer(networkNumber, 0);
    for (int target : targets) UpdateVoteKickCountForPlayer(target, kickTracker.CountVotes(target));
}

}  // namespace brambleton
