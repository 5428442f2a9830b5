#include "game/pieces/placeable.h"

namespace brambleton {

REGISTER_COMPONENT(Placeable);

void Placeable::Describe(Fields& fields) {
    Pending();
    fields.Optional("Name", Name);
    fields.Optional("Category", Category);
    fields.Optional("BaseRarity", BaseRarity);
    fields.Optional("FilterOverride", FilterOverride);
}

}  // namespace brambleton
