/*
 * Checks ray and shape casts, overlaps, separations and containment in small scenes whose answers
 * can be worked out by hand. Tests spawn objects from markup, query them through Physics or the
 * collider itself, and compare the answers with geometry written into the test. The two tables
 * that spawn a target for each case unload the scene after it, so that an earlier target cannot
 * answer for a later one. The last three tests move kinematic bodies one step at a time and probe
 * just inside and just outside the shape after each, which shows a collider that the index lost or
 * still holds at an old place.
 */
#include "engine/assets/content_node.h"
#include "engine/physics/physics_test.h"
#include "engine/physics/polygon_collider.h"

namespace brambleton {
namespace {

constexpr float Endless = std::numeric_limits<float>::infinity();

class QueryTest : public PhysicsTest {
protected:
    // Queries that can find several things write them here. The expectations hold only if a call
    // replaces what the call before it left.
    std::vector<CastHit> hits;
    std::vector<Ref<Collider>> found;
};

TEST_F(QueryTest, CastsMeetEachShapeAtItsSurface) {
    struct Case {
        const char* collider;
        Vec2 castSize;
        float height, distance;
        Vec2 point, normal;
    };
    // Casts start at x = -5 and go right. A ray at height 0.6 meets the unit circle at x = -0.8,
    // after 4.2. A unit box at height 1.1 has its lower edge at 0.6, so its corner meets that same
    // point with its centre at -1.3, after 3.7. In the last case the ray enters the mouth of a C
    // and meets the inner wall at x = 1, after 6.
    const Case cases[] = {
        {"<BoxCollider/>", {0, 0}, 0.2f, 4.5f, {-0.5f, 0.2f}, {-1, 0}},
        {R"(<CircleCollider radius="1"/>)", {0, 0}, 0.6f, 4.2f, {-0.8f, 0.6f}, {-0.8f, 0.6f}},
        {R"(<CircleCollider radius="1"/>)", {1, 1}, 0.2f, 3.5f, {-1, 0}, {-1, 0}},
        {R"(<CircleCollider radius="1"/>)", {1, 1}, 1.1f, 3.7f, {-0.8f, 0.6f}, {-0.8f, 0.6f}},
        {R"(<CapsuleCollider size="2 4"/>)", {0, 0}, 0.7f, 4, {-1, 0.7f}, {-1, 0}},
        {R"(<CapsuleCollider size="4 2"/>)", {0, 0}, 0.6f, 3.2f, {-1.8f, 0.6f}, {-0.8f, 0.6f}},
        {R"(<PolygonCollider points="-1 0, 1 1, 1 -1"/>)", {1, 1}, 0.1f, 3.5f, {-1, 0}, {-1, 0}},
        {R"(<PolygonCollider points="-1 2, 2 2, 2 -2, -1 -2, -1 -1, 1 -1, 1 1, -1 1"/>)",
         {0, 0},
         0,
         6,
         {1, 0},
         {-1, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.collider);
        Make("Target", {}, test.collider);
        // The direction is three units long while the expected distances are in world units, so a
        // cast that scaled its distance by the direction's length would fail. A zero size chooses
        // the ray.
        auto cast = [&](float distance) {
            Vec2 from(-5, test.height);
            return test.castSize == Vec2() ? Physics::CastRay(from, {3, 0}, distance)
                                           : Physics::CastBox({from, test.castSize}, {3, 0}, distance);
        };
        std::optional<CastHit> hit = cast(Endless);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, test.distance, 0.001f);
        EXPECT_THAT(hit->point, IsAt(test.point.x, test.point.y));
        EXPECT_THAT(hit->normal, IsAt(test.normal.x, test.normal.y));
        // The same cast, cut off just short of the surface, must miss.
        EXPECT_FALSE(cast(test.distance - 0.005f));
        Scene::Unload();
    }
}

TEST_F(QueryTest, HitsAreSortedFilteredAndStartInside) {
    Make("Far", {6, 0}, "<BoxCollider/>", R"(layer="Placed")");
    Ref<Object> zone = Make("Zone", {3, 0}, R"(<BoxCollider trigger="true"/>)");
    Make("Around", {}, "<BoxCollider/>");
    Make("Behind", {-3, 0}, "<BoxCollider/>");
    // Writes the hits in the order they were returned, so one string comparison checks order,
    // filter and distance together.
    auto names = [&](Vec2 direction, QueryFilter filter) {
        std::string text;
        Physics::CastRay({}, direction, 10, filter, hits);
        for (const CastHit& hit : hits) text += fmt::format("{} {};", hit.collider->GetObject().Name(), hit.distance);
        return text;
    };
    // The ray starts inside Around, which counts as a hit at distance 0. Far's near face is at 6 -
    // 0.5 = 5.5. Zone is a trigger, which the default filter passes over, and Behind lies the
    // other way.
    EXPECT_EQ(names({1, 0}, {}), "Around 0;Far 5.5;");
    EXPECT_EQ(names({1, 0}, {.triggers = Triggers::Hit}), "Around 0;Zone 2.5;Far 5.5;");
    EXPECT_EQ(names({1, 0}, {LayerMask::Named({"Placed"})}), "Far 5.5;");
    // Without a direction the ray is a point, and finds just what contains its start.
    EXPECT_EQ(names({0, 0}, {}), "Around 0;");

    // Zone turns solid in place, so the default filter must now report it without its being
    // spawned again.
    zone->Find<Collider>()->SetTrigger(false);
    EXPECT_EQ(names({1, 0}, {}), "Around 0;Zone 2.5;Far 5.5;");
}

TEST_F(QueryTest, RaysCastTogetherEachFindWhatTheyFindAlone) {
    Make("Floor", {0, -1}, R"(<BoxCollider size="6 0.5"/>)");
    Make("Step", {1.5f, -0.4f}, R"(<BoxCollider size="1 0.6"/>)", R"(layer="Placed")");
    Make("Ball", {-1.2f, -0.3f}, R"(<CircleCollider radius="0.3"/>)");
    Make("Ramp", {-2.5f, 0}, R"(<PolygonCollider points="-0.5 -0.5, 0.5 -0.5, -0.5 0.5"/>)");
    Make("Zone", {0.3f, -0.4f}, R"(<BoxCollider size="0.6 0.6" trigger="true"/>)");
    Make("Wall", {3.2f, 0.5f}, R"(<BoxCollider size="0.4 3"/>)");

    // More rays than go into one search, and two that are nowhere.
    std::vector<Vec2> origins;
    // Eleven rays stand at y = 0.2 from x = -3 to 3. The first starts on Ramp's left edge and the
    // last on Wall's, so the case without a direction has something to find too.
    for (int ray = 0; ray < 11; ++ray) origins.push_back({-3 + 0.6f * ray, 0.2f});
    origins.push_back({std::numeric_limits<float>::quiet_NaN(), 0});
    origins.push_back({Endless, 0.1f});
    struct Case {
        Vec2 direction;
        float distance;
        QueryFilter filter;
    };
    const Case cases[] = {
        {{0, -1}, 1, {}},
        {{0, -1}, 0.5f, {}},
        {{0, -2}, Endless, {.triggers = Triggers::Hit}},
        {{0, -1}, 2, {LayerMask::Named({"Placed"})}},
        {{1, 0}, 3, {}},
        {{1, -1}, 4, {.triggers = Triggers::Hit}},
        {{0, 0}, 1, {}},
    };
    std::vector<std::optional<CastHit>> together(origins.size());
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("{} {} by {}", test.direction.x, test.direction.y, test.distance));
        Physics::CastRays(origins, test.direction, test.distance, test.filter, together);
        int hit = 0;
        for (size_t ray = 0; ray < origins.size(); ++ray) {
            SCOPED_TRACE(ray);
            const std::optional<CastHit> alone =
                Physics::CastRay(origins[ray], test.direction, test.distance, test.filter);
            // The rays with a NaN or infinite origin are compared as well: casting them together
            // must agree with casting them alone and must not disturb their neighbours.
            ASSERT_EQ(together[ray].has_value(), alone.has_value());
            if (!alone) continue;
            ++hit;
            EXPECT_EQ(together[ray]->collider, alone->collider);
            // These comparisons are exact, without a tolerance: both ways of casting must arrive
            // at the very same floats.
            EXPECT_EQ(together[ray]->distance, alone->distance);
            EXPECT_EQ(together[ray]->point, alone->point);
            EXPECT_EQ(together[ray]->normal, alone->normal);
            EXPECT_EQ(together[ray]->center, alone->center);
        }
        // Two casts that both found nothing would agree as well, so each case has to hit
        // something.
        EXPECT_GT(hit, 0);
    }
    // There are 13 origins but room for 3 results, which must be refused with an exception.
    EXPECT_THROW(Physics::CastRays(origins, {0, -1}, 1, {}, std::span(together).first(3)), std::invalid_argument);
}

