/*
 * Builds small scenes of sprites, lines, cameras and panels, has the renderer draw them, and
 * checks colours at chosen points, triangle and draw call counts, and memory use. Objects come
 * from Add or Spawn. At captures the screen anew on each call, so a test may change a sprite,
 * camera or material and look again at the same point. Points are in world units, with 0, 0 in the
 * middle of the view and the edges 5 away.
 */
#include "engine/render/drawing_test.h"

#include <imgui.h>
#include <malloc.h>

#include "engine/render/debug/debug_lines.h"
#include "engine/render/debug/overlay_panel.h"
#include "engine/render/material.h"

namespace brambleton {
namespace {

TEST_F(DrawingTest, LayerBeatsOrderAndOrderBeatsDepth) {
    // The camera stands at z -250, so z -1 is nearer than 0 and green wins although blue is added
    // after it.
    Add("white", R"(color="#00ff00")", R"(position="0 0 -1")");
    Add("white", R"(color="#0000ff")");
    EXPECT_THAT(At(0, 0), Is(Green));
    // Red is the farthest, at z 9, yet its order of 1 puts it in front.
    Add("red", R"(order="1")", R"(position="0 0 9")");
    // An order counts only within its layer: 99 in a layer behind stays hidden, and -99 in a layer
    // in front still shows.
    Add("white", R"(sortingLayer="Background 1" order="99")");
    EXPECT_THAT(At(0, 0), Is(Red));
    Add("white", R"(sortingLayer="Player" order="-99")");
    EXPECT_THAT(At(0, 0), Is(White));
}

TEST_F(DrawingTest, SortingGroupTakesOnePlace) {
    // The orders 50 and -50 sort the two children between themselves only. Against the rest of the
    // scene both stand at the group's 1, so green at 2 covers even Top, and green at 0 lies under
    // both, which leaves red on top.
    Spawn(R"(<object name="Group"><SortingGroup order="1"/>
        <object name="Top"><Sprite image="render/shapes#red" order="50"/></object>
        <object name="Under"><Sprite image="render/shapes#white" order="-50"/></object></object>)");
    const Ref<Sprite> other = Add("white", R"(color="#00ff00" order="2")");
    EXPECT_THAT(At(0, 0), Is(Green));
    other->order = 0;
    EXPECT_THAT(At(0, 0), Is(Red));
}

TEST_F(DrawingTest, BlendsAndRecolours) {
    // Each case is red over blue, or red alone where nothing shows through. Half alpha gives half
    // of each, and adding gives 1, 0, 1. A third of a turn in hue takes red to green, and
    // saturation -1 leaves white because the value stays at 1.
    const std::pair<const char*, Color> cases[] = {
        {R"(alpha="0.5")", {0.5f, 0, 0.5f}}, {R"(additive="true")", {1, 0, 1}}, {R"(hue="0.3333")", Green},
        {R"(saturation="-1")", White},       {R"(value="-0.5")", {0.5f, 0, 0}}, {R"(contrast="0")", {0.5f, 0.5f, 0.5f}},
    };
    camera->background = Blue;
    for (const auto& [attributes, wanted] : cases) {
        const Ref<Sprite> sprite = Add("red", attributes);
        EXPECT_THAT(At(0, 0), Is(wanted)) << attributes;
        // The next case must blend with the blue background, not with this sprite.
        sprite->GetObject().Destroy();
    }
    // The right half of this art is blue. Colorize sets the hue to 0.3333, which is green, where
    // the plain shift used above would carry blue on to red.
    Add("halves", R"(colorize="true" hue="0.3333")");
    EXPECT_THAT(At(0.25f, 0), Is(Green));
}

TEST_F(DrawingTest, ClipCutsATurnedSpriteWithoutMovingItsArt) {
    const Ref<Sprite> sprite = Add("halves", R"(material="Clipped")", R"(scale="8" angle="90")");
    // The sprite's clip and its material's clip both hold, and neither turns with the sprite: what
    // is left is x from 0 and y from -1 to 3. The halves must still meet at y 0. Were the art
    // squeezed into the remaining strip, they would meet at y 1 and the point at 0.5 would be red.
    sprite->clip = Rect{{0, -1}, {9, 9}};
    Material::Named("Clipped")->clip = Rect{{-9, -9}, {9, 3}};
    EXPECT_THAT(At(1, -0.5f), Is(Red));
    EXPECT_THAT(At(1, 0.5f), Is(Blue));
    // One point for each side that cuts: x below 0 and y below -1 by the sprite's clip, y above 3
    // by the material's.
    for (Vec2 outside : {Vec2(-1, 1), Vec2(1, -2), Vec2(1, 3.5f)}) EXPECT_THAT(At(outside.x, outside.y), Is(Black));
}

TEST_F(DrawingTest, SlicedSpriteKeepsItsBordersAndTiledOneRepeats) {
    Add("frame", R"(size="8 2")", R"(position="0 3")");
    // The left edge lies at x -4 and the top at y 4. A point 0.1 inside is on the border, and one
    // 0.4 inside from both is already past it.
    EXPECT_THAT(At(-3.9f, 3), Is(Red));
    EXPECT_THAT(At(-3.6f, 3.6f), Is(Blue));
    // Tiles one unit wide fill the 2.5 units as five bands of half a unit, red at both ends. The
    // sprite ends at x -1.25, so -1.15 is still red and -1.4 is background.
    Add("halves", R"(size="2.5 1" tiled="true" flipX="true")");
    EXPECT_THAT(At(1, 0), Is(Red));
    EXPECT_THAT(At(-0.5f, 0), Is(Blue));
    EXPECT_THAT(At(-1.15f, 0), Is(Red));
    EXPECT_THAT(At(-1.4f, 0), Is(Black));
}

/// The largest difference of any channel between two pictures of one size.
int MostDifference(const Picture& one, const Picture& other) {
    int most = 0;
    for (size_t index = 0; index < one.Pixels().size(); ++index) {
        const Picture::Pixel a = one.Pixels()[index], b = other.Pixels()[index];
        // The largest difference, unlike a mean, lets a single wrong pixel show.
        most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
    }
    return most;
}

// Opaque art is drawn without blending, and whatever it hides is cut away from what lies beneath, which must not
// change a pixel: beneath, turned and mirrored art, tinted, shifted and see-through; above, tiled art and the
// opaque parts of large art.
TEST_F(DrawingTest, WhatOpaqueArtHidesIsLeftOutWithoutChangingThePicture) {
    Screen::SetSize({400, 400});
    camera->background = Blue;
    const Ref<Sprite> turned = Add("halves", R"(color="#ffff80" hue="0.2" flipX="true")", R"(scale="9" angle="30")");
    Add("posts", R"(alpha="0.5" order="1")", R"(scale="8" angle="-15")");
    const Ref<Sprite> ground = Add("frame", R"(size="7 3" tiled="true" order="2")", R"(position="0.3 -2.7")");
    const Ref<Sprite> hill = Add("hill", R"(order="3")", R"(scale="0.4" position="0 2")");

    const Picture covered = Renderer::CaptureScreen();
    // Kept as a copy, because the next capture has statistics of its own.
    const Renderer::Statistics cut = Renderer::LastStatistics();
    // Without unblended triangles here, the comparisons below would prove nothing.
    EXPECT_GT(cut.unblendedTriangles, 0);
    // The same bytes, but no longer taken as covers.
    ground->SetAlpha(0.999f);
    // 0.999 of 255 is 254.7, which still rounds to 255. The 0.997 used further down gives 254.2
    // and so a byte of 254.
    hill->SetAlpha(0.999f);
    const Picture whole = Renderer::CaptureScreen();
    // Cutting away what is hidden splits shapes into more, smaller triangles, so the picture
    // without cuts needs fewer.
    EXPECT_LT(Renderer::LastStatistics().triangles, cut.triangles);
    EXPECT_EQ(MostDifference(covered, whole), 0);
    // Blended throughout, which differs by a step at most.
    for (const Ref<Sprite>& sprite : {ground, hill, turned}) sprite->SetAlpha(0.997f);
    EXPECT_LE(MostDifference(covered, Renderer::CaptureScreen()), 2);
    EXPECT_EQ(Renderer::LastStatistics().unblendedTriangles, 0);
}

TEST_F(DrawingTest, ScreenPointsAgreeWithWhatAMirroredPerspectiveCameraDraws) {
    camera->orthographic = false;
    camera->fieldOfView = 3;
    camera->mirrorX = true;
    Screen::SetSize({420, 180});
    const Vec3 place(6, 3, 100);
    Add("red")->GetObject().SetPosition(place);

    const Vec3 point = camera->WorldToScreen(place);
    // The object is to the right in the world, but the mirrored camera puts it left of the middle,
    // 420 / 2.
    EXPECT_LT(point.x, 210);
    // Screen points count y from the lower edge and pictures count rows from the top, hence 180
    // less y.
    EXPECT_THAT(Renderer::CaptureScreen().At(point.x, 180 - point.y).ToColor(), Is(Red));
    EXPECT_LT(glm::distance(camera->ScreenToPlane(point, place.z), place), 0.01f);
}

TEST_F(DrawingTest, LaterCameraDrawsItsOwnLayersOverTheFirst) {
    camera->layers = LayerMask::Parse("All|!UI");
    Add("red", R"(order="5")", R"(scale="4")");
    Add("white", "", R"(layer="UI")");
    // This camera does not clear, so it adds its white square to the first camera's picture. Red's
    // order of 5 does not help it, since orders are not compared across cameras.
    const auto overlay = Spawn(R"(<object name="C"><Camera orthographic="true" layers="UI" clears="false"/></object>)");
    EXPECT_THAT(At(0, 0), Is(White));
    overlay->Find<Camera>()->opacity = 0.5f;
    // Half of white and half of the red beneath: 1, 0.5, 0.5.
    EXPECT_THAT(At(0, 0), Is(Color{1, 0.5f, 0.5f}));
    EXPECT_THAT(At(1, 1), Is(Red));
}

TEST_F(DrawingTest, LensSwellsTheMiddleAndDrainsColour) {
    Add("red", "", R"(position="0 1" scale="2")");
    // The square spans y 0 to 2, so 2.3 is just outside until the lens swells the middle.
    EXPECT_THAT(At(0, 2.3f), Is(Black));
    camera->fisheye = 0.5f;
    camera->saturation = 0;
    // Red without saturation becomes grey at its usual weight in brightness, about 0.3.
    EXPECT_THAT(At(0, 2.3f), Is(Color{0.3f, 0.3f, 0.3f}));
}

TEST_F(DrawingTest, PictureOfADisabledCameraHasItsOwnAspect) {
    camera->SetEnabled(false);
    camera->background = White;
    Add("red", "", R"(position="15 4")");
    // A picture four times as wide as high shows x -20 to 20. So x 15 falls at (15 + 20) / 40 *
    // 2048 = 1792, and y 4 at (5 - 4) / 10 * 512 = 51. Row 460 is the same place upside down and
    // must stay white.
    const Picture picture = Renderer::Capture(*camera, {2048, 512});
    EXPECT_THAT(picture.At(1792, 51).ToColor(), Is(Red));
    EXPECT_THAT(picture.At(1792, 460).ToColor(), Is(White));
    // The picture's shape must not stay behind in the camera, which goes back to the square
    // screen.
    EXPECT_EQ(camera->Aspect(), 1);
}

// A tiled wall far wider than the view sends only the patches in sight, and looks as one just wider than the view.
TEST_F(DrawingTest, TiledSpriteSendsOnlyThePatchesInSight) {
    auto wall = [](const char* width) {
        const Ref<Sprite> sprite = Add("halves", fmt::format(R"(size="{} 1" tiled="true")", width));
        Renderer::CaptureScreen();  // the frame in which it starts
        std::pair drawn(Renderer::CaptureScreen(), Renderer::LastStatistics().triangles);
        sprite->GetObject().Destroy();
        return drawn;
    };
    const auto [near, nearTriangles] = wall("12");
    const auto [far, farTriangles] = wall("200");
    // Ten units of view touch at most 12 patches of one unit, at two triangles each.
    EXPECT_LE(nearTriangles, 24);
    EXPECT_EQ(farTriangles, nearTriangles);
    // Half of either width is a whole number, 6 and 100, so the patches of both walls meet at the
    // same places.
    EXPECT_EQ(MostDifference(far, near), 0);
    // Two empty pictures would be equal as well, so the middle must show the wall.
    EXPECT_THAT(near.At(100, 100).ToColor(), testing::AnyOf(Is(Red), Is(Blue)));
}

TEST_F(DrawingTest, ThousandSpritesAreOneDrawCallAndHiddenOnesAreCulled) {
    for (int index = 0; index < 1000; ++index) Add(index % 2 ? "red" : "halves", index % 3 ? "" : R"(additive="true")");
    // This one spans x 5.5 to 6.5, past the edge at 5. Were it sent, there would be 2002
    // triangles.
    Add("red", "", R"(position="6 0")");
    Renderer::CaptureScreen();
    EXPECT_EQ(Renderer::LastStatistics().drawCalls, 1);
    EXPECT_EQ(Renderer::LastStatistics().triangles, 2000);
}

TEST_F(DrawingTest, TheRoomOfTheLargestBatchUnderACoverIsGivenBackWhenItGoes) {
    // Large blocks are mapped on their own, and counted apart.
    auto used = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    Renderer::SetCovered(true);
    std::vector<Ref<Sprite>> crowd;
    for (int index = 0; index < 3000; ++index) crowd.push_back(Add("red"));
    Renderer::CaptureScreen();
    for (const Ref<Sprite>& sprite : crowd) sprite->GetObject().Destroy();
    RunFrames();
    // Measured once the crowd is destroyed, so that the memory of the objects themselves is not
    // taken for the batch's.
    const size_t covered = used();
    Renderer::SetCovered(false);
    constexpr size_t Least = 400 << 10;  // of 12,000 corners and 18,000 indices
    // The minimum keeps the unsigned difference from wrapping round: had use grown, the result is
    // 0 and the check fails.
    EXPECT_GE(covered - std::min(covered, used()), Least);
    Add("red");
    EXPECT_THAT(At(0, 0), Is(Red));
}

TEST_F(DrawingTest, LineKeepsItsWidthRoundACorner) {
    // The scale doubles the points but not the width: the line reaches 0.5 to either side, so 0.3
    // is inside and 0.7 outside. The repeated point has no direction of its own and must not spoil
    // the corner.
    Spawn(R"(<object name="L" scale="2"><Line points="-2 0, 0 0, 0 0, 0 2" width="1" color="#ff0000"/></object>)");
    for (Vec2 inside : {Vec2(-3.8f, 0.3f), Vec2(0.35f, -0.35f), Vec2(0, 3.8f)}) {
        EXPECT_THAT(At(inside.x, inside.y), Is(Red));
    }
    EXPECT_THAT(At(-2, 0.7f), Is(Black));
}

TEST_F(DrawingTest, DebugLineLastsOneFrame) {
    DebugLines::Add({-5, 0, 0}, {5, 0, 0}, Green);
    EXPECT_THAT(At(0, 0), Is(Green));
    RunFrames();
    EXPECT_THAT(At(0, 0), Is(Black));
}

// Paints a red square in the upper left while shown is true. On the 200 pixel screen its 50 pixels
// reach from world x -5 to -2.5 and from y 5 down to 2.5.
class RedPanel : public OverlayPanel {
public:
    bool shown = true;

private:
    bool Showing() const override { return shown; }
    void OnOverlay() override {
        // The foreground list can be drawn to without opening an ImGui window.
        ImGui::GetForegroundDrawList()->AddRectFilled({0, 0}, {50, 50}, IM_COL32(255, 0, 0, 255));
    }
};

TEST_F(DrawingTest, OverlayDrawsFromTheUpperLeft) {
    camera->GetObject().Add<RedPanel>();
    EXPECT_THAT(At(-4, 4), Is(Red));
    EXPECT_THAT(At(-4, -4), Is(Black));
}

/// A panel that is enabled but shows nothing begins no frame of ImGui, nor sets it up.
TEST_F(DrawingTest, OverlayRunsOnlyWhileAPanelShows) {
    // The frame count may only be asked for when there is a context. An earlier test in this
    // process may have made one, so the tests compare with the count before instead of with 0.
    auto overlayFrames = [] { return ImGui::GetCurrentContext() ? ImGui::GetFrameCount() : 0; };
    const Ref<RedPanel> panel = camera->GetObject().Add<RedPanel>();
    panel->shown = false;
    const int before = overlayFrames();
    EXPECT_THAT(At(-4, 4), Is(Black));
    RunFrames(2);
    EXPECT_EQ(overlayFrames(), before);
    panel->shown = true;
    EXPECT_THAT(At(-4, 4), Is(Red));
    EXPECT_GT(overlayFrames(), before);
}

struct Sightings : Component {
    void OnBecameVisible() override { ++count; }
    int count = 0;
};

TEST_F(DrawingTest, BecomingVisibleIsReportedOncePerEntry) {
    const Ref<Object> object = Object::Create("Watched");
    const Ref<Sightings> sightings = object->Add<Sightings>();
    object->Add<Sprite>()->image = Image::White();
    // At 5.2 the centre is past the edge but part of the sprite is in view, which counts as
    // entering. Moving on to 0 is no new entry, and leaving to -9 and coming back makes the
    // second.
    for (auto [x, count] : {std::pair{9.0f, 0}, {5.2f, 1}, {0.0f, 1}, {-9.0f, 1}, {0.0f, 2}}) {
        object->SetPosition(Vec2(x, 0));
        RunFrames(2);
        EXPECT_EQ(sightings->count, count) << x;
    }
}

}  // namespace
}  // namespace brambleton
