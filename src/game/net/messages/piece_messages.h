#pragma once

#include <string>

#include "engine/net/net_message.h"
#include "game/net/messages/net_msg_types.h"
#include "game/pieces/rotation_directions.h"

/// Picking, placing and running pieces.
namespace brambleton {

/// The party box opens or closes.
struct MsgPartyBoxOpen : NetMessageWithId<NetMsgTypes::PartyBoxOpen> {
    bool IsOpen = false;
    bool isExtraBox = false;
    WIRE_FIELDS(IsOpen, isExtraBox);
};

/// A pick from the party box; the net id is 0 when the time ran out first.
struct MsgPiecePicked : NetMessageWithId<NetMsgTypes::PiecePicked> {
    NetId PickableNetID = 0;
    int PlayerNumber = 0;
    int PieceID = 0;
    WIRE_FIELDS(PickableNetID, PlayerNumber, PieceID);
};

struct MsgPiecePlaced : NetMessageWithId<NetMsgTypes::PiecePlaced> {
    int PlayerNumber = 0;
    Vec3 PiecePosition;
    Vec3 PieceScale;
    Quat PieceRotation = NoRotation;
    int PieceID = 0;
    bool PieceWasMoved = false;
    bool ResetPosition = false;
    WIRE_FIELDS(PlayerNumber, PiecePosition, PieceScale, PieceRotation, PieceID, PieceWasMoved, ResetPosition);
};

/// `MachineNetworkNumber` is a player of the sender.
struct MsgPieceDestroyed : NetMessageWithId<NetMsgTypes::PieceDestroyed> {
    int BlockID = 0;
    int SceneLoadNumber = 0;
    int MachineNetworkNumber = 0;
    WIRE_FIELDS(BlockID, SceneLoadNumber, MachineNetworkNumber);
};

struct MsgProjectileHit : NetMessageWithId<NetMsgTypes::ProjectileHit> {
    NetId ProjectileID = 0;
    NetId CollidedWith = 0;
    Vec3 HitPosition;
    WIRE_FIELDS(ProjectileID, CollidedWith, HitPosition);
};

struct MsgTrapTriggered : NetMessageWithId<NetMsgTypes::TrapTriggered> {};

/// Binds a surrogate to its piece.
struct MsgNetworkSurrogateSpawned : NetMessageWithId<NetMsgTypes::NetworkSurrogateSpawned> {
    NetId NetSurrogateID = 0;
    int SpawnedForPieceID = 0;
    WIRE_FIELDS(NetSurrogateID, SpawnedForPieceID);
};

/// Asks the authority of a surrogate to change one value.
struct MsgSetNetworkSurrogateVal : NetMessageWithId<NetMsgTypes::SetNetworkSurrogateVal> {
    /// The codes of `ValueType`.
    static constexpr int VOID = 0, BOOL = 1, INT = 2, FLOAT = 3, STRING = 4, TRIGGER = 5;

    NetId NetSurrogateID = 0;
    int ValueType = VOID;
    bool BoolVal = false;
    int IntVal = 0;
    float FloatVal = 0;
    std::string StringVal;
    WIRE_FIELDS(NetSurrogateID, ValueType, BoolVal, IntVal, FloatVal, StringVal);
};

/// A cursor takes a new piece in hand.
struct MsgBookPiecePicked : NetMessageWithId<NetMsgTypes::BookPiecePicked> {
    int pieceNumber = 0;
    int NetworkPlayerNumber = 0;
    bool SetTransform = false;
    Vec3 PiecePosition;
    Vec3 PieceScale;
    Quat PieceRotation = NoRotation;
    int PieceID = 0;
    RotationDirections PieceRotationDirection{};
    bool canSetCustomColor = false;
    Color customColor;
    int damageLevel = 0;
    WIRE_FIELDS(pieceNumber, NetworkPlayerNumber, SetTransform, PiecePosition, PieceScale, PieceRotation, PieceID,
                PieceRotationDirection, canSetCustomColor, customColor, damageLevel);
};

/// Whether a piece can be given the pose in a `MsgPiecePlaced` or a `MsgBookPiecePicked`.
template <class Message>
bool HasSoundPose(const Message& message) {
    return IsFinite(message.PiecePosition) && IsFinite(message.PieceScale) &&
           std::isnormal(glm::length(message.PieceRotation));
}

/// Makes every peer's copy of a held piece share one id.
struct MsgSetPartyPieceID : NetMessageWithId<NetMsgTypes::SetPartyPieceID> {
    int NetworkPlayerNumber = 0;
    int PieceID = 0;
    WIRE_FIELDS(NetworkPlayerNumber, PieceID);
};

/// A placed piece is lifted again.
struct MsgPiecePickedUp : NetMessageWithId<NetMsgTypes::PiecePickedUp> {
    int PlayerNumber = 0;
    int PieceID = 0;
    WIRE_FIELDS(PlayerNumber, PieceID);
};

struct MsgProjectileDestroyed : NetMessageWithId<NetMsgTypes::ProjectileDestroyed> {
    int LauncherID = 0;
    int ProjectileNumber = 0;
    WIRE_FIELDS(LauncherID, ProjectileNumber);
};

struct MsgPunchingBlockTriggered : NetMessageWithId<NetMsgTypes::PunchingBlockTriggered> {
    int blockID = 0;
    int playerNumber = 0;
    int hitTriggerMask = 0;
    WIRE_FIELDS(blockID, playerNumber, hitTriggerMask);
};

struct MsgForcedPieceSpawned : NetMessageWithId<NetMsgTypes::ForcedPieceSpawned> {
    int playerNumber = 0;
    WIRE_FIELDS(playerNumber);
};

struct MsgPlatformDancing : NetMessageWithId<NetMsgTypes::PlatformDancing> {
    int PlatformID = 0;
    int PlayerNumber = 0;
    bool IsDancing = false;
    bool CharacterOnPlatform = false;
    Vec3 PlatformPosition;
    WIRE_FIELDS(PlatformID, PlayerNumber, IsDancing, CharacterOnPlatform, PlatformPosition);
};

struct MsgThwompTriggered : NetMessageWithId<NetMsgTypes::ThwompTriggered> {
    int ThwompID = 0;
    WIRE_FIELDS(ThwompID);
};

}  // namespace brambleton
