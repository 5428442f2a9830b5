/*
 * Runs small scenes through the physics steps and checks how bodies move, rest, carry and collide.
 * A test builds its objects, changes them between frames and compares positions and velocities
 * with what the numbers predict at 60 steps a second. Boxes are one unit wide unless sized, so two
 * resting boxes have their centres one unit apart, plus a small gap that the 0.015 in many heights
 * allows for. Several tests run their cases side by side in one scene, set far enough apart not to
 * touch.
 */
#include "engine/physics/physics_test.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, RunnerNeitherSnagsNorHopsOnSeams) {
    for (const char* shape : {R"(BoxCollider size="0.8 1")", R"(CapsuleCollider size="0.8 1")"}) {
        for (float tilt : {0.0f, 90.0f, 180.0f}) {
            for (float speed : {0.9f, 7.3f, -13.7f, 31.0f}) {
                SCOPED_TRACE(fmt::format("{} at {} on a surface turned by {}", shape, speed, tilt));
                Vec2 ahead = Rotated({1, 0}, tilt);
                Vec2 up = Rotated({0, 1}, tilt);
                // Blocks one unit wide in a row, every third one a kinematic body, so the runner
                // crosses seams between both kinds. At speed 31 two seconds cover 62 of the 70
                // units.
                for (int i = 0; i < 70; ++i) {
                    Make("Block", ahead * (Sign(speed) * i),
                         i % 3 ? "<BoxCollider/>" : R"(<Body kind="Kinematic"/><BoxCollider/>)");
                }
                auto parts = fmt::format(R"(<Body gravityScale="0" lockRotation="true"/><{} friction="0"/>)", shape);
                Ref<Body> runner = Make("Runner", up * 1.3f, parts)->Find<Body>();
                for (int step = 0; step < 120; ++step) {
                    // The first five steps press it down hard, 20 / 60 or a third of a unit each,
                    // to close the gap of 0.3 to the ground; then a light push keeps it there. The
                    // velocity is set anew each step, so a snag shows in the value read after the
                    // frame.
                    runner->SetVelocity(ahead * speed - up * (step < 5 ? 20.0f : 1.0f));
                    RunFrames();
                    ASSERT_NEAR(glm::dot(runner->Velocity(), ahead), speed, 0.01f) << step;
                    ASSERT_LT(glm::dot(runner->Velocity(), up), 0.05f) << step;
                }
                EXPECT_NEAR(glm::dot(runner->Position(), ahead), speed * 2, 0.05f);
                // Standing gives about 1, half a block plus half a runner; less than 0.88 would
                // mean it sank in.
                EXPECT_GT(glm::dot(runner->Position(), up), 0.88f);
                Scene::Unload();
            }
        }
    }
}

TEST_F(BodyTest, BodiesLieStillInAShallowDip) {
    // Each block is tipped a degree towards the other, so the ground is lowest where they meet.
    Make("Left", {-0.5f, -0.5f}, "<BoxCollider/>")->SetAngle(-1);
    Make("Right", {0.5f, -0.5f}, "<BoxCollider/>")->SetAngle(1);
    for (const char* shape : {"<BoxCollider/>", "<CircleCollider/>"}) {
        Ref<Object> object = Make("Sleeper", {0, 0.6f}, std::string("<Body/>") + shape);
        RunSeconds(2);
        for (int step = 0; step < 30; ++step) {
            RunFrames();
            ASSERT_THAT(object->Find<Body>()->Velocity(), IsNear(0, 0, 0.02f)) << shape;
        }
        object->Destroy();
    }
}

TEST_F(BodyTest, LowKerbStillStopsABox) {
    MakeFloor();
    // Its top is 0.1 above the floor and its near side at x 2.5, so the crate, half a unit wide to
    // each side, must stop at 2.
    Make("Kerb", {3, -0.4f}, "<BoxCollider/>");
    Ref<Body> crate = MakeCrate({0, 0.52f}, R"(lockRotation="true")");
    for (int step = 0; step < 60; ++step) {
        crate->SetVelocity({10, -1});
        RunFrames();
    }
    EXPECT_THAT(crate->Position(), IsNear(2, 0.5f, 0.03f));
}

