#pragma once

#include <string>

#include "engine/net/net_message.h"
#include "game/hud/emote_meanings.h"
#include "game/net/connection_quality.h"
#include "game/net/kick_reasons.h"
#include "game/net/messages/net_msg_types.h"

/// Joining, leaving, chat and kicks.
namespace brambleton {

/// A lobby player has its net id.
struct MsgNetworkClientConnected : NetMessageWithId<NetMsgTypes::NetworkClientConnected> {};

/// A game player has left.
struct MsgNetworkClientDisconnected : NetMessageWithId<NetMsgTypes::NetworkClientDisconnected> {
    int PlayerNetworkNumber = 0;
    WIRE_FIELDS(PlayerNetworkNumber);
};

struct MsgChat : NetMessageWithId<NetMsgTypes::ChatSent> {
    int NetworkPlayerNumber = 0;
    EmoteMeanings EmoteType{};
    std::string MessageText;
    bool isChatMessage = false;
    WIRE_FIELDS(NetworkPlayerNumber, EmoteType, MessageText, isChatMessage);
};

struct MsgClientKicked : NetMessageWithId<NetMsgTypes::ClientKicked> {
    int NetworkPlayerNumber = 0;
    KickReasons kickReason{};
    WIRE_FIELDS(NetworkPlayerNumber, kickReason);
};

/// `VoteToKick` false withdraws the vote.
struct MsgVoteToKick : NetMessageWithId<NetMsgTypes::VoteToKick> {
    int NetworkPlayerToKick = 0;
    int NetworkPlayerVoting = 0;
    bool VoteToKick = false;
    WIRE_FIELDS(NetworkPlayerToKick, NetworkPlayerVoting, VoteToKick);
};

struct MsgConnectionQuality : NetMessageWithId<NetMsgTypes::ConnectionQuality> {
    int NetworkPlayerNumber = 0;
    ConnectionQuality Quality{};
    WIRE_FIELDS(NetworkPlayerNumber, Quality);
};

struct MsgPlayerSkillUpdated : NetMessageWithId<NetMsgTypes::PlayerSkillUpdated> {
    int NetworkPlayerNumber = 0;
    double SkillMean = 0;
    double SkillStdDev = 0;
    WIRE_FIELDS(NetworkPlayerNumber, SkillMean, SkillStdDev);
};

struct MsgAFKPlayer : NetMessageWithId<NetMsgTypes::AFKPlayer> {
    bool isAFK = false;
    int PlayerNetworkNumber = 0;
    WIRE_FIELDS(isAFK, PlayerNetworkNumber);
};

struct MsgLobbyDataUpdated : NetMessageWithId<NetMsgTypes::LobbyDataUpdated> {};

struct MsgUpdateVoteKickCounts : NetMessageWithId<NetMsgTypes::UpdateVoteKickCounts> {
    int networkNumber = 0;
    int votes = 0;
    WIRE_FIELDS(networkNumber, votes);
};

struct MsgHostEndedGame : NetMessageWithId<NetMsgTypes::HostEndedGame> {};

/// `Time` is in seconds.
struct MsgAFKTimerChanged : NetMessageWithId<NetMsgTypes::AFKTimerChanged> {
    int Time = 0;
    WIRE_FIELDS(Time);
};

}  // namespace brambleton
