/*
 * Checks a set of parts each frame and swaps the sprite's picture: an empty image while one of
 * them fits, the picture from the start otherwise. Once a part is found placed, `isOn` goes false
 * for good and the checks end.
 */
#include "game/pieces/attachment/attachment_indicator.h"

#include "engine/render/sprite.h"
#include "game/pieces/multipiece_part.h"

namespace brambleton {

REGISTER_COMPONENT(AttachmentIndicator);

void AttachmentIndicator::Describe(Fields& fields) {
    fields.Required("attachementParts", attachementParts);
}

void AttachmentIndicator::OnStart() {
    sprite = Find<Sprite>();
    initialImage = sprite->image;
}

void AttachmentIndicator::OnUpdate() {
    if (!isOn) return;
    bool anyFits = false;
    for (const Ref<MultipiecePart>& part : attachementParts) {
        if (!part) continue;
        if (part->Placed()) {
            isOn = false;
            break;
        }
        anyFits |= part->CanPlace();
    }
    sprite->image = anyFits ? Image() : initialImage;
}

}  // namespace brambleton