TEST_F(BodyTest, ImpulseShowsAtOnceAndKindAndGravityChangeAtRunTime) {
    Ref<Body> crate = MakeCrate({}, R"(mass="2" gravityScale="0")");
    crate->AddImpulse({6, 0});
    // 6 / 2 gives 3, before a frame has run.
    EXPECT_THAT(crate->Velocity(), IsAt(3, 0));
    RunFrames(60);
    EXPECT_THAT(crate->Position(), IsAt(3, 0));

    crate->SetGravityScale(2);
    crate->SetKinematic(true);
    RunFrames(60);
    // As a kinematic body it keeps its speed and gravity does not pull at it.
    EXPECT_THAT(crate->Position(), IsAt(6, 0));

    crate->SetKinematic(false);
    RunFrames(30);
    // Twice the gravity for half a second adds the same speed as once for a whole one.
    EXPECT_THAT(crate->Velocity(), IsAt(3, Physics::Gravity().y));
}

TEST_F(BodyTest, KinematicMoveWaitsForTheSolveAndPushes) {
    Ref<Body> ram = MakeCrate({}, R"(kind="Kinematic")");
    Ref<Body> crate = MakeCrate({1.5f, 0}, R"(gravityScale="0" lockRotation="true")");
    for (int step = 1; step <= 20; ++step) {
        ram->MoveTo({step * 0.25f, 0});
        // The target is not taken over until the frame runs.
        EXPECT_EQ(ram->Position().x, (step - 1) * 0.25f);
        RunFrames();
    }
    EXPECT_GT(crate->Position().x, 5.98f);
    RunFrames(5);
    // Five frames without a new target: the ram stands where it was sent and does not coast on.
    EXPECT_EQ(ram->Position().x, 5);
}

TEST_F(BodyTest, NestedBodyAddsItsMoveToItsParentsAndLiftsARider) {
    Ref<Body> lift = Make("Lift", {}, R"(<Body kind="Kinematic"/>)")->Find<Body>();
    Ref<Body> shelf = MakeCrate({3, 0}, R"(kind="Kinematic")");
    Ref<Body> rider = MakeCrate({3, 1.015f});
    shelf->GetObject().SetParent(&lift->GetObject());
    for (int step = 0; step < 30; ++step) {
        lift->MoveTo(lift->Position() + Vec2(0, 0.1f));
        shelf->MoveTo(shelf->Position() + Vec2(0, 0.05f));
        RunFrames();
    }
    // 30 steps of 0.1 + 0.05 give 4.5, and 0.15 at 60 steps a second is the rider's 9.
    EXPECT_THAT(shelf->Position(), IsAt(3, 4.5f));
    EXPECT_THAT(rider->Velocity(), IsNear(0, 9, 0.05f));

    lift->TurnTo(90);
    shelf->TurnTo(-30);
    RunFrames();
    // The shelf lay at (3, 1.5) from the lift at (0, 3). A quarter turn makes that (-1.5, 3), so
    // it ends at (-1.5, 6), and its own -30 is added to the lift's 90.
    EXPECT_THAT(shelf->Position(), IsAt(-1.5f, 6));
    EXPECT_NEAR(shelf->Angle(), 60, 0.01f);
}