TEST_F(QueryTest, AColliderThatChangesLayerIsFoundOnItsNewLayerAlone) {
    Ref<Object> box = Make("Box", {}, "<BoxCollider/>", R"(layer="Placed")");
    const QueryFilter placed{LayerMask::Named({"Placed"})};
    const QueryFilter fixed{LayerMask::Named({"Fixed"})};
    // The point lies inside Box, which reaches from -0.5 to 0.5, and later inside Crate too, which
    // reaches from -0.1 to 0.9.
    auto seen = [&](QueryFilter filter) { return Physics::OverlapPoint({0.2f, 0}, filter, found); };
    EXPECT_EQ(seen(placed), 1);
    EXPECT_EQ(seen(fixed), 0);

    // Box was the one collider on its layer, so this leaves that layer empty, the state that the
    // Crate below then tests.
    box->SetLayer(Layers::Index("Fixed"));
    EXPECT_EQ(seen(placed), 0);
    EXPECT_EQ(seen(fixed), 1);

    Make("Crate", {0.4f, 0}, "<BoxCollider/>", R"(layer="Placed")");
    EXPECT_EQ(seen(placed), 1) << "a layer left empty takes colliders again";
    box->SetLayer(Layers::Index("Placed"));
    EXPECT_EQ(seen(placed), 2);
    EXPECT_EQ(seen({}), 2);
}

