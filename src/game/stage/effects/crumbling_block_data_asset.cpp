/*
 * Maps one look's name and images to its asset fields, all of them optional.
 */
#include "game/stage/effects/crumbling_block_data_asset.h"

#include "engine/assets/fields.h"

namespace brambleton {

void CrumblingBlockDataAsset::Describe(Fields& fields) {
    fields.Optional("rootName", rootName);
    fields.Optional("hold", hold);
    fields.Optional("broken1", broken1);
    fields.Optional("broken2", broken2);
    fields.Optional("Crumbling", Crumbling);
}

}  // namespace brambleton
