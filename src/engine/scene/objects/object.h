#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/objects/component_type.h"
#include "engine/scene/objects/ref.h"
#include "engine/system/math/math.h"

namespace brambleton {

/// Whether a search goes into objects that are switched off.
enum class Inactive { Skip, Include };

/// Which pose survives a change of parent.
enum class Keep { WorldPose, LocalPose };

/// A node of the scene: a name, a pose, children and components. The scene owns it; hold it by `Ref`.
class Object final : public Tracked {
public:
    static Ref<Object> Create(std::string name, Object* parent = nullptr);

    /// Disables it and takes it out of its parent's children and of all searches at once. References to it and to its
    /// components still work until the end of the frame, when the destroy hooks run.
    void Destroy();
    void DestroyNow();
    bool IsBeingDestroyed() const { return doomed; }

    /// Makes it a root that scene changes leave alone.
    void KeepAcrossScenes();

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }

    /// "Root/Child/This".
    std::string Path() const;

    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag) { tag = std::move(newTag); }

    int Layer() const { return layer; }
    void SetLayer(int newLayer);
    void SetLayerRecursively(int newLayer);

    /// Switched on, as are all its ancestors.
    bool IsActive() const { return active; }
    bool IsActiveSelf() const { return activeSelf; }
    void SetActive(bool on);

    /// Part of a loaded template: it can be read and copied, and never runs.
    bool IsTemplate() const { return dormant; }

    /// What `Template` would be given to make this object again: "file" or "file:child/path". Empty if it is neither
    /// part of a template nor the top of a copy of one.
    std::string TemplateName() const;

    // Hierarchy

    Ref<Object> Parent() const { return parent; }
    Object& Root();

    /// Null makes it a root. It becomes the last child. Throws if the new parent lies under it.
    void SetParent(Object* newParent, Keep keep = Keep::WorldPose);

    /// True also for the object itself.
    bool IsUnder(const Object& ancestor) const;

    /// A snapshot, so the hierarchy may change during a walk.
    std::vector<Ref<Object>> Children() const;
    int ChildCount() const { return static_cast<int>(children.size()); }
    Object& Child(int index) const { return *children.at(index); }

    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    /// Follows names such as "Art/Body", with "." and "..", through inactive objects too.
    Ref<Object> FindChild(std::string_view path) const;

    // Pose. Setters without "Local" work in world space.

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalPosition(Vec2 position) { SetLocalPosition(ToVec3(position, localPosition.z)); }
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return WorldMatrix()[3]; }
    Vec2 Position2D() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position) { SetPosition(ToVec3(position, Position().z)); }
    void SetRotation(Quat rotation);

    /// Degrees about z, in 0..360.
    float LocalAngle() const { return AngleAboutZ(localRotation); }
    float Angle() const { return AngleAboutZ(Rotation()); }
    void SetLocalAngle(float degrees) { SetLocalRotation(FromAngle(degrees)); }
    void SetAngle(float degrees) { SetRotation(FromAngle(degrees)); }

    /// The signed scale along its own axes; approximate where a turn lies under an uneven scale.
    Vec3 WorldScale() const;

    /// Its own axes in the world, unaffected by its own scale.
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    Vec3 LocalToWorld(Vec3 point) const { return WorldMatrix() * Vec4(point, 1); }
    Vec3 WorldToLocal(Vec3 point) const;

    /// Moves it so that neither drawing nor physics sees any way in between.
    void Teleport(Vec3 position);

    const Mat4& WorldMatrix() const {
        if (worldStale) RefreshWorldPose();
        return worldMatrix;
    }

    /// The pose between the last two physics steps, for whatever was moved in a step. For drawing only.
    Mat4 DrawMatrix() const;

    /// Changes whenever the world pose does.
    uint32_t PoseVersion() const {
        if (worldStale) RefreshWorldPose();
        return poseVersion;
    }

    // Components. A search takes a base class or an interface and always looks at this object first.

    /// On an active object the component is created and enabled before this returns.
    template <class T>
    Ref<T> Add() {
        return static_cast<T*>(&Add(ComponentType::Of<T>()));
    }
    Component& Add(ComponentType& type);

    /// Not stable while components are added or destroyed.
    std::span<Component* const> Components() const { return components; }
    /// Those of them that are created and whose class hears of triggers or collisions, in their order. Not stable
    /// while components are created or destroyed.
    std::span<Component* const> TouchListeners() const { return touchListeners; }

    template <class T>
    Ref<T> Find() const {
        return Search(TypeQuery::Of<T>(), Reach::Self).template As<T>();
    }
    template <class T>
    Ref<T> FindInParents() const {
        return Search(TypeQuery::Of<T>(), Reach::Parents).template As<T>();
    }
    template <class T>
    Ref<T> FindInChildren(Inactive inactive = Inactive::Skip) const {
        return Search(TypeQuery::Of<T>(), Downward(inactive)).template As<T>();
    }
    template <class T>
    std::vector<Ref<T>> FindAll() const {
        return TypeQuery::Cast<T>(SearchAll(TypeQuery::Of<T>(), Reach::Self));
    }
    template <class T>
    std::vector<Ref<T>> FindAllInParents() const {
        return TypeQuery::Cast<T>(SearchAll(TypeQuery::Of<T>(), Reach::Parents));
    }
    template <class T>
    std::vector<Ref<T>> FindAllInChildren(Inactive inactive = Inactive::Skip) const {
        return TypeQuery::Cast<T>(SearchAll(TypeQuery::Of<T>(), Downward(inactive)));
    }

    /// Leaves out classes derived from `T`.
    template <class T>
    Ref<T> FindExact() const {
        return static_cast<T*>(FindExact(ComponentType::Of<T>()));
    }
    Component* FindExact(const ComponentType& type) const;

    enum class Reach { Self, Parents, ActiveChildren, AllChildren };
    TypeQuery::Match Search(TypeQuery& query, Reach reach) const;
    std::vector<TypeQuery::Match> SearchAll(TypeQuery& query, Reach reach) const;