TEST_F(BodyTest, ABodyLeftAtRestStillHearsEveryChangeThatMovesIt) {
    // Each shelf stands still long enough for the solves to pass it by, with a crate on it; then one thing changes.
    using Check = std::function<void(const Body& shelf, const Body& rider)>;
    // Speed 1 for 30 frames raises the shelf by 0.5, and the rider one unit above it must go
    // along.
    const Check carried = [](const Body& shelf, const Body& rider) {
        EXPECT_NEAR(shelf.Position().y, 0.5f, 0.001f);
        EXPECT_NEAR(rider.Position().y, 1.5f, 0.03f);
        EXPECT_THAT(rider.Velocity(), IsNear(0, 1, 0.05f));
    };
    // From the first step on, not a step late: the rider would stand still for it.
    const Check pushed = [](const Body&, const Body& rider) { EXPECT_NEAR(rider.Velocity().y, 1, 0.05f); };
    // For a shelf moved 3 units aside, so that nothing is left under the crate.
    const Check dropped = [](const Body&, const Body& rider) { EXPECT_LT(rider.Position().y, 0); };
    struct Case {
        const char* change;
        std::function<void(Body& shelf, Body& lift)> apply;
        Check check;
        // Run after the first frame; `check` runs after 30.
        Check atOnce = [](const Body&, const Body&) {};
    };
    const Case cases[] = {
        {"velocity",
         [](Body& shelf, Body&) {
             shelf.SetVelocity({0, 1});
         },
         carried, pushed},
        {"target", [](Body& shelf, Body&) { shelf.MoveTo(shelf.Position() + Vec2(0, 0.5f)); },
         [](const Body& shelf, const Body& rider) {
             EXPECT_EQ(shelf.Position().y, 0.5f);
             // The shelf jumps half a unit in one step, 30 units a second, which throws the crate
             // up.
             EXPECT_GT(rider.Position().y, 2);
         }},
        {"carrier",
         [](Body&, Body& lift) {
             lift.SetVelocity({0, 1});
         },
         carried, pushed},
        {"spin", [](Body& shelf, Body&) { shelf.SetAngularVelocity(-180); },
         [](const Body& shelf, const Body&) { EXPECT_NEAR(std::remainder(shelf.Angle(), 360.f), -90, 0.01f); }},
        {"kind", [](Body& shelf, Body&) { shelf.SetKind(BodyKind::Dynamic); },
         [](const Body& shelf, const Body&) { EXPECT_LT(shelf.Position().y, -0.5f); }},
        {"pose", [](Body& shelf, Body&) { shelf.SetPosition(shelf.Position() + Vec2(3, 0)); }, dropped},
    };
    std::vector<std::pair<Ref<Body>, Ref<Body>>> shelves;
    std::vector<Ref<Body>> lifts;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float x = 10.f * static_cast<float>(i);
        Ref<Object> lift = Make("Lift", {x, 0}, R"(<Body kind="Kinematic"/><object name="Shelf">
            <Body kind="Kinematic"/><BoxCollider size="2 1"/></object>)");
        lifts.push_back(lift->Find<Body>());
        shelves.emplace_back(lift->FindChild("Shelf")->Find<Body>(), MakeCrate({x, 1.015f}, R"(lockRotation="true")"));
    }
    RunSeconds(1);
    for (size_t i = 0; i < std::size(cases); ++i) cases[i].apply(*shelves[i].first, *lifts[i]);
    RunFrames();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].change);
        cases[i].atOnce(*shelves[i].first, *shelves[i].second);
    }
    RunFrames(29);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].change);
        cases[i].check(*shelves[i].first, *shelves[i].second);
    }
}

/// A change, after the first steps, to which body a shelf's is nested in.
struct NestingChange {
    const char* name;
    const char* inside;  ///< The lift's.
    std::function<void(Object& lift, Object& dock)> apply;
    const char* joining = nullptr;  ///< Spawned under the lift after `apply`.
    const char* docked = "";        ///< In a still body beside the lift.
};

// googletest calls this to print a parameter; without it the struct would appear as raw bytes.
void PrintTo(const NestingChange& change, std::ostream* out) {
    *out << change.name;
}

class NestingTest : public PhysicsTest, public testing::WithParamInterface<NestingChange> {};

// The names become test names, so each must be unique and free of spaces. The test body compares
// one of them by its text, so change it in both places.
const NestingChange NestingChanges[] = {
    {"AShelfJoinsUnderTheRisingLift", R"(<object name="Stand"><BoxCollider size="2 1"/></object>)",
     [](Object& lift, Object&) { lift.FindChild("Stand")->DestroyNow(); },
     R"(<object name="Shelf"><Body kind="Kinematic"/><BoxCollider size="2 1"/></object>)"},
    {"TheLiftsBodyIsSwitchedOnAboveTheShelf",
     R"(<object name="Shelf"><Body kind="Kinematic"/><BoxCollider size="2 1"/></object>)",
     [](Object& lift, Object&) { lift.Find<Body>()->SetEnabled(true); }},
    {"TheFrameBetweenThemGoes",
     R"(<object name="Frame"><Body kind="Kinematic"/><object name="Shelf"><Body kind="Kinematic"/>
        <BoxCollider size="2 1"/></object></object>)",
     [](Object& lift, Object&) { lift.FindChild("Frame")->Find<Body>()->SetEnabled(false); }},
    {"ACrateBesideItGoes", R"(<object name="Shelf"><Body kind="Kinematic"/><BoxCollider size="2 1"/></object>
        <object name="Spare" position="5 0"><Body kind="Kinematic"/><BoxCollider/></object>)",
     [](Object& lift, Object&) { lift.FindChild("Spare")->DestroyNow(); }},
    {"AShelfMovesOverFromAnotherBody", R"(<object name="Stand"><BoxCollider size="2 1"/></object>)",
     [](Object& lift, Object& dock) {
         lift.FindChild("Stand")->DestroyNow();
         Ref<Object> shelf = dock.FindChild("Shelf");
         shelf->SetParent(&lift);
         // The dock is at x 10, so the shelf has to be brought under the crate once it is the
         // lift's.
         shelf->SetPosition(lift.Position());
     },
     nullptr, R"(<object name="Shelf"><Body kind="Kinematic"/><BoxCollider size="2 1"/></object>)"},
};

