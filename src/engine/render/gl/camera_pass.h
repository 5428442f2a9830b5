#pragma once

#include <vector>

#include "engine/render/sorting_layer.h"
#include "engine/system/math/geometry.h"
#include "engine/system/math/math.h"

namespace brambleton {

class Batch;
class Camera;
class Drawable;
class RenderTarget;
class SortingGroup;

/// Draws one camera's view: culls, sorts and paints. Kept between frames for the sake of its buffers.
class CameraPass {
public:
    void Run(const Camera& camera, const RenderTarget& target);

private:
    struct Rank {
        SortingLayer layer;
        int order;
        int nearness;
        uint32_t serial;

        auto operator<=>(const Rank&) const = default;
    };

    /// Its ranks are those of its sorting groups from the outermost in, and then its own.
    struct Item {
        Drawable* drawable;
        Mat4 pose;
        int firstRank;
        int rankCount;
    };

    void Collect(const Camera& camera);
    void AddGroupRanks(const SortingGroup* group, Vec3 forward);
    void Sort();
    void Paint(const Camera& camera, const RenderTarget& target);
    void Prepare(Batch& batch, const Item& item) const;
    void FindCovers(Batch& batch);
    void PaintThroughLens(const Camera& camera, const RenderTarget& target);

    std::vector<Item> items;
    std::vector<Rank> ranks;
    std::vector<const Item*> sorted;
    std::vector<Rect> covers;
    std::vector<int> coverOwners;  ///< Places in `sorted`, rising.
};

}  // namespace brambleton
