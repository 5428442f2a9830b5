/*
 * Fills described fields from a data asset, then checks the required ones, blaming the root
 * element.
 */
#include "engine/assets/data_asset.h"

#include "engine/assets/content_node.h"

namespace brambleton {

void LoadData(std::string_view name, const Fields& fields) {
    ContentNode root = ContentNode::Load("data/" + std::string(name) + ".xml");
    fields.Load(root);
    root.Blame(root.name, [&] { fields.CheckRequired(); });
}

}  // namespace brambleton