INSTANTIATE_TEST_SUITE_P(Changes, NestingTest, testing::ValuesIn(NestingChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(NestingTest, TheShelfIsCarriedByTheNearestBodyAboveItFromTheStepAfter) {
    // The lift rises, the shelf rises on it, and a crate rides the shelf. A shelf that missed its carrier would give
    // the crate its own speed alone.
    Ref<Object> lift = Make("Lift", {}, fmt::format(R"(<Body kind="Kinematic"/>{})", GetParam().inside));
    // Off before the first step, so the shelf starts out with no body above it.
    if (std::string_view(GetParam().name) == "TheLiftsBodyIsSwitchedOnAboveTheShelf") {
        lift->Find<Body>()->SetEnabled(false);
    }
    Ref<Body> crate = MakeCrate({0, 1.015f}, R"(lockRotation="true")");
    Ref<Object> dock = Make("Dock", {10, 0}, fmt::format(R"(<Body kind="Kinematic"/>{})", GetParam().docked));
    RunSeconds(0.5);
    GetParam().apply(*lift, *dock);
    // Comes after `apply`, which has cleared the stand from the same spot.
    if (GetParam().joining) Spawn(GetParam().joining, {.parent = lift.Get(), .position = lift->Position()});
    lift->Find<Body>()->SetVelocity({0, 1});
    for (Body* body : lift->FindAllInChildren<Body>()) {
        // The shelf's own 2 plus the lift's 1 make the 3 expected of the crate, which in one
        // second climbs from 1.015 to 4.015.
        if (body->GetObject().Name() == "Shelf") body->SetVelocity({0, 2});
    }
    RunFrames();
    EXPECT_THAT(crate->Velocity(), IsNear(0, 3, 0.05f));
    RunFrames(59);
    EXPECT_NEAR(lift->Position2D().y, 1, 0.001f);
    EXPECT_THAT(crate->Velocity(), IsNear(0, 3, 0.05f));
    EXPECT_NEAR(crate->Position().y, 4.015f, 0.02f);
}

TEST_F(BodyTest, APlankThatChangesOnARisingLiftCatchesWhatFallsOnItsNewPart) {
    // The plank rides its lift at every step; a change that leaves it where it was on the lift, while its shape or
    // its fixtures change, must still reach the solve. A crate falls beside the plank, over where it comes to reach.
    struct Case {
        const char* change;
        std::function<void(Object& lift, BoxCollider& plank)> apply;
        const char* size = "2 1";  ///< The plank's at first.
    };
    // The crate spans 1.7 to 2.7 from the lift's centre, out of reach of a plank that ends at 1.
    // The first three changes bring that end to 3, by a width of 6, a scale of 3 or a shift of 2;
    // the last plank is that wide from the start.
    const Case cases[] = {
        {"resized",
         [](Object&, BoxCollider& plank) {
             plank.SetSize({6, 1});
         }},
        {"widened with its lift",
         [](Object& lift, BoxCollider&) {
             lift.SetLocalScale({3, 1, 1});
         }},
        {"moved along its lift", [](Object&, BoxCollider& plank) { plank.GetObject().SetLocalPosition(Vec2(2, 0)); }},
        {"switched off and on again, as wide as it was",
         [](Object&, BoxCollider& plank) {
             plank.SetEnabled(false);
             plank.SetEnabled(true);
         },
         "6 1"},
    };
    std::vector<std::tuple<Ref<Object>, Ref<BoxCollider>, Ref<Body>>> lifts;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float x = 20.f * static_cast<float>(i);
        Ref<Object> lift = Make("Lift", {x, 0},
                                fmt::format(R"(<Body kind="Kinematic"/><object name="Plank">
            <BoxCollider size="{}"/></object>)",
                                            cases[i].size));
        lift->Find<Body>()->SetVelocity({0, 1});
        lifts.emplace_back(lift, lift->FindChild("Plank")->Find<BoxCollider>(),
                           MakeCrate({x + 2.2f, 4}, R"(lockRotation="true")"));
    }
    RunSeconds(0.2f);
    for (size_t i = 0; i < std::size(cases); ++i) cases[i].apply(*std::get<0>(lifts[i]), *std::get<1>(lifts[i]));
    RunSeconds(1.8f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].change);
        const auto& [lift, plank, crate] = lifts[i];
        EXPECT_NEAR(crate->Position().y, lift->Position2D().y + 1, 0.03f);
        EXPECT_THAT(crate->Velocity(), IsNear(0, 1, 0.05f));
    }
}