private:
    friend class Cloner;
    friend class Component;
    friend class Lifecycle;
    friend class ObjectLoader;
    friend class Scene;

    /// The local pose before the step that last moved it.
    struct StepStart {
        int64_t step = -1;
        Vec3 position;
        Quat rotation = NoRotation;
        bool jumped = false;  ///< It appeared or was teleported in that step, so there is no way to show.
    };

    Object(std::string name, Object* parent, bool dormant);
    ~Object() override;

    static Reach Downward(Inactive inactive) {
        return inactive == Inactive::Skip ? Reach::ActiveChildren : Reach::AllChildren;
    }

    std::vector<Object*>* Siblings() const;
    void Attach(Object* newParent);
    void Detach();
    void Notify(void (Component::*notice)());
    void NotifySubtree(void (Component::*notice)());

    template <class Visitor>
    bool Visit(Reach reach, Visitor& visitor) const;

    void SetLocalPose(Vec3 position, Quat rotation, Vec3 scale);
    void RememberStepStart(Vec3 position, Quat rotation);
    void ForgetStepStart();
    bool IsBetweenSteps() const;
    void InvalidateWorldPose();
    void InvalidateInheritedPose();
    void MarkPoseStale();
    void RefreshWorldPose() const;
    void RefreshWorldRotation() const;
    /// To be called when a component is created or leaves, so that a pose change or a touch reaches only those that
    /// listen.
    void ListListeners();

    // What a move reads and writes comes first and together, so that moving an object touches few lines of memory.
    Object* parent = nullptr;
    uint32_t poseVersion = 0;
    mutable bool worldStale = true;
    mutable bool rotationStale = true;  ///< Taken from the parent's only when read, as many a pose's never is.
    bool activeSelf = true;
    bool active = false;
    bool dormant = false;
    bool kept = false;
    bool doomed = false;
    bool dead = false;
    std::vector<Object*> children;
    std::vector<Component*> poseListeners;  ///< The created components that hear of pose changes, in their order.
    Vec3 localPosition;
    Quat localRotation = NoRotation;
    Vec3 localScale{1};
    StepStart stepStart;
    mutable Quat worldRotation = NoRotation;
    mutable Mat4 worldMatrix;

    int layer = 0;
    std::vector<Component*> components;
    std::vector<Component*> touchListeners;
    std::string name;
    std::string tag = "Untagged";
    std::string templateName;
};

}  // namespace brambleton
