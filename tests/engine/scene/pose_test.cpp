#include "support/scene_test.h"

namespace brambleton {
namespace {

using PoseTest = SceneTest;

class Walker : public Component {
    void OnStep() override { GetObject().SetPosition(GetObject().Position2D() + Vec2(1, 0)); }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f);
}

TEST_F(PoseTest, ReparentingUnderAMirroredTurnedParentKeepsWhatIsSeen) {
    Ref<Object> parent = Spawn(R"(<object name="p" position="3 1" angle="90" scale="-2 2"/>)");
    Ref<Object> child = Spawn(R"(<object name="c" position="1 5" angle="30" scale="1 3"/>)");
    Vec3 corner = child->LocalToWorld({1, 1, 0});

    child->SetParent(parent);
    ExpectNear(child->LocalToWorld({1, 1, 0}), corner);
    ExpectNear(child->WorldToLocal(corner), {1, 1, 0});
    ExpectNear(child->WorldScale(), {1, 3, 1});
    EXPECT_NEAR(child->Angle(), 30, 1e-3);
    EXPECT_THROW(parent->SetParent(child), std::logic_error);

    Vec3 local = child->LocalPosition();
    child->SetParent(nullptr, Keep::LocalPose);
    ExpectNear(child->Position(), local);
}

TEST_F(PoseTest, DrawingInterpolatesStepsButNotTeleports) {
    Ref<Object> walker = Object::Create("walker");
    Ref<Object> hat = Object::Create("hat", walker);
    walker->Add<Walker>();
    RunFrames(2);
    RunFrames(1, 240);
    EXPECT_EQ(hat->Position().x, 2);
    EXPECT_NEAR(hat->DrawMatrix()[3].x, 1.25f, 1e-3);

    walker->SetPosition(Vec2(12, 0));
    EXPECT_NEAR(hat->DrawMatrix()[3].x, 11.25f, 1e-3);
    walker->Teleport({50, 0, 0});
    EXPECT_EQ(hat->DrawMatrix()[3].x, 50);
    RunFrames(3, 240);
}

TEST(Angles, SurviveTheRoundTripThroughARotation) {
    for (Vec3 angles : {Vec3(0, 0, 270), Vec3(0, 180, 45), Vec3(20, 300, 10), Vec3(0, 0, 0)}) {
        EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 1e-2f);
    }
}

}  // namespace
}  // namespace brambleton