TEST_F(BodyTest, AxisLockHoldsAgainstAShoveAndFollowsATeleport) {
    MakeFloor();
    Ref<Body> slider = MakeCrate({0, 3}, R"(lockX="true" lockRotation="true")");
    // One frame holds the slider at x 0 first, so the lock must move along with the teleport
    // instead of pulling it back.
    RunFrames();
    slider->GetObject().Teleport({5, 3, 0});
    MakeCrate({3, 3})->SetVelocity({10, 0});
    RunSeconds(2);
    // The lock is on x alone, so the slider still falls to the floor.
    EXPECT_THAT(slider->Position(), IsNear(5, 0.515f, 0.01f));
}

TEST_F(BodyTest, LayersAndIgnoredPairsDecideWhatHoldsABody) {
    Ref<Collider> floor = MakeFloor()->Find<Collider>();
    Ref<Body> ghost = MakeCrate({0, 0.52f});
    Ref<Body> ignoring = MakeCrate({2, 0.52f});
    Ref<Body> reconciled = MakeCrate({4, 0.52f});
    Physics::IgnorePair(*floor, *reconciled->Find<Collider>());
    // After a frame the crates are already part of the solve, so the changes below must reach
    // bodies that are there.
    RunFrames();
    ghost->GetObject().SetLayer(Layers::Index("Intangible"));
    Physics::IgnorePair(*floor, *ignoring->Find<Collider>());
    // Ends the ignoring made before the frame, with the two given the other way round.
    Physics::IgnorePair(*reconciled->Find<Collider>(), *floor, false);
    RunSeconds(1);
    EXPECT_LT(ghost->Position().y, -2);
    EXPECT_LT(ignoring->Position().y, -2);
    EXPECT_GT(reconciled->Position().y, 0.5f);
}

TEST_F(BodyTest, FastBallBouncesOffAThinWall) {
    Make("Wall", {5, 0}, R"(<BoxCollider size="0.05 5"/>)");
    Ref<Body> ball =
        Make("Ball", {}, R"(<Body gravityScale="0"/><CircleCollider radius="0.1" bounciness="0.5"/>)")->Find<Body>();
    // 80 / 60 is 1.3 units a step against a wall 0.05 thick, so checking the end of each step
    // alone would miss it.
    ball->SetVelocity({80, 0});
    RunFrames(10);
    EXPECT_THAT(ball->Velocity(), IsNear(-40, 0, 0.1f));
}

TEST_F(BodyTest, SpinningBodyLandsOnAFace) {
    MakeFloor();
    Ref<Body> crate = MakeCrate({0, 3});
    crate->SetAngularVelocity(90);
    RunFrames(20);
    // Still falling freely: 90 degrees a second for 20 frames.
    EXPECT_NEAR(crate->Angle(), 30, 0.5f);
    RunSeconds(4);
    // A crate balanced on a corner would have its centre near 0.7.
    EXPECT_NEAR(crate->Position().y, 0.515f, 0.01f);
}

TEST_F(BodyTest, CollidersOfADestroyedBodyBecomeStatic) {
    Ref<Body> lower = MakeCrate({});
    Ref<Body> upper = MakeCrate({0, 1.1f});
    RunFrames();
    // Takes off the body alone; the collider stays and must go on holding the upper crate.
    lower->DestroyComponent();
    RunSeconds(1);
    EXPECT_THAT(upper->Position(), IsNear(0, 1.01f, 0.02f));
}

TEST_F(BodyTest, NumbersOutOfRangeAreReportedAndSurvived) {
    ExpectedLog complaint("finite");
    MakeFloor();
    Ref<Body> crate = MakeCrate({0, 1});
    crate->SetVelocity({NAN, 0});
    RunFrames();
    crate->SetPosition({NAN, 0});
    RunFrames();
    // Back at a finite place, the crate must fall and rest like any other.
    crate->GetObject().SetLocalPosition(Vec3(0, 1, 0));
    RunSeconds(1);
    EXPECT_THAT(crate->Position(), IsNear(0, 0.515f, 0.01f));
}

}  // namespace
}  // namespace brambleton
