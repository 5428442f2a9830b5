#pragma once

#include <optional>
#include <string>

#include "engine/scene/objects/component.h"

namespace brambleton {

class CanvasGroup;
class Label;

/// A slot for one user message at a time. It fades its object's canvas group on unscaled time.
class MessageComponent : public Component {
public:
    void Describe(Fields& fields) override;

    /// Replaces the text at once. The time left may grow, but never shrinks.
    void DisplayMessage(const std::string& textToDisplay, float duration, bool tieToCurrentScene);

private:
    void OnCreate() override;
    void OnUpdate() override;

    Ref<Label> mainText;

    Ref<CanvasGroup> canvasGroup;
    float displayMessageTimer = 0;  ///< Seconds until it fades out.
    std::optional<std::string> associatedScene;
};

}  // namespace brambleton
