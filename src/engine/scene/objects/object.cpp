/*
 * Keeps the tree of objects and the components on them. An object stands in the list that Siblings
 * picks, its parent's children or the scene's roots, and Attach and Detach are what link and
 * unlink it there. Creation, switching on or off, reparenting and destruction are passed on to
 * Lifecycle once the tree is up to date. Changes reach components through Notify, and searches by
 * type run through Visit.
 */
#include "engine/scene/objects/object.h"

#include "engine/scene/lifecycle/lifecycle.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/objects/layers.h"
#include "engine/scene/scene.h"
#include "engine/system/containers.h"

namespace brambleton {

Object::Object(std::string name, Object* parent, bool dormant) : dormant(dormant), name(std::move(name)) {
    // Thrown before Attach, so no list is left holding a pointer to a half-built object.
    if (parent && parent->dead) throw std::logic_error("\"" + parent->Path() + "\" is destroyed");
    Attach(parent);
}

Object::~Object() = default;

Ref<Object> Object::Create(std::string name, Object* parent) {
    auto* object = new Object(std::move(name), parent, parent && parent->dormant);
    if (parent) object->layer = parent->layer;
    // Taken before Refresh, which may run component code: if that destroys the object, the caller
    // gets a reference that reads as empty.
    Ref<Object> created = object;
    Lifecycle::Refresh(*object);
    return created;
}

void Object::Destroy() {
    Lifecycle::Doom(*this);
}

void Object::DestroyNow() {
    Lifecycle::DestroyNow(*this);
}

void Object::KeepAcrossScenes() {
    // SetParent comes first because it overwrites `kept` with the old root's value.
    SetParent(nullptr);
    kept = true;
}

std::string Object::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

std::string Object::TemplateName() const {
    if (!dormant || !parent) return templateName;
    // The colon follows the template's root and slashes the deeper levels: Body under Art in the
    // template "crate" gives "crate:Art/Body".
    return parent->TemplateName() + (parent->parent ? "/" : ":") + name;
}

void Object::SetLayer(int newLayer) {
    if (newLayer < 0 || newLayer >= Layers::Total) throw std::out_of_range("No layer " + std::to_string(newLayer));
    if (layer == newLayer) return;
    layer = newLayer;
    Notify(&Component::OnLayerChanged);
}

void Object::SetLayerRecursively(int newLayer) {
    SetLayer(newLayer);
    for (Object* child : children) child->SetLayerRecursively(newLayer);
}

void Object::SetActive(bool on) {
    if (activeSelf == on) return;
    activeSelf = on;
    Lifecycle::Refresh(*this);
}

Object& Object::Root() {
    return parent ? parent->Root() : *this;
}

void Object::SetParent(Object* newParent, Keep keep) {
    if (newParent == parent || doomed) return;
    // IsUnder is true for the object itself too, so this also refuses to make it its own parent.
    // Templates and running objects never mix in one tree.
    if (newParent && (newParent->IsUnder(*this) || newParent->dormant != dormant || newParent->dead)) {
        throw std::logic_error("\"" + Path() + "\" cannot be put under \"" + newParent->Path() + "\"");
    }
    // Read while the old parent still applies, since the world pose is derived from it.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = WorldScale();

    // A new root inherits the flag of the tree it leaves, which must be read before Attach
    // replaces `parent`.
    if (!newParent) kept = Root().kept;
    Detach();
    Attach(newParent);
    InvalidateWorldPose();
    if (keep == Keep::WorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        // With its own scale at one, WorldScale gives just what is inherited. A wanted 6 under an
        // inherited 2 then becomes a local 3. On an axis where the inherited scale is zero the
        // quotient is useless, and the mix selects 0 there instead.
        SetLocalScale(Vec3(1));
        Vec3 inherited = WorldScale();
        SetLocalScale(glm::mix(scale / inherited, Vec3(0), glm::equal(inherited, Vec3(0))));
    }
    // The remembered start of the step is a local pose under the old parent, so drawing must not
    // blend from it.
    ForgetStepStart();
    NotifySubtree(&Component::OnParentChanged);
    Lifecycle::Refresh(*this);
}

bool Object::IsUnder(const Object& ancestor) const {
    return this == &ancestor || (parent && parent->IsUnder(ancestor));
}

std::vector<Ref<Object>> Object::Children() const {
    return {children.begin(), children.end()};
}

int Object::SiblingIndex() const {
    return Siblings() ? IndexOf(*Siblings(), this) : 0;
}

void Object::SetSiblingIndex(int index) {
    std::vector<Object*>* siblings = Siblings();
    if (!siblings || std::erase(*siblings, this) == 0) return;
    // The index counts places after the removal: in A, B, C, D, moving A to 2 gives B, C, A, D.
    // Too large an index puts it last.
    siblings->insert(siblings->begin() + std::clamp(index, 0, Count(*siblings)), this);
    if (parent) parent->Notify(&Component::OnChildrenChanged);
}

Ref<Object> Object::FindChild(std::string_view path) const {
    // Ends the recursion: once every name is used up, the object reached is the answer.
    if (path.empty()) return const_cast<Object*>(this);
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    if (first == ".") return FindChild(rest);
    if (first == "..") return parent ? parent->FindChild(rest) : nullptr;
    for (const Object* child : children) {
        if (child->name != first) continue;
        // Siblings may share a name, so a dead end under one goes on to the next.
        if (Ref<Object> found = child->FindChild(rest)) return found;
    }
    return {};
}

std::vector<Object*>* Object::Siblings() const {
    if (parent) return &parent->children;
    // The root of a template belongs to no list, so callers must expect null.
    return dormant ? nullptr : &Scene::RootList();
}

void Object::Attach(Object* newParent) {
    parent = newParent;
    if (std::vector<Object*>* siblings = Siblings()) siblings->push_back(this);
    if (parent) parent->Notify(&Component::OnChildrenChanged);
}

void Object::Detach() {
    if (std::vector<Object*>* siblings = Siblings()) std::erase(*siblings, this);
    if (parent) parent->Notify(&Component::OnChildrenChanged);
}

void Object::Notify(void (Component::*notice)()) {
    // By index, with the size read anew each turn, because a notice may add components and so move
    // the vector's storage.
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i]->created) (components[i]->*notice)();
    }
}

