#pragma once

#include "engine/ui/layout/layout.h"

namespace brambleton {

/// Lines its items up along one axis, each at its preferred size. Items with `grow` share what is left over or lacking.
class LinearLayout : public Layout {
public:
    void Describe(Fields& fields) override;

protected:
    LinearLayout(int axis, Align align) : Layout(align), axis(axis) {}

private:
    float NaturalWidth(const Items& items) const override;
    std::vector<Rect> Plan(const Items& items, float width, std::optional<float> height) const override;

    /// Makes the sizes suit so much room along one axis.
    void Adapt(const Items& items, std::vector<Vec2>& sizes, int along, float room) const;
    void ShareOut(const Items& items, std::vector<Vec2>& sizes, float room) const;

    int axis;
    bool stretch = true;  ///< Across the line, items without a size of their own take all the room.
    bool reversed = false;
};

/// From left to right.
class RowLayout : public LinearLayout {
public:
    RowLayout() : LinearLayout(0, Align::Center) {}
};

/// From top to bottom.
class ColumnLayout : public LinearLayout {
public:
    ColumnLayout() : LinearLayout(1, Align::Top) {}
};

}  // namespace brambleton
