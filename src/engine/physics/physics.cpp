/*
 * Loads the physics settings once, on first use, and answers gravity and layer queries from them,
 * while steps and ignored pairs go to the one PhysicsWorld. The solver reads gravity back from
 * here at each solve that has bodies.
 */
#include "engine/physics/physics.h"

#include "engine/assets/data_asset.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/scene/frame/frame.h"

namespace brambleton {
namespace {

struct MatrixRow {
    LayerMask layers;
    LayerMask meet;

    void Describe(Fields& fields) {
        fields.Required("layers", layers);
        fields.Required("meet", meet);
    }
};

struct PhysicsSettings {
    Vec2 gravity;
    std::vector<MatrixRow> rows;
    std::array<LayerMask, Layers::Total> matrix;

    void Describe(Fields& fields) {
        fields.Required("gravity", gravity);
        fields.Repeated("contacts", rows);
    }
};

PhysicsSettings LoadSettings() {
    auto settings = LoadData<PhysicsSettings>("Physics");
    for (int layer = 0; layer < Layers::Total; ++layer) {
        LayerMask& met = settings.matrix[layer];
        // Each row is applied both ways, so the matrix stays symmetric: layers {1} meeting {2, 3}
        // gives 1 both of them, and gives 2 and 3 layer 1.
        for (const MatrixRow& row : settings.rows) {
            if (row.layers.Has(layer)) met = met | row.meet;
            if (row.meet.Has(layer)) met = met | row.layers;
        }
    }
    return settings;
}

const PhysicsSettings& Settings() {
    static const PhysicsSettings settings = LoadSettings();
    return settings;
}

void SetIgnored(ColliderState& state, Collider& other, bool ignore) {
    // Clearing the old entry first prevents duplicates, and entries that have become null go with
    // it.
    std::erase_if(state.ignored, [&](Collider* entry) { return !entry || entry == &other; });
    if (ignore) state.ignored.emplace_back(&other);
}

}  // namespace

FRAME_TASK(Solve, Physics::Step);

void Physics::Step() {
    PhysicsWorld::Get().Step();
}

Vec2 Physics::Gravity() {
    return Settings().gravity;
}

LayerMask Physics::LayersMeeting(int layer) {
    // A layer outside the matrix throws here.
    return Settings().matrix.at(layer);
}

bool Physics::LayersMeet(int first, int second) {
    return LayersMeeting(first).Has(second);
}

void Physics::IgnorePair(Collider& first, Collider& second, bool ignore) {
    ColliderState& state = ColliderState::Of(first);
    if (state.Ignores(ColliderState::Of(second)) == ignore) return;
    SetIgnored(state, second, ignore);
    SetIgnored(ColliderState::Of(second), first, ignore);
    // One side is enough: remaking the first collider's fixtures drops its contacts, and Box2D
    // filters the pair afresh.
    PhysicsWorld::Get().InvalidateContacts(state);
}

}  // namespace brambleton
