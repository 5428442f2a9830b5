/*
 * Draws and hit-tests trees of graphics, and keeps screen canvases fitted to their cameras.
 * Enabled canvases stand in one shared list, which `PrepareAll` walks in the layout task to fit
 * each one before the layout settles. Drawing and hit testing share `VisitGraphics`, so a hit
 * finds what is painted last. Between canvases, `DrawingRank` decides. An inner canvas that does
 * not sort itself leaves its graphics to the canvas around it.
 */
#include "engine/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/batch.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/frame/frame.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_context.h"
#include "engine/ui/ui_rect.h"

namespace brambleton {
namespace {

std::vector<Canvas*> enabledCanvases;

/// The greater is drawn later.
auto DrawingRank(const Canvas& canvas, const Camera& viewer) {
    std::vector<std::pair<SortingLayer, int>> places{{canvas.sortingLayer, canvas.order}};
    for (const SortingGroup* group = SortingGroup::Around(&canvas.GetObject()); group;
         group = SortingGroup::Around(group->GetObject().Parent())) {
        // Outer groups go in front, so they are compared first: a canvas of order 9 in a group of
        // order 1 ranks below one of order 0 in a group of order 2, if the layers are equal.
        places.emplace(places.begin(), group->sortingLayer, group->order);
    }
    const float nearness = -viewer.WorldToView(canvas.GetObject().Position()).z;
    // The serial settles ties, so two canvases never rank equal.
    return std::tuple(viewer.order, viewer.Serial(), std::move(places), nearness, canvas.Serial());
}

}  // namespace

REGISTER_COMPONENT(Canvas);
FRAME_TASK(Layout, Canvas::PrepareAll);

void Canvas::Describe(Fields& fields) {
    fields.Optional("sortingLayer", sortingLayer);
    fields.Optional("order", order);
    fields.Optional("space", space);
    fields.Optional("camera", camera);
    fields.Optional("referenceSize", referenceSize);
    fields.Optional("distance", distance);
    fields.Optional("overrideSorting", overrideSorting);
}

UiRect& Canvas::GetRect() const {
    if (!rect) rect = &UiRect::Of(GetObject());
    return *rect;
}

Camera* Canvas::ViewingCamera() const {
    if (camera) return camera;
    if (const Canvas* outer = Outer()) return outer->ViewingCamera();
    // The base class's test is named on purpose: this class's own asks for the viewing camera of a
    // screen canvas and would recurse without end.
    return Camera::LastEnabled([this](const Camera& viewer) { return Drawable::IsShownTo(viewer); });
}

bool Canvas::IsShownTo(const Camera& viewer) const {
    if (const Canvas* outer = Outer()) return outer->IsShownTo(viewer);
    return space == Space::Screen ? &viewer == ViewingCamera() : Drawable::IsShownTo(viewer);
}

void Canvas::OnCreate() {
    // The default layer counts as not chosen, so a canvas inside another takes the layer around
    // it.
    if (const Canvas* outer = Outer(); outer && sortingLayer == SortingLayer()) sortingLayer = outer->sortingLayer;
    if (space == Space::Screen && !Outer()) GetRect().SetSize(referenceSize);
    UiRect::Of(GetObject());
    // Graphics enabled before this canvas existed may be registered as drawables of their own;
    // left so, they would be drawn a second time.
    for (Graphic* graphic : FindAllInChildren<Graphic>()) graphic->SetStandsAlone(false);
}

void Canvas::OnEnable() {
    Drawable::OnEnable();
    enabledCanvases.push_back(this);
    FitToCamera();
}

void Canvas::OnDisable() {
    std::erase(enabledCanvases, this);
    Drawable::OnDisable();
}

const Canvas* Canvas::Outer() const {
    const Object* parent = GetObject().Parent();
    return parent ? parent->FindInParents<Canvas>().Get() : nullptr;
}

void Canvas::PrepareAll() {
    // Fitting sets the sizes that the layout works from, so it comes first.
    for (Canvas* canvas : enabledCanvases) canvas->FitToCamera();
    UiRect::SettleLayout();
}

void Canvas::FitToCamera() {
    // A canvas inside another is never fitted; it moves with the outer one.
    const Camera* viewer = space == Space::Screen && !Outer() ? ViewingCamera() : nullptr;
    if (!viewer) return;
    // Takes the smallest height at which both sides of the reference fit. For 1920 by 1080, an
    // aspect of 4:3 gives 1920 by 1440, and an aspect of 2 gives 2160 by 1080.
    const float height = std::max(referenceSize.y, referenceSize.x / viewer->Aspect());
    GetRect().SetSize({height * viewer->Aspect(), height});

    // Under the camera, the canvas is smoothed between steps along with it; elsewhere it must follow the smoothed pose.
    Object& object = GetObject();
    const Object& eye = viewer->GetObject();
    const Vec3 eyePosition = object.IsUnder(eye) ? eye.Position() : Vec3(eye.DrawMatrix()[3]);
    const Vec3 position = eyePosition + eye.Rotation() * Vec3(0, 0, distance);
    // World units per canvas unit: a view 10 high at this distance and a canvas 1080 high give
    // about 0.0093. The negative signs cancel the camera's mirroring.
    const Vec3 scale =
        Vec3(viewer->mirrorX ? -1 : 1, viewer->mirrorY ? -1 : 1, 1) * (2 * viewer->HalfHeightAt(distance) / height);

    const Mat4 pose = glm::scale(glm::translate(Mat4(1), position) * glm::mat4_cast(eye.Rotation()), scale);
    // The version tells whether something else has moved the object since the last fit; an
    // unchanged target alone would not show that.
    if (pose == fittedPose && object.PoseVersion() == fittedVersion) return;
    object.SetPosition(position);
    object.SetRotation(eye.Rotation());
    // The scale wanted is in world terms, so the parent's is divided out.
    object.SetLocalScale(object.Parent() ? scale / object.Parent()->WorldScale() : scale);
    fittedPose = pose;
    // Read after the setters, so that the fit's own changes do not count as foreign ones.
    fittedVersion = object.PoseVersion();
}

void Canvas::Draw(Batch& batch) {
    batch.SetZoomable(space == Space::World);
    VisitGraphics([&](Graphic& graphic, const UiContext& context) { graphic.DrawIn(batch, context); });
    // The batch is shared with other drawables, so the setting is put back.
    batch.SetZoomable(true);
}

void Canvas::VisitGraphics(const Visitor& visit) const {
    if (SortsItself()) Visit(GetObject(), UiContext::At(&GetObject()), visit);
}

void Canvas::Visit(const Object& object, const UiContext& context, const Visitor& visit) {
    // Ends the whole branch, children included.
    if (!context.IsVisible()) return;
    for (Graphic* graphic : object.FindAll<Graphic>()) {
        if (graphic->IsActiveAndEnabled()) visit(*graphic, context);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        const Object& child = object.Child(i);
        if (!child.IsActive()) continue;
        const Canvas* inner = child.Find<Canvas>();
        // An inner canvas with its own place in the order is drawn by itself; entering it here
        // would draw its graphics twice.
        if (!inner || !inner->overrideSorting) Visit(child, context.Entering(child), visit);
    }
}

Ref<Graphic> Canvas::TopmostAt(Vec2 screenPoint) {
    // Rectangles may have changed since the frame's layout, and the test must see them settled.
    UiRect::SettleLayout();
    Graphic* topmost = nullptr;
    std::invoke_result_t<decltype(DrawingRank), const Canvas&, const Camera&> topRank;
    for (const Canvas* canvas : enabledCanvases) {
        const Camera* viewer = canvas->ViewingCamera();
        Graphic* hit = viewer ? canvas->OwnTopmostAt(*viewer, screenPoint) : nullptr;
        if (!hit) continue;
        // `topRank` means something only once there is a hit, hence the test of `topmost` before
        // it.
        if (auto rank = DrawingRank(*canvas, *viewer); !topmost || rank > topRank) {
            topmost = hit;
            topRank = std::move(rank);
        }
    }
    return topmost;
}

Graphic* Canvas::OwnTopmostAt(const Camera& viewer, Vec2 screenPoint) const {
    const Vec2 point = viewer.ScreenToPlane(screenPoint, GetObject().Position().z);
    Graphic* topmost = nullptr;
    VisitGraphics([&](Graphic& graphic, const UiContext& context) {
        const bool reachable = graphic.hittable && context.hittable && (!context.clip || context.clip->Contains(point));
        // Later graphics are painted over earlier ones, so the last that covers the point wins.
        if (reachable && graphic.Covers(point)) topmost = &graphic;
    });
    return topmost;
}

}  // namespace brambleton
