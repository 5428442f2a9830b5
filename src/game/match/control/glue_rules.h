#pragma once

namespace brambleton {

class Placeable;

/// Whether glue that lies on `parent` may join `touched` to it. A contraption has at most one piece that moves it, and
/// a player's glue cannot carry off parts of the level's own construction.
bool MayGlue(Placeable& touched, Placeable& parent, const Placeable& glue);

}  // namespace brambleton
