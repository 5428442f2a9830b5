// What a piece's placement probe can touch in a built-in level says what it is.

#include "engine/assets/content_node.h"
#include "engine/assets/object_loader.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/objects/layers.h"
#include "engine/scene/objects/object.h"
#include "game/core/levels/level_table.h"
#include "game/pieces/collision/collision_tag.h"
#include "support/playtest.h"

namespace brambleton {
namespace {

using LevelTags = Playtest;

/// A probe that touches a collider without one is judged as though it touched nothing that may be built on, and logs
/// an error: a floor button under a piece in the ballroom did.
TEST_F(LevelTags, EveryColliderThatAPlacementProbeMeetsHasACollisionTag) {
    const int placement = Layers::Index("Placement");
    for (const LevelEntry& level : BuiltInLevels()) {
        Object& scene = ObjectLoader::LoadScene(ContentNode::Load("scenes/" + level.scene + ".xml"));
        for (const Ref<Collider>& collider : scene.FindAllInChildren<Collider>(Inactive::Include)) {
            const Object& object = collider->GetObject();
            if (!Physics::LayersMeet(object.Layer(), placement)) continue;
            EXPECT_TRUE(object.Find<CollisionTag>()) << object.Path() << " on " << Layers::Name(object.Layer());
        }
        scene.DestroyNow();
    }
}

}  // namespace
}  // namespace brambleton
