/*
 * Checks that a canvas draws and answers hits in agreement, and that its text stays whole while
 * the glyph atlas changes. Build spawns a canvas over a window of 200 by 200 pixels; HitAt and
 * ColorAt then ask about the same point, one through the hit test and the other through a captured
 * picture. Later tests zoom a label and fill the atlas with large letters, then look for a white
 * pixel in the middle of an "I", where its stem must be.
 */
#include "engine/ui/canvas.h"

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "support/own_process.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

class CanvasTest : public SceneTest {
protected:
    CanvasTest() { Screen::SetSize({200, 200}); }
    ~CanvasTest() override { Screen::Close(); }

    /// One unit of the canvas is one pixel.
    void Build(std::string_view content) {
        top = Spawn(
            fmt::format(R"(<object name="Top"><Canvas space="Screen" referenceSize="200"/>{}</object>)", content));
    }

    static std::string HitAt(float x, float y) {
        // Where nothing is hit, the name is empty.
        Ref<Graphic> hit = Canvas::TopmostAt({x, y});
        return hit ? hit->GetObject().Name() : "";
    }

    static std::string ColorAt(int x, int y) {
        // Points count from the bottom and the picture's rows from the top, so y = 20 is row 179
        // of 200. Six digits keep red, green and blue.
        return Renderer::CaptureScreen().At(x, Screen::Height() - 1 - y).ToColor().ToHex().substr(0, 6);
    }

    Ref<Camera> camera = Spawn(R"(<object name="Camera" position="0 0 -250"><Camera/></object>)")->Find<Camera>();
    Ref<Object> top;
};

TEST_F(CanvasTest, WhatIsDrawnOnTopIsHit) {
    Build(
        R"(<object name="Raised"><Canvas order="1"/><UiRect anchor="BottomLeft" size="50"/><UiImage color="#0000ff"/></object>
             <object name="Back"><UiImage color="#ff0000"/></object>
             <object name="Window"><UiRect size="40"/><RectMask/>
               <object name="Wide"><UiRect size="400 20"/><UiImage color="#00ff00"/></object>
             </object>)");
    // The window covers 80 to 120 in both directions. Both later points lie on Wide, but its mask
    // cuts it off at 130, so Back is drawn and hit there.
    const std::tuple<int, int, const char*, const char*> cases[] = {
        {20, 20, "Raised", "0000FF"}, {110, 100, "Wide", "00FF00"}, {130, 100, "Back", "FF0000"}};
    for (auto [x, y, name, color] : cases) {
        EXPECT_EQ(HitAt(x, y), name);
        EXPECT_EQ(ColorAt(x, y), color);
    }
    // Without an order of its own, the inner canvas takes its place in the tree, where Back comes
    // later and covers it.
    top->FindChild("Raised")->Find<Canvas>()->overrideSorting = false;
    EXPECT_EQ(HitAt(20, 20), "Back");
    EXPECT_EQ(ColorAt(20, 20), "FF0000");
}

TEST_F(CanvasTest, GroupsAndDisabledCanvasesReachIntoInnerCanvases) {
    Build(R"(<CanvasGroup alpha="0.5"/><object name="Inner"><Canvas/><CanvasGroup alpha="0.4"/><UiImage/></object>)");
    // The two groups multiply: 0.5 * 0.4 = 0.2, and white over black at that strength is 51, or 33
    // in hex.
    EXPECT_EQ(ColorAt(50, 50), "333333");
    EXPECT_EQ(HitAt(50, 50), "Inner");
    top->Find<CanvasGroup>()->hittable = false;
    EXPECT_EQ(HitAt(50, 50), "");
    top->Find<Canvas>()->SetEnabled(false);
    EXPECT_EQ(ColorAt(50, 50), "000000");
}

TEST_F(CanvasTest, ScreenCanvasStaysPutWhateverTheCameraAndTheWindowDo) {
    Build(R"(<object name="Corner"><UiRect anchor="TopRight" size="20"/><UiImage/></object>)");
    Screen::SetSize({800, 400});
    camera->GetObject().SetPosition(Vec2(30, -7));
    camera->fieldOfView = 4;
    camera->mirrorX = true;
    RunFrames();
    // The height of 400 doubles the canvas's 200 units, so the corner of 20 units covers x from
    // 760 to 800 and y from 360 to 400. 763 is just inside and 757 just outside.
    EXPECT_EQ(HitAt(763, 363), "Corner");
    EXPECT_EQ(ColorAt(763, 363), "FFFFFF");
    EXPECT_EQ(HitAt(757, 363), "");
}

TEST_F(CanvasTest, FillsShowTheirShare) {
    using enum UiImage::Fill;
    Build(R"(<UiImage/>)");
    // The corners from the upper right, clockwise.
    const std::tuple<UiImage::Fill, float, std::string_view> cases[] = {
        {LeftToRight, 0.5f, "00FF"}, {TopToBottom, 0.5f, "F00F"},       {Clockwise, 0.25f, "F000"},
        {Clockwise, 0.7f, "FFF0"},   {CounterClockwise, 0.45f, "00FF"}, {Clockwise, 0, "0000"}};
    for (auto [fill, amount, corners] : cases) {
        top->Find<UiImage>()->fill = fill;
        top->Find<UiImage>()->fillAmount = amount;
        // The points lie in the middles of the quarters, at 45, 135, 225 and 315 degrees clockwise
        // from the top. An amount of 0.7 sweeps 252 degrees and so takes in the first three. One
        // digit tells white from black.
        EXPECT_EQ((std::string{ColorAt(150, 150)[0], ColorAt(150, 50)[0], ColorAt(50, 50)[0], ColorAt(50, 150)[0]}),
                  corners);
    }
}

