#pragma once

#include <string>
#include <vector>

#include "engine/assets/content_node.h"
#include "engine/scene/objects/ref.h"

namespace brambleton {

class Component;
class Object;

/// A loaded template file.
struct Blueprint {
    /// A field that users of the template set by an attribute.
    struct ExposedField {
        std::string name;
        std::string path;
        std::string component;
        std::string field;
    };

    Object* top = nullptr;
    std::vector<ExposedField> exposed;
    bool isAbstract = false;
};

/// Loads on first use; throws if the file is missing or malformed. A file first read while a `TemplateBuild` lives is
/// forgotten when the innermost one ends.
const Blueprint& GetBlueprint(std::string_view fileName);

/// Spans the making of a template or a scene. The template files read for it, and for nothing before, are forgotten
/// when it ends, since what it made holds copies of them: a template's own when it is built, the templates that a
/// scene names when the scene is. A file that two templates of a build contain is read for each.
class TemplateBuild {
public:
    TemplateBuild();
    ~TemplateBuild();
    TemplateBuild(const TemplateBuild&) = delete;
    TemplateBuild& operator=(const TemplateBuild&) = delete;
};

/// Builds the objects of a scene or template file, asleep. All objects are made before any field is set, so a
/// reference may point anywhere in the file. Private to the assets and scene folders.
class ObjectLoader {
public:
    static Blueprint LoadTemplate(const ContentNode& root, const std::string& name);

    /// The answer is a holder whose children are the scene's top objects.
    static Object& LoadScene(const ContentNode& root);

    /// Throws for what can be told of a scene file without building it: that it is one `<scene>` of objects, and
    /// that every template file it names is there. A scene can so be refused while the scene before still stands.
    static void CheckSceneOutline(const ContentNode& root);

    /// Turns the holder's children into roots of the scene, still asleep, and discards the holder.
    static std::vector<Object*> Release(Object& holder);

private:
    /// Fields to set once every object exists.
    struct Assignment {
        Ref<Component> component;
        Object* pathStart;
        ContentNode element;
    };

    struct Check {
        Ref<Component> component;
        const ContentNode* element;
    };

    template <class Action>
    void Build(Action buildObjects);

    Object& AddObject(const ContentNode& element, Object* parent);
    void Shape(Object& object, const ContentNode& element, const Blueprint* base);
    void SetAttribute(Object& object, const ContentNode& element, const std::string& name, const std::string& value,
                      const Blueprint* base);
    void Override(Object& object, const ContentNode& element);
    void ShapeComponent(Object& object, const ContentNode& element, std::vector<Component*>& inherited);
    void Expose(const ContentNode& element);
    void CheckAllUnder(Object& object, const ContentNode& element);
    static Component& ExposedComponent(Object& top, const Blueprint::ExposedField& exposed);
    static void Wake(Object& object);

    Blueprint result;
    std::vector<Assignment> assignments;
    std::vector<Check> checks;
};

}  // namespace brambleton
