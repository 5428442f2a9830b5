#pragma once

#include "engine/ui/layout/layout.h"

namespace brambleton {

/// Gives each item a cell of one size, row by row from the upper left.
class GridLayout : public Layout {
public:
    GridLayout() : Layout(Align::Top) {}

    void Describe(Fields& fields) override;

    Vec2 CellSize() const { return cell; }

private:
    float NaturalWidth(const Items& items) const override;
    std::vector<Rect> Plan(const Items& items, float width, std::optional<float> height) const override;

    Vec2 cell{100};
    int columns = 0;  ///< 0 for as many as fit.
};

}  // namespace brambleton
