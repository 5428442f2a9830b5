#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class Label;
class MultiControllerButton;
class UiImage;

/// The note that asks one player for a controller.
class XboxReconnectPrompt : public Component {
public:
    void Describe(Fields& fields) override;

    void SetShown(bool shown);

private:
    Ref<Label> Message;
    Ref<MultiControllerButton> Button;
    Ref<UiImage> Background;
};

}  // namespace brambleton
