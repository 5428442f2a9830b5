/*
 * Poses in a tree of objects are checked through moves, turns, mirrors and changes of parent, as
 * seen by positions, drawing, pose versions, listeners and colliders. Some tests choose with care
 * whether a pose is read between two moves, since a read affects which later moves are told, so
 * the order of their lines matters. Most geometry is compared with a tolerance, but two tests
 * compare floats bit by bit and so tell signed zeros apart. The frame clock is shared beyond one
 * test, so the drawing test brings it to a step boundary before it starts and again at its end.
 */
#include <gmock/gmock.h>

#include <bit>
#include <limits>

#include "engine/physics/physics.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

using PoseTest = SceneTest;

// Moves by one unit a step, so the distance covered tells how many steps have run.
class Walker : public Component {
    void OnStep() override { GetObject().SetPosition(GetObject().Position2D() + Vec2(1, 0)); }
};

class PoseListener : public Component {
public:
    int heard = 0;

private:
    void OnPoseChanged() override { ++heard; }
};

// Shared by all the listeners so that the order between them shows; it has to be cleared before a
// move is measured.
std::vector<std::string> heardInTurn;

class NamedPoseListener : public Component {
public:
    std::string label;

private:
    void OnPoseChanged() override { heardInTurn.push_back(label); }
};

// A NaN in either vector fails the check, because no comparison with NaN is true.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f);
}

// By default SetParent keeps the world pose, so the local pose has to make up for the parent's
// turn, size and mirror. A corner off the origin is compared because the position alone would not
// show a wrong turn or scale.
TEST_F(PoseTest, ReparentingUnderAMirroredTurnedParentKeepsWhatIsSeen) {
    Ref<Object> parent = Spawn(R"(<object name="p" position="3 1" angle="90" scale="-2 2"/>)");
    Ref<Object> child = Spawn(R"(<object name="c" position="1 5" angle="30" scale="1 3"/>)");
    Vec3 corner = child->LocalToWorld({1, 1, 0});

    child->SetParent(parent);
    ExpectNear(child->LocalToWorld({1, 1, 0}), corner);
    ExpectNear(child->WorldToLocal(corner), {1, 1, 0});
    ExpectNear(child->WorldScale(), {1, 3, 1});
    EXPECT_NEAR(child->Angle(), 30, 1e-3);
    // The child already hangs below this parent, so the call would close a cycle and is refused.
    EXPECT_THROW(parent->SetParent(child), std::logic_error);

    Vec3 local = child->LocalPosition();
    // Keeping the local pose lets the object jump: without a parent, its old local position
    // becomes its world position.
    child->SetParent(nullptr, Keep::LocalPose);
    ExpectNear(child->Position(), local);
}

// If the clock stood at a quarter of a step, the frame that fills it up would last three quarters
// of one, which is 80 frames a second at 60 steps.
TEST_F(PoseTest, DrawingInterpolatesStepsButNotTeleports) {
    // The clock belongs to the program, and an earlier run of frames at another rate may have left it between steps.
    if (const float fraction = Time::StepFraction(); fraction > 0)
        RunFrames(1, 1 / ((1 - fraction) * Time::StepLength));
    Ref<Object> walker = Object::Create("walker");
    Ref<Object> hat = Object::Create("hat", walker);
    walker->Add<Walker>();
    RunFrames(2);
    // A quarter of a step passes without a new step. The walker stands at 2 and came from 1, so it
    // is drawn at 1 + 0.25 = 1.25, and the hat below it follows.
    RunFrames(1, 240);
    EXPECT_EQ(hat->Position().x, 2);
    EXPECT_NEAR(hat->DrawMatrix()[3].x, 1.25f, 1e-3);

    walker->SetPosition(Vec2(12, 0));
    // Setting the position moves the drawn place by the same 10 units and keeps its lag of 0.75.
    // Blending from the old place at 1 would give 3.75 instead.
    EXPECT_NEAR(hat->DrawMatrix()[3].x, 11.25f, 1e-3);
    walker->Teleport({50, 0, 0});
    // A teleport drops the lag, so the object is drawn exactly where it stands.
    EXPECT_EQ(hat->DrawMatrix()[3].x, 50);
    // Three more quarters complete the step begun above, which leaves the clock on a boundary for
    // whatever runs next.
    RunFrames(3, 240);
}

