#include "engine/assets/template.h"

#include <fmt/format.h>

#include <utility>

#include "engine/assets/assets.h"
#include "engine/assets/cloner.h"
#include "engine/assets/object_loader.h"
#include "engine/assets/template_afresh.h"
#include "engine/scene/lifecycle/lifecycle.h"
#include "engine/scene/objects/component.h"
#include "engine/system/containers.h"
#include "engine/system/scope_exit.h"

namespace brambleton {
namespace {

StringMap<Blueprint>& Blueprints() {
    static auto& blueprints = *new StringMap<Blueprint>;
    return blueprints;
}

std::string_view FileNameOf(std::string_view name) {
    return name.substr(0, name.find(':'));
}

std::string AssetPathOf(std::string_view fileName) {
    return fmt::format("templates/{}.xml", fileName);
}

Blueprint& Store(const std::string& name, Blueprint blueprint) {
    Blueprint& kept = Blueprints()[name];
    if (kept.top) kept.top->Destroy();
    return kept = std::move(blueprint);
}

std::vector<std::string> namesBeingLoaded;

/// For each build of a template or scene under way, one inside another, the template files that it was the first to
/// read and that nothing outside the builds had asked for.
std::vector<std::vector<std::string>> readForBuilds;

/// What a build makes holds copies of the files it reads, so a file is kept only until the build that read it ends,
/// and read again if something asks for it later; a template that contains another holds a whole copy of it, and a
/// file kept for a scene's whole build would stand beside each copy made of it. The objects go at once rather than
/// at the end of the frame, as nothing but the files held them. Files asked for outside any build are kept for the
/// run.
void Forget(const std::vector<std::string>& fileNames) {
    for (const std::string& fileName : fileNames) {
        auto found = Blueprints().find(fileName);
        if (found == Blueprints().end()) continue;
        if (found->second.top) Lifecycle::DestroyAndFree(*found->second.top);
        Blueprints().erase(found);
    }
}

Blueprint& Load(const std::string& name, const ContentNode& root) {
    if (Contains(namesBeingLoaded, name)) throw std::runtime_error("the template " + name + " contains itself");
    namesBeingLoaded.push_back(name);
    ScopeExit finish([] { namesBeingLoaded.pop_back(); });
    TemplateBuild build;
    return Store(name, ObjectLoader::LoadTemplate(root, name));
}

Object& MakeSleepingCopy(const Object& original, const Placement& placement) {
    Object& copy = Cloner::Clone(original, placement.parent, placement.parent && placement.parent->IsTemplate());
    if (placement.position) copy.SetPosition(*placement.position);
    if (placement.rotation) copy.SetRotation(*placement.rotation);
    return copy;
}

void Wake(Object& copy, const Placement& placement) {
    if (placement.active) copy.SetActive(*placement.active);
    Lifecycle::Refresh(copy);
}

}  // namespace

const Blueprint& GetBlueprint(std::string_view fileName) {
    if (auto found = Blueprints().find(fileName); found != Blueprints().end()) return found->second;

    std::string name(fileName);
    Blueprint& loaded = Load(name, ContentNode::Load(AssetPathOf(fileName)));
    if (!readForBuilds.empty()) readForBuilds.back().push_back(std::move(name));
    return loaded;
}

TemplateBuild::TemplateBuild() {
    readForBuilds.emplace_back();
}

TemplateBuild::~TemplateBuild() {
    std::vector<std::string> read = std::move(readForBuilds.back());
    readForBuilds.pop_back();
    Forget(read);
}

Ref<Object> Instantiate(const Object& original, const Placement& placement) {
    Ref<Object> copy = &MakeSleepingCopy(original, placement);
    Wake(*copy, placement);
    return copy;
}

Component& InstantiateComponent(const Component& original, const Placement& placement) {
    int index = IndexOf(original.GetObject().Components(), &original);
    if (index < 0) throw std::logic_error("A destroyed " + original.Type().Name() + " cannot be copied");
    Object& copy = MakeSleepingCopy(original.GetObject(), placement);
    Component& twin = *copy.Components()[index];
    Wake(copy, placement);
    return twin;
}

Object& InstantiateAfresh(std::string_view name, const Placement& placement) {
    Object* copy = nullptr;
    {
        TemplateBuild build;
        copy = &MakeSleepingCopy(Templates::Get(name), placement);
    }
    Wake(*copy, placement);
    return *copy;
}

namespace Templates {

bool Exists(std::string_view name) {
    std::string_view file = FileNameOf(name);
    return Blueprints().contains(file) || Contains(namesBeingLoaded, file) || Assets::Find(AssetPathOf(file));
}

Object& Get(std::string_view name) {
    std::string_view fileName = FileNameOf(name);
    Object& top = *GetBlueprint(fileName).top;
    if (fileName == name) return top;
    if (Ref<Object> child = top.FindChild(name.substr(fileName.size() + 1))) return *child;
    throw std::runtime_error(fmt::format("there is no template {}", name));
}

TypeQuery::Match GetComponent(std::string_view name, TypeQuery& query) {
    if (TypeQuery::Match match = Get(name).Search(query, Object::Reach::Self); match.target) return match;
    throw std::runtime_error(fmt::format("the template {} has no {}", name, TypeName(query.Wanted())));
}

Object& Define(const std::string& name, std::string_view xml) {
    return *Load(name, ContentNode::Parse(xml, name)).top;
}

Object& Derive(const std::string& name, const Object& original) {
    return *Store(name, {&Cloner::CloneAsTemplate(original, name)}).top;
}

}  // namespace Templates
}  // namespace brambleton
