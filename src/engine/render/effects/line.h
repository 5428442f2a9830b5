#pragma once

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/images/image.h"
#include "engine/system/math/color.h"

namespace brambleton {

/// A ribbon through points. Its width is in world units, whatever the object's scale.
class Line : public Drawable {
public:
    void Describe(Fields& fields) override;
    void Draw(Batch& batch) override;

    std::vector<Vec3> points;
    bool worldSpace = false;
    bool loop = false;

    /// Width and colour run from the first point to the last. Without an end value they stay the same.
    float width = 0.1f;
    std::optional<float> endWidth;
    Color color = Color::White;
    std::optional<Color> endColor;

    /// Laid from left to right along the line, stretched or repeated in proportion. Without one the line is plain.
    Image image;
    bool tiled = false;

private:
    struct Joint {
        Vec3 position;
        Vec2 side;       ///< To the left edge, for a width of 2.
        float distance;  ///< From the first point.
    };

    std::vector<Joint> Joints(const Mat4& pose) const;
    void DrawStretch(Batch& batch, const Joint& from, const Joint& to, float length, float tileLength) const;
};

}  // namespace brambleton
