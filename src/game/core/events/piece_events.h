#pragma once

#include "game/core/events/game_event_manager.h"

/// Pieces, cursors and the party box. Player numbers are network numbers.
namespace brambleton {

class Cursor;
class PartyPickCursor;
class PickableBlock;
class Placeable;

struct PartyBoxEvent {
    bool Opened = false;
};

struct PartyCursorSpawnedEvent {
    PartyPickCursor* SpawnedCursor = nullptr;
};

/// A player gets a piece: from the box, from the book, out of the level, or forced by the host.
struct PickBlockEvent {
    int PlayerNumber = 0;
    PickableBlock* PickablePiece = nullptr;
    Placeable* ReuseTransformPlaceable = nullptr;  ///< A piece in the level whose position the new one takes, if any.
};

/// For a bomb, this comes when its explosion is over.
struct PiecePlacedEvent {
    int PlayerNumber = 0;
    Placeable* PlacedBlock = nullptr;
};

/// A player's placement ends without a piece.
struct PlacementSkippedEvent {
    int PlayerNumber = 0;
};

/// Time is up, and the pieces not yet placed are being removed.
struct PlacementTimerDoneEvent {};

/// A placed piece is cleared by a cursor or blown up.
struct DestroyPieceEvent {
    Placeable* Piece = nullptr;
    int PlayerNetworkNumber = 0;  ///< Who did it.
};

/// A player opens or leaves the book of pieces.
struct PlayerInventoryEvent {
    bool Entered = false;
    int PlayerNumber = 0;
    bool LeavingPauseMenu = false;
};

struct NetworkCursorSpawnedEvent {
    Cursor* SpawnedCursor = nullptr;
};

/// The audience has voted a piece into the party box.
struct TwitchItemVoteEvent {
    int pickableID = 0;  ///< Catalogue index.
};

}  // namespace brambleton