// Moves that come while a descendant's pose is still unread reach it once; every move after a read reaches it again.
TEST_F(PoseTest, EveryUnreadMoveOfAnAncestorShowsBelowIt) {
    Ref<Object> top = Object::Create("top");
    Ref<Object> middle = Object::Create("middle", top);
    Ref<Object> bottom = Spawn(R"(<object name="bottom"><BoxCollider size="1 1"/></object>)");
    bottom->SetParent(middle, Keep::LocalPose);
    Ref<PoseListener> listener = bottom->Add<PoseListener>();
    std::vector<Ref<Collider>> found;

    const uint32_t before = bottom->PoseVersion();
    top->SetPosition(Vec2(10, 0));
    middle->SetLocalPosition({0, 5, 0});
    // Three moves pass with no read of the bottom pose between them, and the last one must still
    // show: 20 from the top and 5 from the middle.
    top->SetPosition(Vec2(20, 0));
    EXPECT_NE(bottom->PoseVersion(), before);
    ExpectNear(bottom->Position(), {20, 5, 0});
    EXPECT_EQ(Physics::OverlapPoint({20, 5}, {}, found), 1);

    // Each of these is read before the next one, as a body or a canvas reads what it follows.
    for (Vec2 place : {Vec2(30, 0), Vec2(40, 0), Vec2(50, 0)}) {
        const uint32_t version = bottom->PoseVersion();
        // The count is compared with its value just before the move, because how often a listener
        // is told is left open; being told at least once is what matters.
        const int heard = listener->heard;
        top->SetPosition(place);
        EXPECT_NE(bottom->PoseVersion(), version);
        EXPECT_GT(listener->heard, heard);
        EXPECT_EQ(Physics::OverlapPoint(place + Vec2(0, 5), {}, found), 1);
        // This is the spot of the round before, for instance (20, 5) when the place is (30, 0). A
        // collider that was not moved along would still be found there.
        EXPECT_EQ(Physics::OverlapPoint(place - Vec2(10, -5), {}, found), 0);
    }

    // Its own move is always told, also while an ancestor's is unread.
    top->SetPosition(Vec2(60, 0));
    const int heard = listener->heard;
    // The bottom pose is already out of date from the move above, and a shortcut that skips poses
    // known to be stale would swallow this move.
    bottom->SetLocalPosition({1, 0, 0});
    EXPECT_GT(listener->heard, heard);
    const uint32_t version = bottom->PoseVersion();
    top->SetPosition(Vec2(70, 0));
    EXPECT_NE(bottom->PoseVersion(), version) << "a version read just after its own move";
    // The x is 70 from the top and 1 from the bottom's own move, and the y is 5 from the middle.
    ExpectNear(bottom->Position(), {71, 5, 0});
}

TEST_F(PoseTest, ATurnAboveShowsInTheRotationAlsoWhenOnlyThePoseWasReadSince) {
    Ref<Object> top = Object::Create("top");
    Ref<Object> middle = Object::Create("middle", top);
    middle->SetLocalAngle(30);
    middle->SetLocalScale({-1, 2, 1});
    Ref<Object> bottom = Object::Create("bottom", middle);
    bottom->SetLocalAngle(15);

    // Under the mirror the lowest turn goes the other way.
    for (float angle : {10.0f, 50.0f, 200.0f, 0.0f}) {
        top->SetAngle(angle);
        // Reading the position first brings the pose up to date without asking for the rotation.
        // If both shared one mark of being current, the angle read next would be that of the round
        // before.
        ExpectNear(bottom->Position(), {0, 0, 0});
        // For 10 degrees the sum is 10 + 30 - 15 = 25. Adding 360 before the remainder keeps the
        // value from going negative.
        EXPECT_NEAR(bottom->Angle(), std::fmod(angle + 30 - 15 + 360, 360.0f), 1e-3f) << angle;
        EXPECT_NEAR(middle->Angle(), std::fmod(angle + 30, 360.0f), 1e-3f) << angle;
        ExpectNear(bottom->Right(), Vec3(Rotated({1, 0}, angle + 15), 0));
    }
}

