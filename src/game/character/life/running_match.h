#pragma once

#include "engine/scene/objects/ref.h"

namespace brambleton {

class Level;
class ILivesDisplay;
class ZoomCamera;

/// What a character's life needs of the match around it. Each is empty in the treehouse.
namespace RunningMatch {

Ref<Level> Layout();
Ref<ZoomCamera> GameCamera();

/// Also empty in a match without respawns.
Ref<ILivesDisplay> LivesDisplay();

/// Whether the mode is one that is played in rounds, for points: party or creative.
bool IsVersus();

}  // namespace RunningMatch

}  // namespace brambleton
