/*
 * Times the physics engine on one fixture, a grid of 500 blocks in 25 columns and 20 rows. One
 * benchmark steps the grid while its movers sway, one switches the colliders off and on with a
 * step after each switch, and one casts a single short ray. Each benchmark builds its own level,
 * whose destructor shuts the scene down, so no objects pass from one to the next; the report count
 * is static and has to be reset by hand.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace brambleton {
namespace {

class ReportCounter : public Component {
public:
    static inline int64_t count = 0;

private:
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerStay(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override { ++count; }
    void OnCollisionStay(const Collision&) override { ++count; }
};

/// Rows of 500 blocks, each a body with a solid box and two triggers, one of which reaches its neighbour.
class CrowdedLevel {
public:
    CrowdedLevel() {
        for (int i = 0; i < 500; ++i) {
            // The column is a remainder and the row an integer division: block 27 is in column 2
            // of row 1, at (3, 3).
            Ref<Body> body = MakeBlock(Vec2(i % 25 * 1.5f, i / 25 * 3));
            if (i % 5 == 0) movers.push_back(body);
        }
        // Four of the movers are characters, which stand on a block.
        for (int i = 0; i < 4; ++i) {
            movers[i]->SetKind(BodyKind::Dynamic);
            movers[i]->SetLockRotation(true);
            // Mover 0 goes from (0, 0) to (3, 1.1), just above block 2, which is no mover and so
            // stays still.
            movers[i]->SetPosition(movers[i]->Position() + Vec2(3, 1.1f));
        }
    }
    ~CrowdedLevel() { Scene::Shutdown(); }

    void Step() {
        float sway = 3 * std::cos(static_cast<float>(++steps) / 10);
        for (Body* mover : movers) {
            // Characters keep their own vertical speed, so that what gravity and contacts did to
            // it in earlier steps is not wiped out.
            mover->SetVelocity(mover->IsKinematic() ? Vec2(0, sway * 2) : Vec2(sway, mover->Velocity().y));
        }
        Physics::Step();
    }

    std::vector<Ref<Collider>> colliders;

private:
    Ref<Body> MakeBlock(Vec2 position) {
        Ref<Object> block = Object::Create("Block");
        block->SetPosition(position);
        block->Add<ReportCounter>();
        colliders.push_back(block->Add<BoxCollider>());
        for (Vec2 offset : {Vec2(0.7f, 0), Vec2(0, 0.7f)}) {
            Ref<BoxCollider> probe = Object::Create("Probe", block)->Add<BoxCollider>();
            probe->SetTrigger(true);
            probe->SetSize({0.8f, 0.4f});
            probe->SetOffset(offset);
            colliders.push_back(probe);
        }
        Ref<Body> body = block->Add<Body>();
        body->SetKind(BodyKind::Kinematic);
        return body;
    }

    std::vector<Ref<Body>> movers;
    int steps = 0;
};

/// The budget is 0.4 ms.
void StepCrowdedLevel(benchmark::State& state) {
    CrowdedLevel level;
    // Sixty untimed steps let the first contacts settle, and the count is cleared after them so
    // that it covers only the timed steps.
    for (int i = 0; i < 60; ++i) level.Step();
    ReportCounter::count = 0;
    for (auto _ : state) level.Step();
    state.counters["reports"] = {static_cast<double>(ReportCounter::count), benchmark::Counter::kAvgIterations};
}

void SwitchEveryColliderOffAndOn(benchmark::State& state) {
    CrowdedLevel level;
    for (auto _ : state) {
        // An iteration is two steps and 3000 switches: 500 boxes and 1000 probes, each switched
        // twice.
        for (bool on : {false, true}) {
            for (Collider* collider : level.colliders) collider->SetEnabled(on);
            level.Step();
        }
    }
}

void CastShortRay(benchmark::State& state) {
    CrowdedLevel level;
    // The ray starts 0.6 above the centre of block 261 (column 11, row 10, at (16.5, 30)) and ends
    // at height 30.35.
    for (auto _ : state) benchmark::DoNotOptimize(Physics::CastRay({16.5f, 30.6f}, {0, -1}, 0.25f));
}

BENCHMARK(StepCrowdedLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchEveryColliderOffAndOn)->Unit(benchmark::kMillisecond);
BENCHMARK(CastShortRay);

}  // namespace
}  // namespace brambleton
