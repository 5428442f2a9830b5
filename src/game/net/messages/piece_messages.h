#pragma once

#include <string>

#include "game/core/types/rotation_directions.h"
#include "game/net/messages/game_message.h"

/// Picking, placing and running pieces.
namespace brambleton {

/// Pieces are numbered from 1 up. A message that gives 0 or less names no piece, and a placement of none is a skip.
constexpr bool NamesAPiece(int pieceID) {
    return pieceID > 0;
}

/// The party box opens or closes.
struct MsgPartyBoxOpen : MessageRow<55, "PartyBoxOpen", Route::HostToClients> {
    bool IsOpen = false;
    bool isExtraBox = false;
    MESSAGE_FIELDS(IsOpen, isExtraBox);
};

/// A pick from the party box; the net id is 0 when the time ran out first.
struct MsgPiecePicked : MessageRow<57, "PiecePicked", Route::Anyone> {
    NetId PickableNetID = 0;
    int PlayerNumber = 0;
    int PieceID = 0;
    MESSAGE_FIELDS(PickableNetID, OwnPlayer(PlayerNumber), PieceID);
};

struct MsgPiecePlaced : MessageRow<58, "PiecePlaced", Route::Anyone> {
    int PlayerNumber = 0;
    Vec3 PiecePosition;
    Vec3 PieceScale;
    Quat PieceRotation = NoRotation;
    int PieceID = 0;
    bool PieceWasMoved = false;
    bool ResetPosition = false;
    // A placement of no piece is a skip, whose pose nobody reads.
    MESSAGE_FIELDS(OwnPlayer(PlayerNumber), WithinLevel(PiecePosition, !Skips()), PieceFlip(PieceScale, !Skips()),
                   Rotation(PieceRotation), PieceID, PieceWasMoved, ResetPosition);
    /// Only the piece in the player's hand.
    void CheckClaims(MessageCheck& check) const override;

    /// The player places nothing more this time.
    bool Skips() const { return !NamesAPiece(PieceID); }
};

/// `MachineNetworkNumber` is a player of the sender.
struct MsgPieceDestroyed : MessageRow<59, "PieceDestroyed", Route::Anyone> {
    int BlockID = 0;
    int SceneLoadNumber = 0;
    int MachineNetworkNumber = 0;
    MESSAGE_FIELDS(BlockID, SceneLoadNumber, OwnPlayer(MachineNetworkNumber));
};

struct MsgProjectileHit : MessageRow<61, "ProjectileHit", Route::Anyone> {
    NetId ProjectileID = 0;
    NetId CollidedWith = 0;
    Vec3 HitPosition;
    MESSAGE_FIELDS(ProjectileID, CollidedWith, HitPosition);
};

struct MsgTrapTriggered : MessageRow<62, "TrapTriggered", Route::Anyone> {};

/// Binds a surrogate to its piece.
struct MsgNetworkSurrogateSpawned : MessageRow<66, "NetworkSurrogateSpawned", Route::HostToClients> {
    NetId NetSurrogateID = 0;
    int SpawnedForPieceID = 0;
    MESSAGE_FIELDS(NetSurrogateID, SpawnedForPieceID);
};

/// Asks the authority of a surrogate to change one value.
struct MsgSetNetworkSurrogateVal : MessageRow<67, "SetNetworkSurrogateVal", Route::Anyone> {
    /// The codes of `ValueType`.
    static constexpr int VOID = 0, BOOL = 1, INT = 2, FLOAT = 3, STRING = 4, TRIGGER = 5;

    NetId NetSurrogateID = 0;
    int ValueType = VOID;
    bool BoolVal = false;
    int IntVal = 0;
    float FloatVal = 0;
    std::string StringVal;
    MESSAGE_FIELDS(NetSurrogateID, Within(ValueType, VOID, TRIGGER), BoolVal, IntVal, FloatVal, StringVal);
    void CheckClaims(MessageCheck& check) const override;
};

/// A cursor takes a new piece in hand.
struct MsgBookPiecePicked : MessageRow<69, "BookPiecePicked", Route::Anyone> {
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
    MESSAGE_FIELDS(pieceNumber, OwnPlayer(NetworkPlayerNumber), SetTransform, WithinLevel(PiecePosition, SetTransform),
                   PieceFlip(PieceScale, SetTransform), Rotation(PieceRotation), PieceID, PieceRotationDirection,
                   canSetCustomColor, customColor, damageLevel);
    /// The id is no other piece's.
    void CheckClaims(MessageCheck& check) const override;
};

/// Makes every peer's copy of a held piece share one id.
struct MsgSetPartyPieceID : MessageRow<70, "SetPartyPieceID", Route::Anyone> {
    int NetworkPlayerNumber = 0;
    int PieceID = 0;
    MESSAGE_FIELDS(OwnPlayer(NetworkPlayerNumber), PieceID);
    /// The id is no other piece's.
    void CheckClaims(MessageCheck& check) const override;
};

/// A placed piece is lifted again.
struct MsgPiecePickedUp : MessageRow<83, "PiecePickedUp", Route::Anyone> {
    int PlayerNumber = 0;
    int PieceID = 0;
    MESSAGE_FIELDS(OwnPlayer(PlayerNumber), PieceID);
    /// Refuses only a piece that no cursor may lift in this match: a lift that loses a race is still the answer that
    /// its sender waits for.
    void CheckClaims(MessageCheck& check) const override;
};

struct MsgProjectileDestroyed : MessageRow<96, "ProjectileDestroyed", Route::Anyone> {
    int LauncherID = 0;
    int ProjectileNumber = 0;
    MESSAGE_FIELDS(LauncherID, ProjectileNumber);
};

struct MsgPunchingBlockTriggered : MessageRow<99, "PunchingBlockTriggered", Route::Anyone> {
    int blockID = 0;
    int playerNumber = 0;
    int hitTriggerMask = 0;
    MESSAGE_FIELDS(blockID, OwnPlayer(playerNumber), hitTriggerMask);
};

struct MsgForcedPieceSpawned : MessageRow<102, "ForcedPieceSpawned", Route::Anyone> {
    int playerNumber = 0;
    MESSAGE_FIELDS(OwnPlayer(playerNumber));
};

struct MsgPlatformDancing : MessageRow<103, "PlatformDancing", Route::Anyone> {
    int PlatformID = 0;
    int PlayerNumber = 0;
    bool IsDancing = false;
    bool CharacterOnPlatform = false;
    Vec3 PlatformPosition;
    MESSAGE_FIELDS(PlatformID, OwnPlayer(PlayerNumber), IsDancing, CharacterOnPlatform, PlatformPosition);
};

struct MsgThwompTriggered : MessageRow<104, "ThwompTriggered", Route::Anyone> {
    int ThwompID = 0;
    MESSAGE_FIELDS(ThwompID);
};

}  // namespace brambleton
