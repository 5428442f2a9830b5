#pragma once

#include <functional>
#include <string>

#include "game/core/xml/xml_attributes.h"
#include "game/saves/snapshots/saveable_piece.h"

/// The elements of a snapshot that stand for pieces.
namespace brambleton::SnapshotFormat {

/// The one level whose background, music and ambience are saved.
inline constexpr std::string_view BlankLevel = "BlankLevel";

/// Of each kind. Several times what a full level has, and few enough that a forged one cannot hang the game.
inline constexpr int MaxElements = 4000;

/// Euler degrees, in which what falls just short of a full turn is slightly negative.
Vec3 StoredAngles(Quat rotation);

/// These append an element. A block's piece must be alive.
void WriteBlock(pugi::xml_node root, const SaveablePiece& record);
void WriteMoved(pugi::xml_node root, const SaveablePiece& record, const std::string& path);
void WriteDestroyed(pugi::xml_node root, const std::string& path);

/// Hears, in the document's order, what became of the level's own pieces.
struct LevelChanges {
    std::function<void(const std::string& path, const SaveablePiece& state)> moved = [](auto&, auto&) {};
    std::function<void(const std::string& path)> destroyed = [](auto&) {};
};

/// The blocks, linked to their parents and main pieces. An element with numbers that no level can hold is logged and
/// left out. Throws for a malformed value or a repeated `sceneID`.
SaveablePieces Read(pugi::xml_node root, const LevelChanges& changes = {});

}  // namespace brambleton::SnapshotFormat
