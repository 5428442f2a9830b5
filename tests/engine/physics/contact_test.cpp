#include "engine/physics/physics_test.h"
#include "engine/physics/polygon_collider.h"
#include "support/expected_log.h"

namespace brambleton {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ContactRecorder : public Component {
public:
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::function<void(Collider&)> onEnter;
    std::vector<ContactPoint> points;
    Ref<Collider> ownCollider;
    Ref<Body> otherBody;

private:
    void Hear(std::string what, Collider& other) { heard.push_back(what + " " + other.GetObject().Name()); }

    void OnTriggerEnter(Collider& other) override {
        Hear("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Hear("stay", other); }
    void OnTriggerExit(Collider& other) override { Hear("exit", other); }
    void OnCollisionEnter(const Collision& collision) override { Hear("hit", collision.otherCollider); }
    void OnCollisionExit(const Collision& collision) override { Hear("leave", collision.otherCollider); }
    void OnCollisionStay(const Collision& collision) override {
        Hear("rest", collision.otherCollider);
        points.assign(collision.contacts.begin(), collision.contacts.end());
        ownCollider = &collision.ownCollider;
        otherBody = collision.otherBody;
    }

    std::vector<std::string> heard;
};

/// Says who it is whenever it hears of a trigger.
class LabelledListener : public Component {
public:
    std::string label;
    std::vector<std::string>* heard = nullptr;

private:
    void OnTriggerEnter(Collider&) override { heard->push_back(label); }
    void OnTriggerStay(Collider&) override { heard->push_back(label); }
};

class ContactTest : public PhysicsTest {
protected:
    static Ref<Object> MakeZone(std::string_view name, Vec2 position = {}) {
        return Make(name, position, R"(<BoxCollider trigger="true"/>)");
    }
};

TEST_F(ContactTest, TriggerRestingOnStaticTriggerStaysEveryStepAndExitsOnDisable) {
    Ref<Object> button = MakeZone("Button");
    Ref<Object> cursor = MakeZone("Cursor", {0.5f, 0});
    Ref<ContactRecorder> recorder = button->Add<ContactRecorder>();

    RunFrames(3);
    EXPECT_THAT(recorder->Take(), ElementsAre("enter Cursor", "stay Cursor", "stay Cursor"));
    EXPECT_TRUE(button->Find<Collider>()->IsTouching(*cursor->Find<Collider>()));

    cursor->Find<Collider>()->SetEnabled(false);
    EXPECT_FALSE(button->Find<Collider>()->IsTouching(*cursor->Find<Collider>()));
    RunFrames(2);
    EXPECT_THAT(recorder->Take(), ElementsAre("exit Cursor"));

    cursor->Find<Collider>()->SetEnabled(true);
    RunFrames();
    EXPECT_THAT(recorder->Take(), ElementsAre("enter Cursor"));
}

TEST_F(ContactTest, EveryWayOfPartingGivesOneExit) {
    const std::function<void(Object&, Object&)> ways[] = {
        [](Object&, Object& other) { other.SetPosition(Vec2(1.01f, 0)); },
        [](Object&, Object& other) { other.SetActive(false); },
        [](Object& own, Object&) { own.SetActive(false); },
        [](Object&, Object& other) { other.Destroy(); },
        [](Object&, Object& other) { other.DestroyNow(); },
        [](Object&, Object& other) { other.SetLayer(Layers::Index("Intangible")); },
        [](Object&, Object& other) {
            other.Find<BoxCollider>()->SetSize({0.1f, 0.1f});
        },
        [](Object& own, Object&) { own.Find<Collider>()->SetTrigger(false); },
        [](Object& own, Object& other) { Physics::IgnorePair(*own.Find<Collider>(), *other.Find<Collider>()); },
    };
    for (const auto& part : ways) {
        SCOPED_TRACE(&part - ways);
        Ref<Object> zone = MakeZone("Zone");
        Ref<Object> block = Make("Block", {0.9f, 0}, "<BoxCollider/>");
        Ref<ContactRecorder> recorder = zone->Add<ContactRecorder>();
        RunFrames();
        part(*zone, *block);
        RunFrames(2);
        EXPECT_THAT(recorder->Take(), ElementsAre("enter Block", "exit Block"));
        Scene::Unload();
    }
}

TEST_F(ContactTest, MovingKeepsLastingOverlapsAndExitsComeBeforeEnters) {
    MakeZone("First", {0, 0});
    MakeZone("Second", {3, 0});
    Ref<Object> cursor = MakeZone("Cursor", {3, 0});
    Ref<ContactRecorder> recorder = cursor->Add<ContactRecorder>();
    for (float x : {3.0f, 3.2f, 0.0f}) {
        cursor->SetPosition(Vec2(x, 0));
        RunFrames();
    }
    EXPECT_THAT(recorder->Take(), ElementsAre("enter Second", "stay Second", "exit Second", "enter First"));
}

// Whether it moves itself or its parent carries it, a trigger that keeps coming back over the same ground must be
// reported touching at exactly the steps where it meets the posts, on every pass.
TEST_F(ContactTest, WhatSwingsToAndFroOrRoundTouchesThePostsOnlyWhereItMeetsThem) {
    for (const bool carried : {false, true}) {
        SCOPED_TRACE(carried ? "carried round by its parent" : "to and fro");
        Ref<Object> hub = Make("Hub", {0, 0}, "");
        Ref<Object> swinger = Make("Swinger", {}, R"(<CircleCollider radius="0.2" trigger="true"/>)");
        swinger->SetParent(hub, Keep::LocalPose);
        const float reach = carried ? 2 : 1;
        const Ref<Object> posts[] = {Make("Right", {reach, 0}, R"(<BoxCollider size="0.4 0.4"/>)"),
                                     Make("Left", {-reach, 0}, R"(<BoxCollider size="0.4 0.4"/>)")};
        int touches = 0;
        for (int step = 0; step < 150; ++step) {
            const float phase = static_cast<float>(step) / 8;
            if (carried) {
                swinger->SetLocalPosition({2.3f, 0, 0});
                hub->SetAngle(phase * RadiansToDegrees);
            } else {
                swinger->SetPosition(Vec2(1.2f * std::sin(phase), 0));
            }
            RunFrames();
            for (const Ref<Object>& post : posts) {
                const Vec2 outside = glm::max(glm::abs(swinger->Position2D() - post->Position2D()) - 0.2f, 0.0f);
                const float gap = glm::length(outside) - 0.2f;
                if (std::abs(gap) < 0.01f) continue;
                SCOPED_TRACE(fmt::format("step {}, {} apart from {}", step, gap, post->Name()));
                EXPECT_EQ(swinger->Find<Collider>()->IsTouching(*post->Find<Collider>()), gap < 0);
                touches += gap < 0;
            }
        }
        EXPECT_GT(touches, 10) << "it met the posts again and again";
        hub->DestroyNow();
        for (const Ref<Object>& post : posts) post->DestroyNow();
    }
}

TEST_F(ContactTest, PoseWrittenInPlaceKeepsOverlapsButAMirrorWithinTheSameBoxIsTestedAgain) {
    Ref<Object> ramp = Make("Ramp", {}, R"(<PolygonCollider points="-0.5 -0.5, 0.5 -0.5, 0.5 0.5" trigger="true"/>)");
    Make("Pebble", {0.35f, -0.2f}, R"(<BoxCollider size="0.1 0.1"/>)");
    Ref<ContactRecorder> recorder = ramp->Add<ContactRecorder>();
    RunFrames();
    for (int i = 0; i < 2; ++i) {
        ramp->SetPosition(Vec2(0, 0));
        RunFrames();
    }
    ramp->SetLocalScale({-1, 1, 1});
    RunFrames();
    ramp->SetLocalScale({1, 1, 1});
    RunFrames();
    EXPECT_THAT(recorder->Take(),
                ElementsAre("enter Pebble", "stay Pebble", "stay Pebble", "exit Pebble", "enter Pebble"));
}

TEST_F(ContactTest, ColliderEntersOnceItsLayerMeetsTheTriggersOne) {
    Ref<Object> zone = MakeZone("Zone");
    Ref<Object> block = Make("Block", {0.9f, 0}, "<BoxCollider/>");
    block->SetLayer(Layers::Index("Intangible"));
    Ref<ContactRecorder> recorder = zone->Add<ContactRecorder>();
    RunFrames();
    block->SetLayer(zone->Layer());
    RunFrames();
    EXPECT_THAT(recorder->Take(), ElementsAre("enter Block"));
}

TEST_F(ContactTest, ReportsReachTheBodysObjectButNeverConcernItsOwnParts) {
    Ref<Object> robot = Make("Robot", {}, R"(<Body kind="Kinematic"/><BoxCollider offset="-0.8 0"/>
        <object name="Hand"><BoxCollider trigger="true"/></object>)");
    Make("Wall", {0.9f, 0}, "<BoxCollider/>");
    Ref<ContactRecorder> onBody = robot->Add<ContactRecorder>();
    Ref<ContactRecorder> onHand = robot->Child(0).Add<ContactRecorder>();
    Ref<ContactRecorder> disabled = robot->Add<ContactRecorder>();
    disabled->SetEnabled(false);

    RunFrames();
    EXPECT_THAT(onBody->Take(), ElementsAre("enter Wall"));
    EXPECT_THAT(onHand->Take(), ElementsAre("enter Wall"));
    EXPECT_THAT(disabled->Take(), IsEmpty());
}

TEST_F(ContactTest, CoinThatDestroysItselfOnEnterIsTakenOnceAndTheTakerHearsBothEnds) {
    Ref<Object> coin = MakeZone("Coin");
    Ref<ContactRecorder> first = MakeZone("A", {-0.8f, 0})->Add<ContactRecorder>();
    Ref<ContactRecorder> second = MakeZone("B", {0.8f, 0})->Add<ContactRecorder>();
    coin->Add<ContactRecorder>()->onEnter = [&](Collider&) { coin->DestroyNow(); };

    RunFrames(2);
    EXPECT_THAT(first->Take(), ElementsAre("enter Coin", "exit Coin"));
    EXPECT_THAT(second->Take(), IsEmpty());
}

TEST_F(ContactTest, FailingHandlerDoesNotSilenceOthers) {
    ExpectedLog failure("stubbed toe");
    MakeZone("A")->Add<ContactRecorder>()->onEnter = [](Collider&) { throw std::runtime_error("stubbed toe"); };
    Ref<ContactRecorder> recorder = MakeZone("B")->Add<ContactRecorder>();
    RunFrames();
    EXPECT_THAT(recorder->Take(), ElementsAre("enter A"));
}

TEST_F(ContactTest, CollisionStaysAtRestWithPointsForEachSideAndEndsWithTheFloor) {
    Ref<Object> floor = MakeFloor();
    Ref<Body> crate = MakeCrate({2, 1});
    Ref<ContactRecorder> onFloor = floor->Add<ContactRecorder>();
    Ref<ContactRecorder> onCrate = crate->GetObject().Add<ContactRecorder>();

    RunSeconds(3);
    EXPECT_THAT(onCrate->Take(), testing::Contains("hit Floor").Times(1));
    ASSERT_EQ(onCrate->points.size(), 2u);
    EXPECT_THAT(glm::abs(onCrate->points[0].point - Vec2(2, 0)), IsNear(0.5f, 0, 0.03f));
    EXPECT_THAT(onCrate->points[0].normal, IsAt(0, 1));
    EXPECT_THAT(onFloor->points[0].normal, IsAt(0, -1));
    EXPECT_EQ(onFloor->otherBody, crate);
    EXPECT_EQ(onFloor->ownCollider, floor->Find<Collider>());
    EXPECT_FALSE(onCrate->otherBody);

    crate->SetPosition(crate->Position() + Vec2(1, 0));
    floor->SetPosition(Vec2(1, -0.5f));
    RunFrames(2);
    floor->SetActive(false);
    RunSeconds(0.5);
    EXPECT_THAT(onCrate->Take(), ElementsAre("rest Floor", "rest Floor", "leave Floor"));
    EXPECT_LT(crate->Position().y, 0);
}

TEST_F(ContactTest, APartThatChangesShapeOnItsBodyKeepsWhatItCarriesAndMeetsWhatItGrowsOverAtOnce) {
    MakeFloor();
    Ref<Object> cart =
        Make("Cart", {0, 0.5f}, R"(<Body kind="Kinematic"/><object name="Paddle"><BoxCollider/></object>)");
    Ref<Object> paddle = cart->FindChild("Paddle");
    Ref<Body> rider = MakeCrate({0, 1.5f});
    Ref<Body> crate = MakeCrate({3, 0.5f});
    Ref<ContactRecorder> onRider = rider->GetObject().Add<ContactRecorder>();
    Ref<ContactRecorder> onCrate = crate->GetObject().Add<ContactRecorder>();
    RunSeconds(2);
    EXPECT_THAT(onRider->Take(), testing::Contains("hit Paddle").Times(1));

    // Like a propeller seen edge on: every step another width, the mirror included.
    for (float width : {0.6f, -0.2f, -1.f, 0.3f, 1.f, 2.f}) {
        paddle->SetLocalScale({width, 1, 1});
        RunFrames();
    }
    EXPECT_THAT(onRider->Take(), testing::Each("rest Paddle"));
    EXPECT_THAT(rider->Position(), IsNear(0, 1.5f, 0.02f));

    paddle->SetLocalScale({5.4f, 1, 1});
    RunFrames();
    EXPECT_THAT(onCrate->Take(), testing::Contains("hit Paddle"));

    RunSeconds(2);
    paddle->SetLocalScale({1, 1, 1});
    paddle->SetLocalPosition({-3, 0, 0});
    RunSeconds(0.5);
    EXPECT_LT(rider->Position().y, 1) << "what rested on it falls once it has gone";
}

TEST_F(ContactTest, ATouchIsToldToTheCreatedListenersThatRemainInTheirOrder) {
    Ref<Object> button = MakeZone("Button");
    MakeZone("Cursor", {0.5f, 0});
    button->SetActive(false);
    std::vector<std::string> heard;
    auto listen = [&](std::string label) {
        Ref<LabelledListener> listener = button->Add<LabelledListener>();
        listener->label = std::move(label);
        listener->heard = &heard;
        return listener;
    };
    Ref<LabelledListener> first = listen("first");
    button->Add<ContactRecorder>()->SetEnabled(false);
    Ref<LabelledListener> second = listen("second");
    auto heardInAStep = [&] {
        heard.clear();
        RunFrames();
        return heard;
    };

    EXPECT_THAT(heardInAStep(), IsEmpty()) << "neither is created while the object is inactive";
    button->SetActive(true);
    EXPECT_THAT(heardInAStep(), ElementsAre("first", "second"));

    first->DestroyComponent();
    listen("third");
    EXPECT_THAT(heardInAStep(), ElementsAre("second", "third"));
    second->DestroyComponentNow();
    EXPECT_THAT(heardInAStep(), ElementsAre("third"));
}

}  // namespace
}  // namespace brambleton
