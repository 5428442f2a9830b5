/*
 * Turns the parsed XML of a template or scene into a tree of sleeping objects, in two phases.
 * While the elements are walked, objects and components are made, copied or removed, and the
 * object attributes take effect at once. Component fields are only queued, in `assignments`, with
 * a matching entry in `checks`. `Build` then loads the queued fields in order and runs the checks
 * last, so these see the final values. The queues refer to components by `Ref`, which lets a later
 * element remove a component that already has entries.
 */
#include "engine/assets/object_loader.h"

#include <fmt/format.h>

#include "engine/assets/cloner.h"
#include "engine/assets/template.h"
#include "engine/scene/objects/component.h"
#include "engine/scene/objects/layers.h"
#include "engine/system/containers.h"

namespace brambleton {
namespace {

bool IsSet(const ContentNode& element, std::string_view flag) {
    return element.Blame(flag, [&] { return ParseBool(element.Attribute(flag).value_or("false")); });
}

// Components that the text leaves out keep `missing`, but a lone number fills all three. For a
// scale, one number 2 gives (2, 2, 2), while 2 and 3 give (2, 3, 1).
Vec3 ParseVector(std::string_view text, size_t least, float missing) {
    Vec3 vector(missing);
    return ParseFloats(text, {&vector.x, 3}, least) == 1 ? Vec3(vector.x) : vector;
}

/// False if objects have no such attribute.
bool SetObjectAttribute(Object& object, std::string_view name, const std::string& value) {
    if (name == "name") {
        object.SetName(value);
    } else if (name == "tag") {
        object.SetTag(value);
    } else if (name == "layer") {
        object.SetLayer(Layers::Index(value));
    } else if (name == "layerBelow") {
        // `Shape` handles attributes before child elements, so this reaches only children that
        // exist already, such as those of a clone. A plain `<object>` added later takes its
        // parent's layer in `AddObject`.
        object.SetLayerRecursively(Layers::Index(value));
    } else if (name == "active") {
        object.SetActive(ParseBool(value));
    } else if (name == "position") {
        object.SetLocalPosition(ParseVector(value, 2, 0));
    } else if (name == "angle") {
        object.SetLocalAngle(ParseNumber<float>(value));
    } else if (name == "rotation") {
        object.SetLocalRotation(FromEuler(ParseVector(value, 3, 0)));
    } else if (name == "scale") {
        object.SetLocalScale(ParseVector(value, 1, 1));
    } else {
        return false;
    }
    return true;
}

// Tests only that the file exists: for "pieces/saw:Art/Blade" that is pieces/saw, and the child is
// not looked for until the build.
void CheckTemplateFiles(const ContentNode& element) {
    if (auto name = element.Attribute("template"); name && !Templates::Exists(*name)) {
        element.Fail(fmt::format("template: there is no template {}", *name));
    }
    for (const ContentNode& child : element.children) CheckTemplateFiles(child);
}

const ComponentType& TypeNamed(std::string_view name) {
    if (const ComponentType* type = ComponentType::Named(name)) return *type;
    throw std::runtime_error(fmt::format("there is no component {}", name));
}

}  // namespace

template <class Action>
void ObjectLoader::Build(Action buildObjects) {
    try {
        buildObjects();
        for (const auto& [component, pathStart, element] : assignments) {
            // A later `remove` may have destroyed the component. Its `pathStart` may be gone with
            // it, so the entry has to be skipped before that pointer is used.
            if (!component) continue;
            // Neither name is a field: "enabled" is applied on the next line, and `ShapeComponent`
            // has already acted on "add".
            Fields::Of(*component).Load(element, pathStart, {"enabled", "add"});
            if (element.Attribute("enabled")) component->SetEnabled(IsSet(element, "enabled"));
        }
        for (const Check& check : checks) {
            // An abstract template may leave required fields unset. Whoever copies it queues the
            // checks again through `CheckAllUnder`.
            if (!check.component || result.isAbstract) continue;
            check.element->Blame(check.component->Type().Name(), [&] {
                Fields::Of(*check.component).CheckRequired();
                check.component->Validate();
            });
        }
    } catch (...) {
        // Destroys the half-built tree. There is no top yet if the failure came before the first
        // object was made.
        if (result.top) result.top->DestroyNow();
        throw;
    }
}

Blueprint ObjectLoader::LoadTemplate(const ContentNode& root, const std::string& name) {
    if (root.name != "object") root.Fail("a template is one <object>");
    ObjectLoader loader;
    loader.result.isAbstract = IsSet(root, "abstract");
    loader.Build([&] {
        Object& top = loader.AddObject(root, nullptr);
        top.templateName = name;
        // Exposing waits until the whole tree is made, because `Expose` looks up the component
        // that each entry names.
        for (const ContentNode& child : root.children) {
            if (child.name == "expose") child.Blame("<expose>", [&] { loader.Expose(child); });
        }
    });
    return std::move(loader.result);
}

void ObjectLoader::CheckSceneOutline(const ContentNode& root) {
    if (root.name != "scene") root.Fail("a scene is one <scene>");
    for (const ContentNode& child : root.children) {
        if (child.name != "object") child.Fail("a scene holds only objects");
        CheckTemplateFiles(child);
    }
}

Object& ObjectLoader::LoadScene(const ContentNode& root) {
    CheckSceneOutline(root);
    // Has to live through the whole of `Build`, since `Shape` reads exposed fields straight from
    // the kept blueprints.
    TemplateBuild build;
    ObjectLoader loader;
    loader.result.top = new Object("", nullptr, true);
    loader.Build([&] {
        for (const ContentNode& child : root.children) loader.AddObject(child, loader.result.top);
    });
    return *loader.result.top;
}

std::vector<Object*> ObjectLoader::Release(Object& holder) {
    // Emptying the holder's list first keeps the objects from being destroyed along with the
    // holder.
    std::vector<Object*> tops = std::exchange(holder.children, {});
    for (Object* top : tops) {
        Wake(*top);
        top->Attach(nullptr);
    }
    holder.DestroyNow();
    return tops;
}

// Only clears the flag, here and on everything below; it calls no hooks.
void ObjectLoader::Wake(Object& object) {
    object.dormant = false;
    for (Object* child : object.children) Wake(*child);
}

Object& ObjectLoader::AddObject(const ContentNode& element, Object* parent) {
    Object* object = nullptr;
    const Blueprint* base = nullptr;
    if (auto name = element.Attribute("template")) {
        const Object& original = element.Blame("template", [&]() -> Object& { return Templates::Get(*name); });
        const Blueprint& file = GetBlueprint(name->substr(0, name->find(':')));
        // Exposed paths start at the template's top object, so a copy of just a child gets no
        // `base` and takes no exposed attributes.
        if (&original == file.top) base = &file;
        object = &Cloner::Clone(original, parent, true);
        if (file.isAbstract) CheckAllUnder(*object, element);
    } else {
        object = new Object(std::string(element.RequiredAttribute("name")), parent, true);
        if (parent) object->layer = parent->layer;
    }
    // Must come before `Shape`, which compares against `result.top` to accept `<expose>`, and lets
    // `Build` clean up if shaping throws. A template made from another also passes on the fields
    // exposed there.
    if (!parent) {
        result.top = object;
        if (base) result.exposed = base->exposed;
    }
    Shape(*object, element, base);
    return *object;
}

void ObjectLoader::Shape(Object& object, const ContentNode& element, const Blueprint* base) {
    // Exposed attributes are queued ahead of the component elements below, so where both set one
    // field, the component element is loaded last and wins.
    for (const auto& [name, value] : element.attributes) SetAttribute(object, element, name, value, base);

    // A copy, as `ShapeComponent` strikes out each component it matches. With one inherited
    // component of a type, the first element of that type changes it and a second adds another.
    std::vector<Component*> inherited = object.components;
    for (const ContentNode& child : element.children) {
        if (child.name == "object") {
            AddObject(child, &object);
        } else if (child.name == "override") {
            Override(object, child);
        } else if (child.name != "expose") {
            ShapeComponent(object, child, inherited);
        } else if (&object != result.top) {
            child.Fail("<expose> belongs in a template's top object");
        }
    }
}

void ObjectLoader::SetAttribute(Object& object, const ContentNode& element, const std::string& name,
                                const std::string& value, const Blueprint* base) {
    // These are read elsewhere: `path` by `Override`, `template` by `AddObject` and `abstract` by
    // `LoadTemplate`.
    if (element.name == "override" ? name == "path" : name == "template" || name == "abstract") return;
    element.Blame(name, [&] {
        bool known = SetObjectAttribute(object, name, value);
        // The loop runs on after a match, so one attribute can set several fields, or an object
        // property and a field together.
        for (const Blueprint::ExposedField& exposed :
             base ? base->exposed : std::span<const Blueprint::ExposedField>()) {
            if (exposed.name != name) continue;
            known = true;
            Component& component = ExposedComponent(object, exposed);
            // Stands in for a component element written by the user: setting an exposed `speed` of
            // `Mover` to 3 acts like a `Mover` element with speed="3", at the same file and line.
            ContentNode setting{exposed.component, {}, {{exposed.field, value}}, {}, element.file, element.line};
            assignments.push_back({&component, &object, std::move(setting)});
            // Checks keep a bare pointer, so this one points to the user's element, which outlives
            // the build, and not to the local `setting`.
            checks.push_back({&component, &element});
        }
        if (!known) throw std::runtime_error("an object has no such attribute");
    });
}

void ObjectLoader::Override(Object& object, const ContentNode& element) {
    std::string_view path = element.RequiredAttribute("path");
    Object* target = element.Blame("path", [&] { return FieldSource{path, nullptr, &object}.FindObject(); });
    if (!target || target == &object || !target->IsUnder(object)) element.Fail("<override> needs the path of a child");
    if (IsSet(element, "remove")) return target->DestroyNow();

    // A child that came from a template of its own still takes that template's attributes.
    bool isWholeTemplate = !target->templateName.empty() && target->templateName.find(':') == std::string::npos;
    // The child's file may have been forgotten once the template around it was built;
    // `GetBlueprint` then reads it again.
    Shape(*target, element, isWholeTemplate ? &GetBlueprint(target->templateName) : nullptr);
}

void ObjectLoader::ShapeComponent(Object& object, const ContentNode& element, std::vector<Component*>& inherited) {
    ComponentType* type = ComponentType::Named(element.name);
    if (!type) element.Fail("there is no component " + element.name);

    Component* component = nullptr;
    auto same = std::ranges::find_if(inherited, [type](const Component* c) { return &c->Type() == type; });
    // `add` skips the match, so a new component is made even beside an inherited one of the same
    // type.
    if (same != inherited.end() && !IsSet(element, "add")) {
        component = *same;
        inherited.erase(same);
    }
    if (IsSet(element, "remove")) {
        if (!component) element.Fail("there is no " + element.name + " to remove");
        return component->DestroyComponentNow();
    }
    if (!component) component = &object.Add(*type);
    assignments.push_back({component, &object, element});
    checks.push_back({component, &element});
}

void ObjectLoader::Expose(const ContentNode& element) {
    std::string_view field = element.RequiredAttribute("field");
    size_t dot = field.find('.');
    // The split is at the first dot: "Mover.speed" gives component "Mover" and field "speed".
    Blueprint::ExposedField exposed{std::string(element.RequiredAttribute("name")),
                                    std::string(element.Attribute("path").value_or(".")),
                                    std::string(field.substr(0, dot)), std::string(field.substr(dot + 1))};
    Component& component = ExposedComponent(*result.top, exposed);
    // "enabled" passes without a lookup because `Build` applies it itself.
    if (exposed.field != "enabled" && !Fields::Of(component).Find(exposed.field)) {
        throw std::runtime_error(fmt::format("there is no field {}", field));
    }
    result.exposed.push_back(std::move(exposed));
}

// Resolves the path from whichever object is given: the template's own top when exposing, the
// user's copy when setting. It throws if the copy no longer has that component.
Component& ObjectLoader::ExposedComponent(Object& top, const Blueprint::ExposedField& exposed) {
    Object* holder = FieldSource{exposed.path, nullptr, &top}.FindObject();
    if (Component* component = holder ? holder->FindExact(TypeNamed(exposed.component)) : nullptr) return *component;
    throw std::runtime_error(fmt::format("there is no {} at \"{}\"", exposed.component, exposed.path));
}

// Runs before the copy is shaped, so it covers what was cloned; components added afterwards queue
// their own checks.
void ObjectLoader::CheckAllUnder(Object& object, const ContentNode& element) {
    for (const Ref<Component>& component : object.FindAllInChildren<Component>(Inactive::Include)) {
        checks.push_back({component, &element});
    }
}

}  // namespace brambleton
