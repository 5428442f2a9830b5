/*
 * Defers layout into a queue shared by all rectangles and carries it out on demand. ContentChanged
 * climbs through the parents that lay out their children and queues each rectangle on the way.
 * SettleLayout then drains the queue, and RunLayout fits a rectangle to its content before its
 * layout arranges the children.
 */
#include "engine/system/scope_exit.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_rect.h"

namespace brambleton {
namespace {

std::vector<Ref<UiRect>> awaitingLayout;
// Getters called during a layout come back to SettleLayout; this makes them return at once and
// read the sizes reached so far.
bool settling = false;

}  // namespace

float UiRect::PreferredWidth() const {
    if (HasOwnSize(0)) return size.x;
    const LayoutContent* content = Content();
    return Limited(content ? content->PreferredWidth() : 0, 0);
}

float UiRect::PreferredHeightAt(float width) const {
    if (HasOwnSize(1)) return size.y;
    const LayoutContent* content = Content();
    return Limited(content ? content->PreferredHeightAt(width) : 0, 1);
}

float UiRect::Limited(float length, int axis) const {
    // The minimum wins over the maximum: a length of 50 with a maximum of 40 and a minimum of 60
    // gives 60.
    return std::max(maxSize[axis] > 0 ? std::min(length, maxSize[axis]) : length, minSize[axis]);
}

/// A layout outranks the background behind it, and a label the image that it is written on.
const LayoutContent* UiRect::Content() const {
    if (const Layout* layout = Layout::On(GetObject())) return layout;
    const std::vector<Ref<LayoutContent>> contents = FindAll<LayoutContent>();
    return contents.empty() ? nullptr : contents.back().Get();
}

bool UiRect::IsLaidOutByParent() const {
    const Object* parent = GetObject().Parent();
    return parent && !ignoresLayout && Layout::On(*parent);
}

void UiRect::Occupy(const Rect& area) {
    laidOutSize = {area.Width(), area.Height()};
    // The area alone decides the position, but the anchor is still recorded so that
    // AnchoredPosition subtracts the current one.
    appliedAnchor = AnchorPoint();
    const Vec2 position = area.min + area.Size() * Pivot() + slide;
    if (position != Vec2(GetObject().LocalPosition())) GetObject().SetLocalPosition(position);
    Reshape();
}

void UiRect::ContentChanged() {
    if (UiRect* parent = IsLaidOutByParent() ? ParentRect() : nullptr) parent->ContentChanged();
    RequestLayout();
}

void UiRect::RequestLayout() {
    if (!GetObject().IsTemplate() && !std::exchange(layoutRequested, true)) awaitingLayout.push_back(this);
}

// This ends because a change of content has already been passed upward, and new sizes only travel downward.
void UiRect::SettleLayout() {
    if (awaitingLayout.empty() || settling) return;
    settling = true;
    ScopeExit done([] { settling = false; });
    while (!awaitingLayout.empty()) {
        // Running a layout may queue more rectangles. Swapping the queue out keeps this loop's
        // list fixed and leaves the new ones for the next round.
        for (UiRect* rect : std::exchange(awaitingLayout, {})) {
            if (rect) rect->RunLayout();
        }
    }
}

void UiRect::RunLayout() {
    if (!IsLaidOutByParent()) FitToContent();
    // Cleared only after fitting, so that a reshape in FitToContent does not queue this rectangle
    // again; its layout runs right below anyway.
    layoutRequested = false;
    if (const Layout* layout = Layout::On(GetObject())) layout->Arrange(CurrentRect());
}

void UiRect::FitToContent() {
    laidOutSize = {};
    if (Fits(0)) laidOutSize[0] = PreferredWidth();
    // The width must be set first, because the height of content can depend on it and CurrentSize
    // reads it back.
    if (Fits(1)) laidOutSize[1] = PreferredHeightAt(CurrentSize().x);
    Reshape();
}

}  // namespace brambleton
