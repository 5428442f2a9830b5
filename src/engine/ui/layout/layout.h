#pragma once

#include "engine/scene/objects/component.h"
#include "engine/ui/layout/align.h"
#include "engine/ui/layout/insets.h"
#include "engine/ui/layout/layout_content.h"

namespace brambleton {

class UiRect;

/// While enabled, places and sizes the rectangles of its object's active children, in their order.
class Layout : public Component, public LayoutContent {
public:
    static constexpr int HookPriority = -1100;

    void Describe(Fields& fields) override;

    /// The object's enabled layout, if it has one.
    static const Layout* On(const Object& object);

    Vec2 Spacing() const { return spacing; }

    float PreferredWidth() const final;
    float PreferredHeightAt(float width) const final;

    /// For `UiRect`, which knows when it is due.
    void Arrange(const Rect& area) const;

protected:
    using Items = std::vector<UiRect*>;

    explicit Layout(Align align) : align(align) {}

    /// The width that the items take when there is no limit.
    virtual float NaturalWidth(const Items& items) const = 0;

    /// A place for each item in so much room; together they are then moved to where they are aligned. The height
    /// of the room is unknown while it is being measured.
    virtual std::vector<Rect> Plan(const Items& items, float width, std::optional<float> height) const = 0;

    void Changed();

    Vec2 spacing;
    Align align;

private:
    void OnCreate() override { Changed(); }
    void OnEnable() override { Changed(); }
    void OnDisable() override;
    void OnChildrenChanged() override { Changed(); }
    void OnFieldsChanged() override { Changed(); }

    Items CollectItems() const;

    Insets padding;
};

}  // namespace brambleton
