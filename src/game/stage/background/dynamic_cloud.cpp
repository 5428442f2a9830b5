/*
 * Hooks a decorative piece's placement so that the piece then joins the scene's cloud scroller,
 * and leaves it again when destroyed.
 */
#include "game/stage/background/dynamic_cloud.h"

#include "engine/scene/scene.h"
#include "game/pieces/decoration/decorative_item_block.h"
#include "game/stage/background/cloud_scroller.h"

namespace brambleton {

REGISTER_COMPONENT(DynamicCloud);

void DynamicCloud::OnCreate() {
    if (const Ref<DecorativeItemBlock> piece = Find<DecorativeItemBlock>()) {
        piece->OnPlaced.Connect(*this, [this] { AttachToCloudHolder(); });
    }
}

void DynamicCloud::OnDestroy() {
    if (scroller) scroller->UnregisterCloud(&GetObject());
}

void DynamicCloud::AttachToCloudHolder() {
    if (!scroller) scroller = Scene::Find<CloudScroller>();
    if (!scroller || !scroller->cloudHolder) return;
    // The parent is set first because the scroller drops registered clouds that are not children
    // of its holder.
    GetObject().SetParent(scroller->cloudHolder);
    scroller->RegisterCloud(&GetObject());
}

}  // namespace brambleton
