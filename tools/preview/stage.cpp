/*
 * Builds one subject in the engine's shared scene and takes pictures of it. A Show method comes
 * first and passes a scene or template through Prepare as it is built; Run or Pose then brings it
 * to the moment wanted, and Photograph captures it. That last step uses the screen when the
 * subject has cameras of its own, and otherwise a temporary camera set on a rectangle, by default
 * the one that Extent measures. The destructor unloads the scene, since Extent looks at every
 * enabled drawable and would take in an earlier subject.
 */
#include "stage.h"

#include "engine/anim/animator.h"
#include "engine/assets/template.h"
#include "engine/net/net_component.h"
#include "engine/net/net_lobby.h"
#include "engine/net/net_object.h"
#include "engine/net/session/scene_objects.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/debug/debug_lines.h"
#include "engine/render/effects/line.h"
#include "engine/render/effects/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_rect.h"
#include "game/character/art/character_art.h"
#include "game/character/art/character_sprite_library.h"
#include "game/character/art/character_sprite_manager.h"
#include "game/character/character.h"

namespace brambleton::preview {
namespace {

constexpr int EnginePriority = -1000;
constexpr float GameCameraDistance = 250;
constexpr Color SolidOutline{0, 0.7f, 0.1f};
constexpr Color TriggerOutline{1, 0.4f, 0};
constexpr Color Sky{0.66f, 0.86f, 0.94f};

/// Game components expect a booted game around them, so only the engine's and those that draw may stay.
/// Bodies go too, or the subject would fall out of the picture. No session runs here, and a game's session takes the
/// engine's place in the hooks while it leans on game components that have gone, so the network's parts go as well;
/// but not the mark of an object that waits for a session to spawn it, by which it is woken.
void RemoveGameLogic(Object& top) {
    for (const Ref<Component>& component : top.FindAllInChildren<Component>(Inactive::Include)) {
        const bool stays = component->Type().Priority() <= EnginePriority || component.As<Drawable>();
        const bool networked = component.As<NetLobby>() || component.As<NetComponent>();
        if (component.As<NetObject>()) continue;
        if (!stays || networked || component.As<Body>()) component->DestroyComponentNow();
    }
}

/// The one look that game logic would give before it goes: each character is the animal that it names, not the
/// figure that its template draws.
void DressCharacters(Object& top) {
    for (const Ref<Character>& character : top.FindAllInChildren<Character>(Inactive::Include)) {
        if (character->CharacterSprite == Animals::NONE) continue;
        const Ref<CharacterArt> art = character->FindInChildren<CharacterArt>(Inactive::Include);
        const std::optional<CharacterSpriteLibrary> looks =
            CharacterSpriteManager::GetInstance().GetCharacterSprites(character->CharacterSprite);
        if (art && art->animator && looks) art->animator->SetGraph(looks->CharacterSpriteOverride);
    }
}

std::vector<Ref<Collider>> EnabledColliders() {
    std::vector<Ref<Collider>> colliders = Scene::FindAll<Collider>();
    std::erase_if(colliders, [](const Collider* collider) { return !collider->IsEnabled(); });
    return colliders;
}

std::vector<Ref<Animator>> AnimatorsWith(const std::string& clip) {
    std::vector<Ref<Animator>> animators = Scene::FindAll<Animator>();
    std::erase_if(animators, [&](const Animator* animator) { return !Contains(animator->StateNames(), clip); });
    // Throws instead of giving an empty list, so a misspelt state ends in an error and not in an
    // unposed picture.
    if (animators.empty()) throw std::runtime_error(fmt::format("No animator has the state \"{}\".", clip));
    return animators;
}

void SetActiveByName(Object& object, const std::vector<std::string>& names, bool on) {
    if (Contains(names, object.Name())) object.SetActive(on);
    for (const Ref<Object>& child : object.Children()) SetActiveByName(*child, names, on);
}

Rect CanvasExtent(const Canvas& canvas) {
    Rect extent = canvas.GetRect().WorldRect();
    for (const Graphic* graphic : canvas.FindAllInChildren<Graphic>()) {
        // A masked graphic can reach far beyond what is seen of it, so it must not widen the
        // extent.
        if (!graphic->IsEnabled() || graphic->FindInParents<RectMask>()) continue;
        extent = extent.Union(graphic->GetRect().WorldRect()).Union(graphic->WorldBounds().Flat());
    }
    return extent;
}

bool IsOnScreen(const Canvas* canvas) {
    return canvas->space == Canvas::Space::Screen;
}

bool IsPartOfTheScreen(const Component& component) {
    return std::ranges::any_of(component.GetObject().FindAllInParents<Canvas>(), IsOnScreen);
}

Rect DrawnExtent(const Drawable& drawable) {
    if (const auto* canvas = dynamic_cast<const Canvas*>(&drawable)) return CanvasExtent(*canvas);
    if (const auto* graphic = dynamic_cast<const Graphic*>(&drawable)) return graphic->GetRect().WorldRect();
    Bounds bounds = drawable.WorldBounds();
    if (const auto* line = dynamic_cast<const Line*>(&drawable)) {
        for (Vec3 point : line->points) {
            bounds.Encapsulate(line->worldSpace ? point : line->GetObject().LocalToWorld(point));
        }
    }
    if (const auto* particles = dynamic_cast<const Particles*>(&drawable)) {
        // The centre stays, so half of the growth falls on each side. A top speed of 1 adds 2
        // units for the flight; 5 would add 10, but is held to 3, or fast particles would make the
        // rest of the picture small.
        bounds.size += ToVec3(particles->area + 2 * particles->radius + std::min(2 * particles->speed.max, 3.0f));
    }
    return bounds.Flat();
}

}  // namespace

Stage::~Stage() {
    Scene::Unload();
    DebugLines::DropExpired();
}

void Stage::Prepare(Object& top) const {
    if (!options.live) {
        // Dressing reads the Character components, so it must come before they are removed.
        DressCharacters(top);
        RemoveGameLogic(top);
    }
    SetActiveByName(top, options.shown, true);
    SetActiveByName(top, options.hidden, false);
}

void Stage::ShowScene(const std::string& name) {
    isScene = true;
    const Tracked listener;
    // Prepare is hooked in here to reach the roots during LoadNow; once that has returned, game
    // components might already have run.
    Scene::Built.Connect(listener, [&](const std::vector<Ref<Object>>& roots) {
        for (const Ref<Object>& root : roots) Prepare(*root);
    });
    if (!Scene::LoadNow(name)) throw std::runtime_error("The scene " + name + " could not be loaded.");
    SceneObjects::WakeAll();
}

void Stage::ShowTemplate(const std::string& name) {
    const Ref<Object> holder = Object::Create("Preview");
    // Under a holder that is switched off, the subject can be active itself and yet not wake until
    // Prepare is done and the holder is switched on.
    holder->SetActive(false);
    const Ref<Object> subject = Instantiate(Templates::Get(name), {.parent = holder, .active = true});
    Prepare(*subject);
    const bool fillsScreen = std::ranges::any_of(subject->FindAllInChildren<Canvas>(Inactive::Include), IsOnScreen);
    // Extent leaves screen canvases out, so such a template is given a camera to be photographed
    // through. The background is set here because PhotographScreen does not apply the option.
    if (fillsScreen && !subject->FindInChildren<Camera>(Inactive::Include)) {
        const Ref<Camera> camera = Object::Create("Screen Camera")->Add<Camera>();
        camera->GetObject().SetPosition(Vec3(0, 0, -GameCameraDistance));
        camera->background = options.background.value_or(Sky);
    }
    holder->SetActive(true);
}

void Stage::ShowImage(const std::string& name) {
    Object::Create(name)->Add<Sprite>()->image = Image::Named(name);
}

void Stage::Run(float seconds) {
    // Runs at least one frame, even for 0 seconds; with a step of 0.02, 0.5 seconds make 25.
    for (int frame = 0; frame < std::max(1, RoundToInt(seconds / Time::StepLength)); ++frame) {
        Frame::Run(Time::StepLength);
    }
}

std::vector<std::string> Stage::ClipNames() const {
    OrderedSet<std::string> names;
    for (const Animator* animator : Scene::FindAll<Animator>()) {
        for (const std::string& name : animator->StateNames()) names.insert(name);
    }
    return {names.begin(), names.end()};
}

float Stage::ClipLength(const std::string& clip) const {
    float length = 0;
    for (const Animator* animator : AnimatorsWith(clip)) length = std::max(length, animator->StateLength(clip));
    return length;
}

void Stage::Pose(const std::string& clip, float seconds) {
    for (Animator* animator : AnimatorsWith(clip)) animator->Pose(clip, seconds);
    // A frame of no length lets the engine take up the pose without moving the animation on.
    Frame::Run(0);
}

Rect Stage::Extent() const {
    std::optional<Rect> extent;
    auto include = [&](const Rect& rect) { extent = extent ? extent->Union(rect) : rect; };
    for (const Drawable* drawable : Drawable::AllEnabled()) {
        if (!IsPartOfTheScreen(*drawable)) include(DrawnExtent(*drawable));
    }
    if (options.colliders) {
        for (const Collider* collider : EnabledColliders()) include(collider->WorldBounds().Flat());
    }
    const Rect all = extent.value_or(Rect());
    // The margin is added to the whole side, half of it at each end: 10 by 4 becomes 10.6 by 4.6,
    // and 2 by 1 becomes 2.2 by 1.2. It also keeps a flat subject, such as a level line, from
    // having a side of zero, by which Photograph would divide.
    return Rect::Around(all.Center(), all.Size() + std::max(0.06f * std::max(all.Width(), all.Height()), 0.2f));
}

void Stage::OutlineColliders() const {
    if (!options.colliders) return;
    for (const Collider* collider : EnabledColliders()) {
        DebugLines::AddLoop(collider->Outline(), collider->IsTrigger() ? TriggerOutline : SolidOutline);
    }
}

bool Stage::UsesOwnCameras() const {
    return Camera::Main() && !options.view && !options.whole;
}

// The size and scale count only with the temporary camera; a picture of the screen takes neither.
Picture Stage::Photograph(IVec2 maxSize, float usualScale) {
    if (!UsesOwnCameras()) return Photograph(options.view ? options.view->Flat() : Extent(), maxSize, usualScale);
    return PhotographScreen();
}

Picture Stage::PhotographScreen() {
    OutlineColliders();
    return Renderer::CaptureScreen();
}

Picture Stage::Photograph(const Rect& view, IVec2 maxSize, float usualScale) {
    const Vec2 fit = Vec2(maxSize) / view.Size();
    // The largest scale that fits, but no more than the usual one, which --scale replaces: 10 by 5
    // units within 400 by 400 pixels at a usual 100 give 40 and a picture of 400 by 200.
    const float scale = std::min({fit.x, fit.y, options.scale.value_or(usualScale)});
    const IVec2 size = glm::max(IVec2(glm::round(view.Size() * scale)), 1);
    // Read before the new camera is made, which could otherwise be found as the main one and give
    // its own colour.
    const Color ownBackground = Camera::Main() ? Camera::Main()->background : Sky;

    const Ref<Camera> camera = Object::Create("Preview Camera")->Add<Camera>();
    camera->GetObject().SetPosition(ToVec3(view.Center(), -GameCameraDistance));
    camera->orthographic = !isScene;
    // Taken from the rounded pixels and not from the view, so that a unit stays exactly scale
    // pixels high.
    camera->halfHeight = size.y / scale / 2;
    // For a scene, which is seen in perspective, this angle shows the same height at the z = 0
    // plane: a half height of 2.5 at a distance of 250 gives about 1.15 degrees.
    camera->fieldOfView = 2 * std::atan(camera->halfHeight / GameCameraDistance) * RadiansToDegrees;
    camera->background = options.background.value_or(ownBackground);
    camera->main = true;
    camera->order = std::numeric_limits<int>::min();

    OutlineColliders();
    Picture picture = Renderer::Capture(*camera, size);
    // Left alive, it could be found as the main camera, and UsesOwnCameras would then hold for the
    // next picture.
    camera->GetObject().DestroyNow();
    return picture;
}

}  // namespace brambleton::preview
