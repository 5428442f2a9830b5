/*
 * These tests build a small scene from XML under one top rectangle, change a size, parent, text or
 * enabled state, and compare the resulting world rectangles with numbers worked out by hand. Areas
 * are read straight after a change, with no frame run in between, so the tests also require layout
 * to be current whenever it is asked for. Only the last test runs frames, to count how often a
 * layout plans.
 */
#include "engine/ui/layout/layout.h"

#include <gmock/gmock.h>

#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "support/scene_test.h"

namespace brambleton {
namespace {

// The four edges are compared as one vector, so the 0.01 bounds their combined error, not that of
// each edge.
MATCHER_P4(Spans, left, bottom, right, top, "") {
    *result_listener << fmt::format("which spans {} {} {} {}", arg.min.x, arg.min.y, arg.max.x, arg.max.y);
    return glm::distance(Vec4(arg.min, arg.max), Vec4(left, bottom, right, top)) < 0.01f;
}

class LayoutTest : public SceneTest {
protected:
    /// The top rectangle starts as 0..400 by 0..200.
    void Build(std::string_view content) {
        top = Spawn(fmt::format(R"(<object name="Top"><UiRect size="400 200" pivot="0"/>{}</object>)", content));
    }
    // The path must lead to an object with a UiRect, since both lookups are dereferenced
    // unchecked; "." is the top object itself.
    UiRect& RectOf(std::string_view path) const { return *top->FindChild(path)->Find<UiRect>(); }
    Rect Area(std::string_view path) const { return RectOf(path).WorldRect(); }

