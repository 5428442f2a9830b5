/*
 * Draws the enabled drawables that one camera shows, from the lowest to the topmost. Collecting
 * fills `items` and `ranks`, sorting orders pointers to the items, and painting walks that order
 * twice: first to find covers, areas that hide what lies beneath them, then to draw. The pointers
 * and rank indices refer to the two lists, so neither may change between collecting and the end of
 * painting. Lens effects and see-through backgrounds take a detour through a texture.
 */
#include "engine/render/gl/camera_pass.h"

#include <algorithm>
#include <functional>

#include "engine/render/batch.h"
#include "engine/render/camera.h"
#include "engine/render/debug/debug_lines.h"
#include "engine/render/drawable.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/triangle_stream.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/lifecycle/guard.h"
#include "engine/system/scope_exit.h"

namespace brambleton {
namespace {

/// More covers than this cost each shape beneath them more to test against than they save it.
constexpr size_t MostCovers = 32;

// Saturation and fisheye count in either direction, opacity only below 1. An opacity of 0.999 is
// off by 0.001 and is painted directly; 0.99 is off by 0.01 and takes the detour.
bool HasLens(const Camera& camera) {
    constexpr float Unnoticeable = 0.002f;
    return std::max({std::abs(camera.fisheye), std::abs(camera.saturation - 1), 1 - camera.opacity}) > Unnoticeable;
}

/// In whole thousandths, so that rounding error cannot make things in one plane swap places.
int Nearness(Vec3 position, Vec3 forward) {
    // Negated so that what lies farther along `forward` sorts first and is painted over: distance
    // 2.5 gives -2500, which comes before the -1000 of distance 1.
    return RoundToInt(-1000 * glm::dot(position, forward));
}

const RenderTarget& ScratchTarget(IVec2 size) {
    static std::unique_ptr<RenderTarget> scratch;
    // One texture serves every camera, so its content lasts only until the next lens pass, and a
    // change of size replaces it.
    if (!scratch || scratch->Size() != size)
        scratch = std::make_unique<RenderTarget>(size, RenderTarget::Kind::Offscreen);
    return *scratch;
}

}  // namespace

void CameraPass::Run(const Camera& camera, const RenderTarget& target) {
    if (camera.opacity <= 0) return;
    camera.targetAspect = static_cast<float>(target.Size().x) / target.Size().y;
    // Runs on every way out, the early return and exceptions included.
    ScopeExit restoreAspect([&] { camera.targetAspect.reset(); });

    Collect(camera);
    Sort();
    // A see-through background is laid over what earlier cameras drew, rather than wiping it.
    if (HasLens(camera) || (camera.clears && camera.background.a < 1)) return PaintThroughLens(camera, target);
    if (camera.clears) target.Clear(camera.background);
    Paint(camera, target);
}

void CameraPass::Collect(const Camera& camera) {
    items.clear();
    ranks.clear();
    const Mat4 worldToClip = camera.WorldToClip();
    const Vec3 forward = camera.GetObject().Rotation() * Vec3(0, 0, 1);
    for (Drawable* drawable : Drawable::AllEnabled()) {
        if (!drawable->IsShownTo(camera)) continue;
        const Mat4 pose = drawable->GetObject().DrawMatrix();
        if (!drawable->IsInView(worldToClip * pose)) continue;

        // Kept as an index, since `ranks` may move in memory as it grows. A drawable inside two
        // nested groups adds three ranks: outer group, inner group, its own.
        const int firstRank = Count(ranks);
        AddGroupRanks(SortingGroup::Around(&drawable->GetObject()), forward);
        ranks.push_back({drawable->sortingLayer, drawable->order, Nearness(pose[3], forward), drawable->Serial()});
        items.push_back({drawable, pose, firstRank, Count(ranks) - firstRank});
    }
}

void CameraPass::AddGroupRanks(const SortingGroup* group, Vec3 forward) {
    if (!group) return;
    const Object& object = group->GetObject();
    // Recursing before the push is what puts the outermost group first.
    AddGroupRanks(SortingGroup::Around(object.Parent()), forward);
    ranks.push_back({group->sortingLayer, group->order, Nearness(object.Position(), forward), group->Serial()});
}

void CameraPass::Sort() {
    sorted.clear();
    for (const Item& item : items) sorted.push_back(&item);
    auto ranksOf = [&](const Item* item) { return std::span(ranks).subspan(item->firstRank, item->rankCount); };
    // Members of a group share its rank as a prefix, so an outsider is compared with the group's
    // rank and cannot land between them. The serial settles what layer, order and nearness leave
    // equal.
    std::ranges::sort(sorted, std::ranges::lexicographical_compare, ranksOf);
}

// Serves both walks, so covers are found under the same clip, material and blending that the
// drawable is painted with.
void CameraPass::Prepare(Batch& batch, const Item& item) const {
    const Drawable& drawable = *item.drawable;
    batch.Reset(item.pose);
    batch.SetClip(drawable.clip);
    batch.SetMaterial(drawable.material.get());
    batch.SetAdditive(drawable.additive);
    batch.SetShift(drawable.shift);
}

void CameraPass::FindCovers(Batch& batch) {
    covers.clear();
    coverOwners.clear();
    for (int place = 0; place < Count(sorted); ++place) {
        Drawable& drawable = *sorted[place]->drawable;
        if (!drawable.MayCover()) continue;
        Prepare(batch, *sorted[place]);
        const std::optional<Rect> bounds = drawable.LocalBounds();
        if (!bounds || !batch.CouldCover(*bounds)) continue;
        batch.BeginFindingCovers();
        Guard(&drawable, "Drawing", [&] { drawable.Draw(batch); });
        batch.EndFindingCovers(covers);
        // Gives only the newly found covers this owner: if place 7 takes the list from 3 to 5, two
        // sevens are added.
        coverOwners.resize(covers.size(), place);
    }
    // Each shape is tried against every cover above it, and a backdrop of small tiles makes thousands: the largest
    // few save nearly all that there is to save.
    if (covers.size() <= MostCovers) return;
    std::vector<float> areas;
    for (const Rect& cover : covers) areas.push_back(cover.Width() * cover.Height());
    std::nth_element(areas.begin(), areas.begin() + (MostCovers - 1), areas.end(), std::greater<>());
    const float least = areas[MostCovers - 1];
    size_t kept = 0;
    // Compacts in place without changing the order, because `Paint` needs the owners rising.
    // Several covers may tie with `least`, so the count has to end the loop as well.
    for (size_t index = 0; index < covers.size() && kept < MostCovers; ++index) {
        if (covers[index].Width() * covers[index].Height() < least) continue;
        covers[kept] = covers[index];
        coverOwners[kept++] = coverOwners[index];
    }
    covers.resize(kept);
    coverOwners.resize(kept);
}

void CameraPass::Paint(const Camera& camera, const RenderTarget& target) {
    target.Bind();
    Batch batch(camera.WorldToClip(), target.Size(), &camera);
    // On a software driver the picture costs what its layers cost; what a later drawable hides is never drawn.
    FindCovers(batch);
    size_t firstAbove = 0;
    for (int place = 0; place < Count(sorted); ++place) {
        while (firstAbove < coverOwners.size() && coverOwners[firstAbove] <= place) ++firstAbove;
        // Leaves only covers of later places, so a drawable is never hidden by its own. With
        // owners {2, 2, 5}, place 1 sees three covers, place 2 one and place 5 none.
        batch.SetCovers(std::span(covers).subspan(firstAbove));
        Prepare(batch, *sorted[place]);
        Drawable& drawable = *sorted[place]->drawable;
        Guard(&drawable, "Drawing", [&] { drawable.Draw(batch); });
    }
    batch.SetCovers({});
    if (&camera == Camera::Main()) DebugLines::Draw(batch);
}

void CameraPass::PaintThroughLens(const Camera& camera, const RenderTarget& target) {
    const RenderTarget& scratch = ScratchTarget(target.Size());
    scratch.Clear(camera.clears ? camera.background : Color::Clear);
    Paint(camera, scratch);
    // `Paint` left the scratch bound, and GL does not define sampling a texture while drawing into
    // it. Opacity applies here to the finished picture, so overlapping drawables do not show
    // through each other as it fades.
    target.Bind();
    TriangleStream::Instance().DrawThroughLens(scratch.Content(), camera.fisheye, camera.saturation, camera.opacity);
}

}  // namespace brambleton