void Object::NotifySubtree(void (Component::*notice)()) {
    Notify(notice);
    for (Object* child : children) child->NotifySubtree(notice);
}

Component& Object::Add(ComponentType& type) {
    if (dead) throw std::logic_error("\"" + Path() + "\" is destroyed");
    Component& component = *type.factory();
    component.object = this;
    component.type = &type;
    // A component added to an object already due for destruction shares its fate.
    component.doomed = doomed;
    components.push_back(&component);
    type.AddInstance(component);
    Lifecycle::Refresh(component);
    return component;
}

Component* Object::FindExact(const ComponentType& type) const {
    auto found = std::ranges::find(components, &type, &Component::type);
    return found == components.end() ? nullptr : *found;
}

/// Stops, and returns true, once the visitor does.
template <class Visitor>
bool Object::Visit(Reach reach, Visitor& visitor) const {
    for (Component* component : components) {
        if (visitor(*component)) return true;
    }
    if (reach == Reach::Self) return false;
    if (reach == Reach::Parents) return parent && parent->Visit(reach, visitor);
    for (const Object* child : children) {
        // Tests the child's own switch, not IsActive, so a search that starts on an inactive
        // object still reaches children that are switched on themselves.
        if ((child->activeSelf || reach == Reach::AllChildren) && child->Visit(reach, visitor)) return true;
    }
    return false;
}

TypeQuery::Match Object::Search(TypeQuery& query, Reach reach) const {
    TypeQuery::Match match;
    // Each test overwrites `match`, so if nothing fits, the result is the last failure, with a
    // null target.
    auto takeFirst = [&](Component& component) { return (match = query.Test(component)).target != nullptr; };
    Visit(reach, takeFirst);
    return match;
}

std::vector<TypeQuery::Match> Object::SearchAll(TypeQuery& query, Reach reach) const {
    std::vector<TypeQuery::Match> matches;
    auto takeAll = [&](Component& component) {
        if (TypeQuery::Match match = query.Test(component); match.target) matches.push_back(match);
        return false;
    };
    Visit(reach, takeAll);
    return matches;
}

}  // namespace brambleton