    Ref<Object> top;
};

TEST_F(LayoutTest, AnchoredRectanglesFollowTheirParentEvenWhileInactive) {
    Build(R"(<object name="Corner" position="-10 -10"><UiRect anchor="TopRight" size="50 20"/></object>
             <object name="Strip" active="false"><UiRect anchor="FillBottom" size="0 30" margin="5"/>
               <object name="Knob"><UiRect anchor="Right" size="10"/></object>
             </object>)");
    // The position is an offset from the anchor: right edge 400 - 10 = 390, top edge 200 - 10 =
    // 190.
    EXPECT_THAT(Area("Corner"), Spans(340, 170, 390, 190));
    RectOf(".").SetSize({600, 100});
    EXPECT_THAT(Area("Corner"), Spans(540, 70, 590, 90));
    EXPECT_EQ(RectOf("Corner").AnchoredPosition(), Vec2(-10, -10));
    // The strip fills the new width less its margin, 5 to 595, and spans 5 to 35 in height. The
    // knob ends at its right edge and is centred on 20, hence 15 to 25.
    EXPECT_THAT(Area("Strip/Knob"), Spans(585, 15, 595, 25));
}

TEST_F(LayoutTest, CopiesAndNewParentsDoNotApplyTheAnchorTwice) {
    Build(R"(<object name="Corner"><UiRect anchor="TopRight" size="20"/></object>
             <object name="Box"><UiRect anchor="BottomLeft" size="100"/></object>)");
    Ref<UiRect> copy = Instantiate(RectOf("Corner"), {.parent = top});
    EXPECT_THAT(copy->WorldRect(), Spans(380, 180, 400, 200));

    copy->GetObject().SetParent(top->FindChild("Box"), Keep::LocalPose);
    // The same anchor now refers to the box, 0 to 100 both ways, so a size of 20 starts at 80. An
    // anchor offset baked into the local pose would show up here or on the way back.
    EXPECT_THAT(copy->WorldRect(), Spans(80, 80, 100, 100));
    copy->GetObject().SetParent(top, Keep::LocalPose);
    EXPECT_THAT(copy->WorldRect(), Spans(380, 180, 400, 200));
}

TEST_F(LayoutTest, NewParentCanLeaveTheRectangleWhereItIs) {
    Build(R"(<object name="Corner"><UiRect anchor="TopRight" size="20"/></object>
             <object name="Box"><UiRect size="100"/></object>)");
    top->FindChild("Corner")->SetParent(top->FindChild("Box"), Keep::WorldPose);
    EXPECT_THAT(Area("Box/Corner"), Spans(380, 180, 400, 200));
}

TEST_F(LayoutTest, RowSharesSpareRoomAndClosesUpWhenAnItemGoes) {
    Build(R"(<RowLayout padding="10" spacing="20"/>
             <object name="A"><UiRect size="50 40"/></object>
             <object name="B"><UiRect grow="1"/></object>
             <object name="Loose"><UiRect size="10" ignoresLayout="true"/></object>
             <object name="C"><UiRect grow="2" size="20 0"/></object>)");
    // Padding and two gaps leave 400 - 20 - 40 = 340; the sizes 50, 0 and 20 leave 270 to share. B
    // takes one third, 90, and C two thirds, 180 on top of its own 20. Loose is neither counted
    // nor moved.
    EXPECT_THAT(Area("A"), Spans(10, 80, 60, 120));
    EXPECT_THAT(Area("B"), Spans(80, 10, 170, 190));
    EXPECT_THAT(Area("C"), Spans(190, 10, 390, 190));
    EXPECT_THAT(Area("Loose"), Spans(195, 95, 205, 105));

    top->FindChild("A")->SetActive(false);
    top->FindChild("B")->Destroy();
    // C is now alone, with no gaps to pay for, and takes the whole 380 between the paddings.
    EXPECT_THAT(Area("C"), Spans(10, 10, 390, 190));
    top->Find<Layout>()->SetEnabled(false);
    // The layout's result must not overwrite the size that the rectangle was given, which returns
    // once the layout is off.
    EXPECT_EQ(RectOf("C").Size(), Vec2(20, 0));
}

TEST_F(LayoutTest, NestedColumnsGrowWithWrappedText) {
    Build(R"(<object name="List"><UiRect anchor="FillTop" fit="Height"/><ColumnLayout/>
               <object name="Entry"><ColumnLayout padding="5"/><object name="Text"><Label size="50" text="One"/></object></object>
               <object name="Last"><UiRect size="100 10"/></object>
             </object>)");
    // One line of text is 60 high here, so the entry is 70 with its padding, and Last lies from
    // 200 - 70 = 130 down to 120.
    EXPECT_THAT(Area("List/Last"), Spans(150, 120, 250, 130));
    top->FindInChildren<Label>()->SetText("One hedgehog, two hedgehogs");
    // The longer text wraps to two lines: 120 + 10 of padding + 10 for Last makes 140. At a width
    // of 1000 it fits one line again, and the list shrinks back to 80.
    EXPECT_THAT(Area("List"), Spans(0, 60, 400, 200));
    RectOf(".").SetWidth(1000);
    EXPECT_THAT(Area("List"), Spans(0, 120, 1000, 200));
}

TEST_F(LayoutTest, GridTakesAsManyColumnsAsFitAndNewItemsJoinIt) {
    Build(R"(<GridLayout cell="120 50" spacing="20 10" align="TopLeft"/>
             <object name="A"><UiRect/></object><object name="B"><UiRect/></object><object name="C"><UiRect/></object>)");
    // Three columns need 3 * 120 + 2 * 20 = 400, exactly the width, so an exact fit must count. A
    // fourth item starts the second row, whose top is 200 - 50 - 10 = 140.
    EXPECT_THAT(Area("C"), Spans(280, 150, 400, 200));
    EXPECT_THAT(Instantiate(RectOf("C"), {.parent = top})->WorldRect(), Spans(0, 90, 120, 140));
}

class CountingLayout : public Layout {
public:
    CountingLayout() : Layout(Align::Center) {}
    mutable int plans = 0;

private:
    float NaturalWidth(const Items&) const override { return 0; }
    // Returns one empty rectangle for each item, since only the number of calls matters.
    std::vector<Rect> Plan(const Items& items, float, std::optional<float>) const override {
        ++plans;
        return std::vector<Rect>(items.size());
    }
};

TEST_F(LayoutTest, NothingIsLaidOutAgainUnlessItChanged) {
    Build(R"(<object name="Text"><Label text="Same"/></object>)");
    Ref<CountingLayout> layout = top->Add<CountingLayout>();
    // Lets the first layout settle, so that the count below starts from a state with nothing left
    // to do.
    RunFrames();
    layout->plans = 0;
    top->SetPosition(Vec2(3, 3));
    top->FindInChildren<Label>()->SetText("Same");
    RunFrames(3);
    EXPECT_EQ(layout->plans, 0);
    top->FindInChildren<Label>()->SetText("Other");
    RunFrames(3);
    // Exactly one: the new text must cause a plan, and the frames after it must not repeat it.
    EXPECT_EQ(layout->plans, 1);
}

}  // namespace
}  // namespace brambleton