// Three things decide who is told: a listener must have been created, must not be destroyed, and
// takes its turn in the order in which it was added.
TEST_F(PoseTest, AMoveIsToldToTheCreatedListenersThatRemainInTheirOrder) {
    Ref<Object> parent = Object::Create("parent");
    parent->SetActive(false);
    Ref<Object> child = Object::Create("child", parent);
    auto listen = [&](std::string label) {
        Ref<NamedPoseListener> listener = child->Add<NamedPoseListener>();
        listener->label = std::move(label);
        return listener;
    };
    Ref<NamedPoseListener> first = listen("first");
    // A component without a pose hook of its own sits between the two listeners and must not
    // disturb their order.
    child->Add<Walker>();
    Ref<NamedPoseListener> second = listen("second");
    // The child's pose is read first, so that the parent's move is a fresh one and has to be told.
    // The journal is cleared after that read and returned as a copy.
    auto heardAfterMove = [&](Vec2 place) {
        (void)child->Position();
        heardInTurn.clear();
        parent->SetPosition(place);
        return heardInTurn;
    };

    EXPECT_THAT(heardAfterMove({1, 0}), testing::IsEmpty()) << "neither is created while the object is inactive";
    parent->SetActive(true);
    EXPECT_THAT(heardAfterMove({2, 0}), testing::ElementsAre("first", "second"));

    // No frame runs in this test, so a listener must fall silent as soon as its destruction is
    // asked for, not when it is freed.
    first->DestroyComponent();
    listen("third");
    EXPECT_THAT(heardAfterMove({3, 0}), testing::ElementsAre("second", "third"));
    second->DestroyComponentNow();
    EXPECT_THAT(heardAfterMove({4, 0}), testing::ElementsAre("third"));
}

// The angles are compared directly, so they have to lie in the range that ToEuler gives back: 270
// must return as 270 and not as -90.
TEST(Angles, SurviveTheRoundTripThroughARotation) {
    for (Vec3 angles : {Vec3(0, 0, 270), Vec3(0, 180, 45), Vec3(20, 300, 10), Vec3(0, 0, 0)}) {
        EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 1e-2f);
    }
}

// Comparing bits separates 0 from -0, which compare equal as floats, and lets a NaN match an
// identical NaN.
uint32_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

TEST(Angles, TheAngleAboutZAloneHasTheBitsOfTheWholeSet) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<Quat> turns = {
        NoRotation,
        {1, -0.0f, -0.0f, -0.0f},
        {-1, 0, 0, 0},
        FromAngle(-0.0f),
        FromAngle(90),
        FromAngle(180),
        FromAngle(359.99f),
        FromEuler({90, 0, 30}),  // locked: the angle about z is given up
        FromEuler({89.9f, 10, 30}),
        FromEuler({270, 45, 0}),
        {2, 0, 0, 3},  // not of unit length
        {0, 0, 0, 0},
        {nan, 0, 0, 1},
        {1, infinity, 0, 0},
        {1, 0, 0, -infinity},
    };
    // A fixed seed makes a failing turn come up again on the next run. The unsigned product wraps
    // around, which is well defined.
    uint32_t seed = 12345;
    auto random = [&] {
        seed = seed * 1664525 + 1013904223;
        // The upper 24 bits fit a float exactly. Divided by 2^23 and lowered by 1 they lie from -1
        // up to but not including 1; a value of 2^22 gives -0.5.
        return static_cast<float>(seed >> 8) / (1 << 23) - 1;
    };
    // These are not normalised, so they also cover lengths other than one; the next line adds
    // proper rotations from angles.
    for (int i = 0; i < 2000; ++i) turns.push_back(Quat(random(), random(), random(), random()));
    for (int i = 0; i < 500; ++i) turns.push_back(FromEuler({random() * 360, random() * 360, random() * 360}));

    for (const Quat& turn : turns) {
        EXPECT_EQ(Bits(AngleAboutZ(turn)), Bits(ToEuler(turn).z))
            << turn.w << " " << turn.x << " " << turn.y << " " << turn.z;
    }
}

