/*
 * Declares the records about who is in the session: leaving, chat, kicks, connection quality and
 * idle players. What a peer says about itself wraps the player number in `OwnPlayer`, which ties
 * it to the sender. What the host says about others carries the bare number and relies on its
 * route instead, since `MessageTable::Refusal` turns such a message down when a client sends it.
 */
#pragma once

#include <string>

#include "engine/net/net_lobby.h"
#include "game/core/types/emote_meanings.h"
#include "game/net/connection_quality.h"
#include "game/net/kick_reasons.h"
#include "game/net/messages/game_message.h"

/// Joining, leaving, chat and kicks.
namespace brambleton {

/// A lobby player has its net id.
struct MsgNetworkClientConnected : MessageRow<48, "NetworkClientConnected", Route::HostOnly> {};

/// A game player has left.
struct MsgNetworkClientDisconnected : MessageRow<49, "NetworkClientDisconnected", Route::HostOnly> {
    // Has no `OwnPlayer`, because the host names a player who need not be its own.
    int PlayerNetworkNumber = 0;
    MESSAGE_FIELDS(PlayerNetworkNumber);
};

// Logs show the row's name, "ChatSent", not the name of the struct.
struct MsgChat : MessageRow<72, "ChatSent", Route::Anyone> {
    int NetworkPlayerNumber = 0;
    EmoteMeanings EmoteType{};
    std::string MessageText;
    bool isChatMessage = false;
    MESSAGE_FIELDS(OwnPlayer(NetworkPlayerNumber), EmoteType, MessageText, isChatMessage);
};

struct MsgClientKicked : MessageRow<75, "ClientKicked", Route::HostToClients> {
    int NetworkPlayerNumber = 0;
    KickReasons kickReason{};
    MESSAGE_FIELDS(NetworkPlayerNumber, kickReason);
};

/// `VoteToKick` false withdraws the vote.
struct MsgVoteToKick : MessageRow<76, "VoteToKick", Route::Anyone> {
    // May be any slot from 1 up, as the target is usually someone else's player, while the voter
    // must be the sender's own. The default 0 is out of range.
    int NetworkPlayerToKick = 0;
    int NetworkPlayerVoting = 0;
    bool VoteToKick = false;
    MESSAGE_FIELDS(Within(NetworkPlayerToKick, 1, NetLobby::SlotCount), OwnPlayer(NetworkPlayerVoting), VoteToKick);
};

struct MsgConnectionQuality : MessageRow<77, "ConnectionQuality", Route::Anyone> {
    int NetworkPlayerNumber = 0;
    ConnectionQuality Quality{};
    MESSAGE_FIELDS(OwnPlayer(NetworkPlayerNumber), Quality);
};

struct MsgPlayerSkillUpdated : MessageRow<79, "PlayerSkillUpdated", Route::HostOnly> {
    int NetworkPlayerNumber = 0;
    double SkillMean = 0;
    double SkillStdDev = 0;
    MESSAGE_FIELDS(NetworkPlayerNumber, SkillMean, SkillStdDev);
};

struct MsgAFKPlayer : MessageRow<82, "AFKPlayer", Route::Anyone> {
    bool isAFK = false;
    int PlayerNetworkNumber = 0;
    MESSAGE_FIELDS(isAFK, OwnPlayer(PlayerNetworkNumber));
};

// Only tells that the data changed and carries none of it.
struct MsgLobbyDataUpdated : MessageRow<88, "LobbyDataUpdated", Route::Anyone> {};

struct MsgUpdateVoteKickCounts : MessageRow<91, "UpdateVoteKickCounts", Route::HostOnly> {
    int networkNumber = 0;
    int votes = 0;
    MESSAGE_FIELDS(networkNumber, votes);
};

struct MsgHostEndedGame : MessageRow<97, "HostEndedGame", Route::HostOnly> {};

/// `Time` is in seconds.
struct MsgAFKTimerChanged : MessageRow<98, "AFKTimerChanged", Route::HostOnly> {
    int Time = 0;
    MESSAGE_FIELDS(Time);
};

}  // namespace brambleton
