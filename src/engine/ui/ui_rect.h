#pragma once

#include <array>
#include <optional>

#include "engine/scene/objects/component.h"
#include "engine/ui/layout/anchors.h"
#include "engine/ui/layout/insets.h"

namespace brambleton {

class LayoutContent;

/// Gives an object a rectangle, with its pivot on the object, and ties it to the rectangle of the parent object.
///
/// In content, the object's position counts from the anchor. From then on it is an ordinary position that code may
/// write, and it moves along whenever the anchor does. Every getter sees all earlier changes, laid out.
class UiRect : public Component {
public:
    static constexpr int HookPriority = -1200;

    /// The axes along which the size is that of the content: a label, an image or a layout on the same object.
    enum class Fit { None, Width, Height, Both };

    void Describe(Fields& fields) override;

    /// The object's rectangle. One that has none is given one that fills its parent's.
    static UiRect& Of(Object& object);

    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    Rect LocalRect() const;

    /// The upright rectangle around its corners in the world.
    Rect WorldRect() const;

    /// Along a stretching axis, the own size is what it adds to the span between the anchors.
    void SetSize(Vec2 ownSize);
    void SetWidth(float width) { SetSize({width, size.y}); }
    void SetHeight(float height) { SetSize({size.x, height}); }

    /// The pivot, seen from the anchor.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    /// These three keep the anchored position. Unless set, the pivot lies in the rectangle as the anchor does in the
    /// parent: anchored at the top left, it is the top left corner.
    Vec2 Pivot() const { return pivot.value_or((anchors.min + anchors.max) / 2.0f); }
    void SetPivot(Vec2 fraction);
    void SetAnchors(const Anchors& newAnchors);

    // For layouts and their content.

    /// Its own size along an axis that has one; else that of its content, within `minSize` and `maxSize`.
    float PreferredWidth() const;
    float PreferredHeightAt(float width) const;
    bool HasOwnSize(int axis) const { return size[axis] > 0 && !Fits(axis) && !anchors.StretchesAlong(axis); }
    float Grow() const { return grow; }
    bool IgnoresLayout() const { return ignoresLayout; }

    /// Moves and sizes it to cover `area`, which is in its parent's space.
    void Occupy(const Rect& area);
    void ContentChanged();

    /// Carries out the layout that changes have made necessary. Frames and getters do it by themselves.
    static void SettleLayout();

private:
    void OnCreate() override;
    void OnPoseChanged() override;
    void OnParentChanged() override;
    void OnFieldsChanged() override { ShapeChanged(); }

    UiRect* ParentRect() const;
    Rect AnchorArea() const;
    Vec2 AnchorPoint() const;
    Vec2 CurrentSize() const;
    Rect CurrentRect() const;
    void ShapeChanged();
    void FollowAnchor();
    void Reshape();

    bool Fits(int axis) const { return (ToInt(fit) >> axis & 1) != 0; }
    float Limited(float length, int axis) const;
    const LayoutContent* Content() const;
    bool IsLaidOutByParent() const;
    void RequestLayout();
    void RunLayout();
    void FitToContent();

    Anchors anchors;
    std::optional<Vec2> pivot;
    Vec2 size;
    Insets margin;  ///< Taken off the parent's rectangle before the anchors apply.
    Vec2 slide;     ///< Moves the anchor; for clips, which cannot know where the anchor lies.
    Fit fit = Fit::None;
    Vec2 minSize;
    Vec2 maxSize;    ///< 0 for no limit.
    float grow = 0;  ///< Its share of the room that is left over, or lacking, in a row or column.
    bool ignoresLayout = false;

    Vec2 appliedAnchor;  ///< The part of the object's local position that the anchor accounts for.
    std::array<std::optional<float>, 2> laidOutSize;
    std::optional<Rect> lastRect;
    Ref<Object> lastParent;
    Vec2 lastPosition;
    bool layoutRequested = false;
};

}  // namespace brambleton
