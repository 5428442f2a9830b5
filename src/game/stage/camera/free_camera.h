#pragma once

#include "engine/scene/objects/ref.h"
#include "engine/scene/routines/routine.h"
#include "engine/system/math/math.h"

namespace brambleton {

class Camera;

/// Lets a developer take the game's camera over from the keyboard, for trailers and screenshots.
///
///     \ and /          take over the whole camera, or only the zoom
///     I J K L, U O     move and zoom; [ and ] change the speed
///     F9, F10          store a view, and return to it
///     Insert, Delete   store the two ends of a glide; Home plays it, Page Up and Page Down set its length
///     -                stall the game for a moment
class FreeCamera {
public:
    /// Once a frame.
    void Update(Camera& camera);

    bool OwnsPosition() const { return manualControls; }
    bool OwnsZoom() const { return manualControls || manualZoom; }

private:
    /// A view is a position with the field of view in w.
    static Vec4 ViewOf(const Camera& camera);

    void ReadViewKeys(Camera& camera);
    void ReadMoveKeys(Camera& camera);
    void ReadGlideKeys(Camera& camera);
    Routine ManualCameraMove(Ref<Camera> camera);

    bool manualControls = false;
    bool manualZoom = false;
    float manualControlSpeed = 0.1f;  ///< Units per frame.
    Vec4 storedView;
    Vec4 ManualMoveA;
    Vec4 ManualMoveB;
    float manualMoveTime = 3;
    Routine glide;
};

}  // namespace brambleton
