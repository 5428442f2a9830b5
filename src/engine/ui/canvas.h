#pragma once

#include <functional>

#include "engine/render/drawable.h"

namespace brambleton {

class Graphic;
class UiRect;
struct UiContext;

/// Draws the graphics on and below its object, parents before children and siblings in order, all at one place in the
/// drawing order. Disabling it hides them, and every canvas below.
class Canvas : public Drawable {
public:
    static constexpr int HookPriority = -1150;

    /// The units of a canvas to one world unit of an image. A world canvas usually has the inverse as its scale.
    static constexpr float UnitsPerImageUnit = 100;

    enum class Space {
        World,   ///< It stays where its object is.
        Screen,  ///< It keeps its object in front of its camera, unmirrored, with a rectangle that fills the view.
    };

    void Describe(Fields& fields) override;

    UiRect& GetRect() const;

    /// `camera`; else that of the canvas around it; else the last to draw of those that see its object's layer.
    Camera* ViewingCamera() const;

    /// The top-most hittable graphic of any canvas at a screen point, or nothing.
    static Ref<Graphic> TopmostAt(Vec2 screenPoint);

    void Draw(Batch& batch) override;
    bool IsShownTo(const Camera& viewer) const override;

    /// Fits screen canvases to their cameras and settles the layout. Each frame does it before drawing.
    static void PrepareAll();

    Space space = Space::World;
    Ref<Camera> camera;

    /// On the screen, the rectangle has the view's shape and is just large enough to hold this size.
    Vec2 referenceSize{1920, 1080};
    float distance = 100;  ///< From the camera, on the screen.

    /// For a canvas inside another: whether it has its own place in the drawing order. If it is created in the default
    /// sorting layer it takes that of the outer one.
    bool overrideSorting = true;

private:
    using Visitor = std::function<void(Graphic&, const UiContext&)>;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    const Canvas* Outer() const;
    bool SortsItself() const { return overrideSorting || !Outer(); }
    void FitToCamera();

    /// Visits its visible graphics in drawing order.
    void VisitGraphics(const Visitor& visit) const;
    static void Visit(const Object& object, const UiContext& context, const Visitor& visit);
    Graphic* OwnTopmostAt(const Camera& viewer, Vec2 screenPoint) const;

    Mat4 fittedPose{0};
    uint32_t fittedVersion = 0;
    /// Its object's rectangle, which screen canvases size at every frame.
    mutable Ref<UiRect> rect;
};

}  // namespace brambleton