TEST_F(QueryTest, RayDownASeamHits) {
    // The blocks share the face at x = 100.6. Floats near 100 are about 0.000008 apart, so
    // rounding can part the two faces slightly, and the ray must not slip between them.
    for (float x : {100.1f, 101.1f}) Make("Block", {x, 0}, "<BoxCollider/>");
    EXPECT_TRUE(Physics::CastRay({100.6f, 1}, {0, -1}, 1));
}

TEST_F(QueryTest, MirroredReparentedColliderIsHitWhereItIsDrawn) {
    Ref<Object> holder = Make("Holder", {10, 0}, R"(<Body kind="Kinematic"/>)");
    Ref<Object> ramp = Make("Ramp", {2, 0}, R"(<PolygonCollider points="0 0, 1 0, 1 1" offset="1 0"/>)");
    RunFrames();
    // The negative x scale mirrors the ramp, which reverses the winding of its corners. Normals
    // taken from the winding alone would then point into the shape.
    holder->SetLocalScale({-2, 2, 1});
    // The ramp keeps (2, 0) as its local position, now measured in the holder's mirrored and
    // doubled space, so it moves in the world.
    ramp->SetParent(holder, Keep::LocalPose);

    Ref<Collider> collider = ramp->Find<Collider>();
    EXPECT_EQ(collider->AttachedBody(), holder->Find<Body>().Get());
    // The third corner is (1, 1), plus the offset (2, 1), plus the local position (4, 1). Scaled
    // by (-2, 2) and moved by 10 it lies at (2, 2). The slope runs from there down to (4, 0), so
    // at x = 3.5 its height is 0.5.
    EXPECT_THAT(collider->Outline()[2], IsAt(2, 2));
    std::optional<CastHit> hit = Physics::CastRay({3.5f, 5}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_THAT(hit->point, IsAt(3.5f, 0.5f));
    EXPECT_THAT(hit->normal, IsAt(0.7071f, 0.7071f));

    // The ball drops onto the slope and must be pushed to the right, which shows that contacts use
    // the mirrored shape as casts do.
    Ref<Body> ball = Make("Ball", {2.5f, 2.5f}, R"(<Body/><CircleCollider radius="0.2"/>)")->Find<Body>();
    RunSeconds(0.6);
    EXPECT_GT(ball->Velocity().x, 1);
}

TEST_F(QueryTest, TinyAndDisabledCollidersCanBeMeasured) {
    Ref<Object> object = Make("Speck", {50, 0}, R"(<Body gravityScale="0"/><BoxCollider size="2 4"/>)");
    // A scale of 0 leaves the box without any area. It must get through that and come back at a
    // thousandth of its size, 0.004 high, so that 0.0015 above the centre is inside and 0.003 is
    // not.
    for (float scale : {0.0f, 0.001f}) {
        object->SetLocalScale(Vec3(scale));
        RunFrames();
    }
    EXPECT_EQ(Physics::OverlapPoint({50, 0.0015f}, {}, found), 1);
    EXPECT_EQ(Physics::OverlapPoint({50, 0.003f}, {}, found), 0);

    // An inactive object is no longer found by queries, yet its bounds still follow its transform:
    // 2 by 4 doubled is 4 by 8, and a quarter turn makes that 8 by 4.
    object->SetActive(false);
    object->SetLocalScale(Vec3(2));
    object->SetAngle(90);
    EXPECT_THAT(object->Find<Collider>()->WorldBounds().size, IsAt(8, 4));
    EXPECT_EQ(Physics::OverlapCircle({50, 0}, 1, {}, found), 0);
}

TEST_F(QueryTest, WithinTheToleranceOfASurfaceCountsAsTouchingNearAndFarFromTheOrigin) {
    constexpr float Tolerance = 1e-4f;
    struct Case {
        float offset;  ///< Where the box stands along x.
        float gap;     ///< In tolerances, beyond its right face.
        float radius;  ///< Of the circle that overlaps; 0 for a point.
        bool touches;
    };
    // The cases far from the origin keep further from the limit, because floats near 100 are
    // nearly a tenth of the tolerance apart.
    const Case cases[] = {
        {0, 0.5f, 0, true},    {0, 0.9f, 0, true},   {0, 1.5f, 0, false},  {0, 30, 0, false},
        {100, 0.5f, 0, true},  {100, 0.8f, 0, true}, {100, 2, 0, false},   {-100, 0.5f, 0, true},
        {0, 0.5f, 0.3f, true}, {0, 2, 0.3f, false},  {100, 0.5f, 2, true}, {100, 3, 2, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("box at {}, {} tolerances beyond, radius {}", test.offset, test.gap, test.radius));
        Make("Box", {test.offset, 0}, "<BoxCollider/>");
        // Starts from the right face, half a unit from the centre, and adds the radius, so that
        // the gap lies between the circle's edge and the box. For {0, 2, 0.3} the centre is at x =
        // 0.8002.
        const Vec2 from(test.offset + 0.5f + test.radius + test.gap * Tolerance, 0.1f);
        if (test.radius == 0) {
            // Cast away from the box, so that only a start inside it can hit.
            const std::optional<CastHit> hit = Physics::CastRay(from, {1, 0}, 5);
            EXPECT_EQ(hit.has_value(), test.touches);
            EXPECT_EQ(hit ? hit->distance : 0, 0);
        }
        // A circle of radius 0 stands in for a point here.
        EXPECT_EQ(Physics::OverlapCircle(from, test.radius, {}, found), test.touches ? 1 : 0);
        Scene::Unload();
    }
}

TEST_F(QueryTest, OverlapsAreExactButASolidFindsWhatItRestsOn) {
    Ref<Collider> floor = MakeFloor()->Find<Collider>();
    Ref<Collider> crate = MakeCrate({0, 1})->Find<Collider>();
    RunSeconds(1);
    // The crate only rests on the floor, yet the floor must be found, and the crate itself must
    // not be.
    Physics::OverlapCollider(*crate, {}, found);
    EXPECT_THAT(found, testing::ElementsAre(floor));
    // The box's underside is 0.005 above the floor, so nothing overlaps. Turned by 45 degrees its
    // lowest corner is 0.707 below its centre, about 0.2 under the floor's top.
    EXPECT_EQ(Physics::OverlapBox({{5, 0.505f}, {1, 1}}, {}, found), 0);
    EXPECT_EQ(Physics::OverlapBox({{5, 0.505f}, {1, 1}, 45}, {}, found), 1);
}

TEST_F(QueryTest, ColliderCastSkipsItsOwnBodyAndSeparationSetsItOnTheGround) {
    Ref<Collider> floor = MakeFloor()->Find<Collider>();
    Ref<Object> anvil = Make("Anvil", {3, 4}, R"(<Body kind="Kinematic"/><BoxCollider/><CircleCollider/>)");
    Ref<Collider> box = anvil->Find<BoxCollider>();
    // The one hit must be the floor: the anvil's circle overlaps the box from the start, but
    // belongs to the same body.
    ASSERT_EQ(Physics::CastCollider(*box, {0, -1}, 5, {}, hits), 1);
    EXPECT_THAT(hits[0].center, IsAt(3, 0.5f));

    // At y = 4 the box is 3.5 above the floor. At y = 0.3 it is sunk in by 0.2 and the distance is
    // negative. In both, moving the box by otherPoint - ownPoint sets it on the floor.
    for (float y : {4.0f, 0.3f}) {
        anvil->SetPosition(Vec2(3, y));
        Separation separation = box->SeparationFrom(*floor);
        EXPECT_NEAR(separation.distance, y - 0.5f, 0.001f);
        EXPECT_THAT(separation.otherPoint - separation.ownPoint, IsAt(0, 0.5f - y));
    }
    EXPECT_THAT(floor->ClosestPoint({60, 2}), IsAt(50, 0));
    // A point already inside is its own closest point and is not pushed out to the surface.
    EXPECT_THAT(floor->ClosestPoint({1, -0.2f}), IsAt(1, -0.2f));
}

TEST_F(QueryTest, ConcavePolygonCoversExactlyItsInside) {
    constexpr int Spikes = 9;
    std::vector<Vec2> star;
    // Corners alternate between radius 3 and radius 1, 20 degrees apart, which gives nine spikes
    // with notches between them. A hull drawn around the star would wrongly contain the points
    // just beyond the inner corners.
    for (int i = 0; i < 2 * Spikes; ++i) star.push_back(Rotated({i % 2 ? 1 : 3, 0}, -180.0f * i / Spikes));
    Ref<PolygonCollider> polygon = Object::Create("Star")->Add<PolygonCollider>();
    polygon->SetPoints(star);
    for (Vec2 corner : star) {
        for (float share : {0.0f, 0.3f, 0.6f, 0.98f}) EXPECT_TRUE(polygon->Contains(corner * share));
        EXPECT_FALSE(polygon->Contains(corner * 1.02f));
    }
}

TEST_F(QueryTest, MalformedPolygonIsAContentError) {
    // The three points lie on one line and enclose no area. In the second polygon the edges cross
    // at (0.5, 0.5).
    EXPECT_THROW(Make("Line", {}, R"(<PolygonCollider points="0 0, 1 1, 2 2"/>)"), ContentError);
    EXPECT_THROW(Make("Bow", {}, R"(<PolygonCollider points="0 0, 1 1, 1 0, 0 1"/>)"), ContentError);
}

// A blade that turns and slides is kept in the index in a box that holds it at every angle; it must still be found at
// its tip, and only there, at each step, whether the steps are run by the frame or by hand.
TEST_F(QueryTest, ATurningSlidingBladeIsFoundWhereItIsAtEveryStep) {
    Ref<Object> blade = Make("Blade", {0, 0}, R"(<Body kind="Kinematic"/><BoxCollider size="4 0.2"/>)");
    Ref<Body> body = blade->Find<Body>();
    body->SetAngularVelocity(-600);
    body->SetVelocity({3, 0});
    for (int step = 0; step < 40; ++step) {
        Physics::Step();
        // The blade is 2 long and 0.1 high on either side of its centre, so the tip probe lies
        // just inside its end. The other probe lies within the circle that the blade sweeps but
        // off the blade itself.
        const Vec2 tip = blade->LocalToWorld({1.9f, 0, 0});
        const Vec2 across = blade->LocalToWorld({0, 1.5f, 0});
        SCOPED_TRACE(fmt::format("step {}, angle {}", step, blade->Angle()));
        EXPECT_EQ(Physics::OverlapPoint(tip, {}, found), 1);
        EXPECT_EQ(Physics::OverlapPoint(across, {}, found), 0);
    }
    EXPECT_NEAR(blade->Position().x, 2, 0.01f) << "it went its way";
    // At 60 steps a second, 40 steps turn it by 400 degrees, which leaves -40, read as 320.
    EXPECT_NEAR(blade->Angle(), 360 - 400 % 360, 0.5f) << "and turned";
}

// The index keeps a mover's box while the mover is inside it, however far it trails behind; the box must never lose it
// as it speeds up, turns about, slows down or stops, nor hold it where it no longer is.
TEST_F(QueryTest, ABoxThatSpeedsUpTurnsAboutAndStopsIsFoundWhereItIsAtEveryStep) {
    Ref<Object> box = Make("Box", {0, 0}, R"(<Body kind="Kinematic"/><BoxCollider size="1 1"/>)");
    Ref<Body> body = box->Find<Body>();
    // Each velocity lasts ten steps, so this list and the 90 steps of the loop must change
    // together.
    const Vec2 velocities[] = {{2, 0}, {9, 0}, {9, 4}, {-12, 0}, {-1, -6}, {0.5f, 0}, {0, 0}, {30, 30}, {0, 0}};
    for (int step = 0; step < 90; ++step) {
        body->SetVelocity(velocities[step / 10]);
        Physics::Step();
        const Vec2 center = box->Position2D();
        SCOPED_TRACE(fmt::format("step {}, at {} {}", step, center.x, center.y));
        for (Vec2 way : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
            // The faces are 0.5 from the centre, so these probes lie just within and just beyond
            // each of the four.
            EXPECT_EQ(Physics::OverlapPoint(center + way * 0.45f, {}, found), 1);
            EXPECT_EQ(Physics::OverlapPoint(center + way * 0.6f, {}, found), 0);
        }
    }
    // Ten steps are a sixth of a second, so the x velocities add up to 37.5 / 6 = 6.25.
    EXPECT_NEAR(box->Position().x, (2 + 9 + 9 - 12 - 1 + 0.5f + 30) / 6.0f, 0.01f) << "it went its ways";
}

TEST_F(QueryTest, AFanThatNarrowsAndWidensAsItRisesIsFoundWhereItIsAtEveryStep) {
    Ref<Object> platform = Make(
        "Platform", {0, 0}, R"(<Body kind="Kinematic"/><object name="Fan"><BoxCollider size="1.3 0.25"/></object>)");
    Ref<Object> fan = platform->FindChild("Fan");
    platform->Find<Body>()->SetVelocity({0, 1.5f});
    // Negative widths mirror the fan as a turning one would appear, and their size shrinks and
    // grows again over the eight entries.
    const float widths[] = {1, 0.6f, 0.15f, -0.5f, -1, -0.6f, -0.15f, 0.5f};
    for (int step = 0; step < 48; ++step) {
        const float width = widths[step % std::size(widths)];
        // The collider belongs to a child of the moving body, so its shape changes in the same
        // step in which the body carries it upwards.
        fan->SetLocalScale({width, 1, 1});
        Physics::Step();
        SCOPED_TRACE(fmt::format("step {}, width {}", step, width));
        const Vec2 middle = fan->Position2D();
        // Half the fan's width is 0.65 times the scale. At 0.15 that is 0.0975, between the probes
        // at 0.09 and 0.155. The added 0.05 keeps the outer probe clear of the edge when the fan
        // is narrow.
        EXPECT_EQ(Physics::OverlapPoint(middle + Vec2(0.6f * std::abs(width), 0.1f), {}, found), 1);
        EXPECT_EQ(Physics::OverlapPoint(middle + Vec2(0.7f * std::abs(width) + 0.05f, 0), {}, found), 0);
        EXPECT_EQ(Physics::OverlapPoint(middle + Vec2(0, 0.2f), {}, found), 0);
    }
    EXPECT_NEAR(platform->Position().y, 1.2f, 0.01f) << "it rose";
}

}  // namespace
}  // namespace brambleton
