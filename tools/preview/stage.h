#pragma once

#include <string>

#include "engine/render/images/picture.h"
#include "engine/scene/objects/object.h"
#include "options.h"

namespace brambleton::preview {

/// Holds one subject in the scene while it is photographed, and empties the scene afterwards.
class Stage {
public:
    explicit Stage(const Options& options) : options(options) {}
    ~Stage();

    /// These throw if the content is bad.
    void ShowScene(const std::string& name);
    void ShowTemplate(const std::string& name);
    void ShowImage(const std::string& name);

    void Run(float seconds);

    /// The states of all animators, and the seconds that the longest of that name takes.
    std::vector<std::string> ClipNames() const;
    float ClipLength(const std::string& clip) const;

    /// Holds every animator that has the state at one moment of it.
    void Pose(const std::string& clip, float seconds);

    /// What all that is drawn covers, with a margin.
    Rect Extent() const;

    bool UsesOwnCameras() const;

    /// Through the subject's own cameras if it has any and no other view was asked for, else framed to fit `maxSize`.
    Picture Photograph(IVec2 maxSize, float usualScale);
    Picture PhotographScreen();
    Picture Photograph(const Rect& view, IVec2 maxSize, float usualScale);

private:
    void Prepare(Object& top) const;
    void OutlineColliders() const;

    const Options& options;
    bool isScene = false;
};

}  // namespace brambleton::preview