TEST_F(CanvasTest, LoneLabelKeepsSharpEdgesThroughAZoom) {
    Spawn(R"(<object name="Sign"><Label text="I" size="30"/></object>)");
    for (float fieldOfView : {40.0f, 10.0f, 3.0f}) {
        camera->fieldOfView = fieldOfView;
        const Picture picture = Renderer::CaptureScreen();
        // The row through the middle of the picture, which crosses the stem of the letter.
        const auto row = picture.Pixels().subspan(100 * 200, 200);
        EXPECT_GT(row[100].r, 240);
        // Allows two grey pixels on each side of the stem. A small glyph stretched by the zoom
        // would blur over more.
        EXPECT_LE(std::ranges::count_if(row, [](auto pixel) { return pixel.r > 15 && pixel.r < 240; }), 4);
    }
}

TEST_F(CanvasTest, TextSurvivesTheAtlasStartingAfresh) {
    Build(R"(<Label text="I" size="500" wrap="false"/>)");
    std::string crowd;
    // Makes 128 different characters, from U+5000 on. The loops compare with != because these
    // values are negative where char is signed.
    for (char second = '\x80'; second != '\x82'; ++second) {
        for (char third = '\x80'; third != '\xC0'; ++third) crowd += {'\xE5', second, third};
    }
    for (std::string_view text : {std::string_view("I"), std::string_view(crowd), std::string_view("I")}) {
        top->Find<Label>()->SetText(text);
        // The crowd is captured too, as only drawing brings its letters into the atlas; its colour
        // does not matter.
        const std::string middle = ColorAt(100, 100);
        EXPECT_TRUE(text != "I" || middle == "FFFFFF");
    }
}

TEST_F(CanvasTest, LettersStillDrawOnceTheirPageHasGrown) {
    // The pages of letters are kept for the run, so earlier tests in this process may have filled them.
    if (RanInAProcessOfItsOwn()) return;
    Build(R"(<Label text="I" size="120" wrap="false"/>)");
    Label& label = *top->Find<Label>();
    EXPECT_EQ(ColorAt(100, 100), "FFFFFF");
    const GlyphAtlas& atlas = GlyphAtlas::Get();
    // The capture above has put the letter on a page, so the count is at least one and cannot wrap
    // around here.
    const size_t page = atlas.PageCount() - 1;
    const int height = atlas.PageSize(page).y;
    ASSERT_LT(height, 1024) << "a process of its own begins with room on its last page";

    // A line of large letters that needs more room than the page had.
    std::string crowd;
    for (char third = '\x80'; third != '\xC0'; ++third) crowd += {'\xE6', '\x80', third};
    label.SetText(crowd);
    Renderer::CaptureScreen();
    EXPECT_GT(atlas.PageSize(page).y, height);
    // The page has to make room by growing: with a new page instead, the checks below would not
    // show whether old letters survive the growth.
    EXPECT_EQ(atlas.PageCount(), page + 1);

    // The letter that was there before the page grew, then one added after it.
    label.SetText("I");
    EXPECT_EQ(ColorAt(100, 100), "FFFFFF");
    // Another size needs another picture of the letter, placed on the page at its new height.
    label.SetFontSize(90);
    EXPECT_EQ(ColorAt(100, 100), "FFFFFF");
    EXPECT_EQ(atlas.PageCount(), page + 1);
}

TEST_F(CanvasTest, LettersBeyondAFullPageTakeANewOneAndTheFirstStillDraw) {
    if (RanInAProcessOfItsOwn()) return;
    Build(R"(<Label text="I" size="500" wrap="false"/>)");
    Label& label = *top->Find<Label>();
    EXPECT_EQ(ColorAt(100, 100), "FFFFFF");
    const GlyphAtlas& atlas = GlyphAtlas::Get();
    const size_t pages = atlas.PageCount();

    // Sixteen letters at 512 pixels to the em, about four pages' worth: a page grows only to half the largest
    // texture, since growing copies it, and then the next is begun.
    std::string crowd;
    for (char third = '\x80'; third != '\x90'; ++third) crowd += {'\xE6', '\x81', third};
    label.SetText(crowd);
    Renderer::CaptureScreen();
    // Asks for less than the estimate, so that the exact packing of the letters does not matter.
    EXPECT_GE(atlas.PageCount(), pages + 2);
    for (size_t page = 0; page < atlas.PageCount(); ++page) EXPECT_LE(atlas.PageSize(page).y, 1024) << page;

    label.SetText("I");
    // The first letter lies on an earlier page than the newest, so a label has to draw from the
    // page that holds its glyph.
    EXPECT_EQ(ColorAt(100, 100), "FFFFFF");
}

}  // namespace
}  // namespace brambleton
