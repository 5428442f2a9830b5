#pragma once

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/system/pending.h"

namespace brambleton {

class Placeable;

/// The item that stands for a piece in the party box and the book.
class PickableBlock : public Component {
public:
    /// The template of the item for this kind of piece, made from the piece's art.
    static Ref<PickableBlock> TemplateFor(const Placeable&) {
        Pending();
        return nullptr;
    }

    Template<Placeable> placeableTemplate;
};

}  // namespace brambleton
