#pragma once

#include <vector>

#include "engine/render/images/image.h"
#include "engine/scene/objects/component.h"

namespace brambleton {

class MultipiecePart;
class Sprite;

/// The sign on a carried strip that it needs something to stick to. It shows for as long as no part fits.
class AttachmentIndicator : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    std::vector<Ref<MultipiecePart>> attachementParts;
    Ref<Sprite> sprite;
    Image initialImage;
    bool isOn = true;
};

}  // namespace brambleton
