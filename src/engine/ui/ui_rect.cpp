/*
 * Keeps each rectangle tied to its parent's and passes changes of shape downward. Setters that
 * alter the shape go through ShapeChanged, which moves the object to its anchor, reshapes the
 * children if the rectangle differs, and reports the change to the layout. Public getters settle
 * the layout first, while the Current helpers read the state as it stands. The local position is
 * the sum of `appliedAnchor` and the anchored position.
 */
#include "engine/ui/ui_rect.h"

#include "engine/ui/rect_geometry.h"

namespace brambleton {

REGISTER_COMPONENT(UiRect);

void UiRect::Describe(Fields& fields) {
    fields.Optional("anchor", anchors);
    fields.Optional("pivot", pivot);
    fields.Optional("size", size);
    fields.Optional("margin", margin);
    fields.Optional("slide", slide);
    fields.Optional("fit", fit);
    fields.Optional("minSize", minSize);
    fields.Optional("maxSize", maxSize);
    fields.Optional("grow", grow);
    fields.Optional("ignoresLayout", ignoresLayout);
    fields.Optional("appliedAnchor", appliedAnchor);  // Listed so that a copy is not moved to its anchor twice.
}

UiRect& UiRect::Of(Object& object) {
    if (UiRect* rect = object.Find<UiRect>()) return *rect;
    UiRect& added = *object.Add<UiRect>();
    added.SetAnchors(Anchors::Fill());
    return added;
}

Vec2 UiRect::Size() const {
    SettleLayout();
    return CurrentSize();
}

Rect UiRect::LocalRect() const {
    SettleLayout();
    return CurrentRect();
}

Rect UiRect::WorldRect() const {
    const Rect local = LocalRect();
    return Transformed(local, GetObject().WorldMatrix());
}

void UiRect::SetSize(Vec2 ownSize) {
    if (size == ownSize) return;
    size = ownSize;
    ShapeChanged();
}

Vec2 UiRect::AnchoredPosition() const {
    SettleLayout();
    return Vec2(GetObject().LocalPosition()) - appliedAnchor;
}

// Needs no settling first: if the anchor moves later, FollowAnchor carries the anchored part
// along.
void UiRect::SetAnchoredPosition(Vec2 position) {
    GetObject().SetLocalPosition(appliedAnchor + position);
}

void UiRect::SetPivot(Vec2 fraction) {
    pivot = fraction;
    ShapeChanged();
}

void UiRect::SetAnchors(const Anchors& newAnchors) {
    anchors = newAnchors;
    ShapeChanged();
}

// The parent is recorded before ShapeChanged may move the object, because OnPoseChanged ignores
// positions while `lastParent` differs.
void UiRect::OnCreate() {
    lastParent = GetObject().Parent();
    lastPosition = GetObject().LocalPosition();
    ShapeChanged();
}

// While the parent is changing, the position may already be in the new parent's space. The old one
// is kept so that OnParentChanged can compare them.
void UiRect::OnPoseChanged() {
    if (GetObject().Parent() == lastParent) lastPosition = GetObject().LocalPosition();
}

void UiRect::OnParentChanged() {
    if (GetObject().Parent() == lastParent) return;
    lastParent = GetObject().Parent();

    // If the move changed the local position it did so to keep the place in the world, which the new anchor must not
    // undo.
    const Vec2 position = GetObject().LocalPosition();
    // With the new anchor already counted as applied, FollowAnchor finds nothing to move. If the
    // position stayed the same, the old anchor is left in place and the object shifts to the new
    // one.
    if (std::exchange(lastPosition, position) != position) appliedAnchor = AnchorPoint();
    ShapeChanged();
}

UiRect* UiRect::ParentRect() const {
    const Object* parent = GetObject().Parent();
    return parent ? parent->Find<UiRect>().Get() : nullptr;
}

// Anchors are fractions of the parent's rectangle less the margin. A room from -100 to 100 with
// anchors 0.25 and 0.75 gives -50 to 50. Without a parent rectangle the area is empty and lies at
// the origin.
Rect UiRect::AnchorArea() const {
    const UiRect* parent = ParentRect();
    if (!parent) return {};
    const Rect room = margin.Shrink(parent->CurrentRect());
    return {room.min + room.Size() * anchors.min, room.min + room.Size() * anchors.max};
}

Vec2 UiRect::AnchorPoint() const {
    const Rect area = AnchorArea();
    return area.min + area.Size() * Pivot() + slide;
}

Vec2 UiRect::CurrentSize() const {
    // Asking for the anchor area walks up the parents, so it is skipped when the layout has set
    // both axes. A span of 100 with an own size of -20 gives 80, and a negative result becomes 0.
    const bool stretches = anchors.min != anchors.max && !(laidOutSize[0] && laidOutSize[1]);
    const Vec2 own = glm::max(stretches ? size + AnchorArea().Size() : size, 0.0f);
    return {laidOutSize[0].value_or(own.x), laidOutSize[1].value_or(own.y)};
}

Rect UiRect::CurrentRect() const {
    const Vec2 extent = CurrentSize();
    return {-extent * Pivot(), extent * (1.0f - Pivot())};
}

void UiRect::ShapeChanged() {
    Reshape();
    ContentChanged();
}

void UiRect::FollowAnchor() {
    const Vec2 anchor = AnchorPoint();
    if (anchor == appliedAnchor) return;
    // The old anchor is taken off and the new one stored before SetAnchoredPosition adds it. At
    // position 30, an anchor going from 10 to 50 moves the object to 70.
    const Vec2 anchored = Vec2(GetObject().LocalPosition()) - std::exchange(appliedAnchor, anchor);
    SetAnchoredPosition(anchored);
}

void UiRect::Reshape() {
    if (!IsLaidOutByParent()) FollowAnchor();
    const Rect rect = CurrentRect();
    // Children depend on this rectangle alone, so an unchanged one ends the descent. The first
    // call always goes on, as `lastRect` is still empty.
    if (std::exchange(lastRect, rect) == rect) return;
    RequestLayout();
    for (int i = 0; i < GetObject().ChildCount(); ++i) {
        if (UiRect* child = GetObject().Child(i).Find<UiRect>()) child->Reshape();
    }
}

}  // namespace brambleton