/// The world matrix by the full product of 4 x 4 matrices, as the pose is defined.
Mat4 FullProductOfPoses(const Object& object) {
    const Quat turn = object.LocalRotation();
    // Just the exact identity with positive zeros counts as plain. A negative zero goes through
    // the general conversion, where it may affect the signs of zeros in the result.
    const bool plain = turn.w == 1 && Bits(turn.x) == 0 && Bits(turn.y) == 0 && Bits(turn.z) == 0;
    const glm::mat3 axes = plain ? glm::mat3(1) : glm::mat3_cast(turn);
    const Vec3 scale = object.LocalScale();
    const Mat4 local{Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
                     Vec4(object.LocalPosition(), 1)};
    // Recurses up to the root, so parents multiply from the left; an object without a parent ends
    // it.
    return object.Parent() ? FullProductOfPoses(*object.Parent()) * local : local;
}

TEST_F(PoseTest, AWorldPoseHasTheBitsOfTheFullProductWhateverItsZerosAndLimits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // Mirrors and zeros of either sign make sums of signed zeros, which the last row of a pose takes part in.
    const std::vector<Pose> poses = {
        {{1, 2, 3}, NoRotation, {1, 1, 1}},
        {{-0.0f, 0, -0.0f}, NoRotation, {-1, 1, -1}},
        {{0, 0, 0}, FromAngle(-0.0f), {-0.0f, 2, 1}},
        {{-3, 1, -0.0f}, FromAngle(90), {-1, -1, 1}},
        {{0.5f, -0.0f, 4}, FromEuler({30, 200, 10}), {2, -3, 0}},
        {{-1e-40f, 1e30f, -2}, FromAngle(180), {1e-30f, -1e20f, 1}},
        {{infinity, 0, 0}, NoRotation, {1, 1, 1}},
        {{0, 0, 0}, FromAngle(45), {-infinity, 1, 1}},
        {{nan, 1, 0}, NoRotation, {1, 1, 1}},
        {{0, 0, 0}, {nan, 0, 0, 1}, {1, 1, 1}},
    };
    for (size_t top = 0; top < poses.size(); ++top) {
        for (size_t middle = 0; middle < poses.size(); ++middle) {
            Ref<Object> a = Object::Create("a");
            Ref<Object> b = Object::Create("b", a);
            Ref<Object> c = Object::Create("c", b);
            // Two loops cover all pairs for the upper two objects, and the third follows from
            // them: with ten poses, 7 and 5 pick number 2. That mixes the limits at three depths
            // without a thousand chains.
            const Pose* chosen[] = {&poses[top], &poses[middle], &poses[(top + middle) % poses.size()]};
            Object* chain[] = {a, b, c};
            for (int i = 0; i < 3; ++i) {
                chain[i]->SetLocalPosition(chosen[i]->position);
                chain[i]->SetLocalRotation(chosen[i]->rotation);
                chain[i]->SetLocalScale(chosen[i]->scale);
            }
            // All three depths are checked, so a wrong matrix can be traced to the highest object
            // where it appears.
            for (Object* object : chain) {
                const Mat4 expected = FullProductOfPoses(*object);
                const Mat4& actual = object->WorldMatrix();
                for (int column = 0; column < 4; ++column) {
                    for (int row = 0; row < 4; ++row) {
                        // Which operand's NaN a sum passes on is the compiler's choice, so NaNs agree as NaNs.
                        const float want = expected[column][row];
                        const float got = actual[column][row];
                        if (std::isnan(want)) {
                            EXPECT_TRUE(std::isnan(got)) << object->Path() << " " << column << " " << row;
                        } else {
                            EXPECT_EQ(Bits(got), Bits(want)) << object->Path() << " of poses " << top << " and "
                                                             << middle << ", " << column << " " << row;
                        }
                    }
                }
            }
            // No frame runs inside these loops to finish a deferred destruction, so the chain is
            // removed at once before the next is built.
            a->DestroyNow();
        }
    }
}

}  // namespace
}  // namespace brambleton
