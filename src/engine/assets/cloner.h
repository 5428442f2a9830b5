#pragma once

#include <vector>

#include "engine/scene/objects/component_type.h"

namespace brambleton {

class Object;

/// Which objects and components were copied together, and to what.
class CloneMap {
public:
    /// The same place in the copy of `original`, or `original` itself if that was not copied.
    TypeQuery::Match Remap(TypeQuery::Match original) const;

private:
    friend class Cloner;

    struct Pair {
        uint32_t serial;
        const Tracked* original;
        Tracked* copy;
    };

    std::vector<Pair> pairs;  ///< Sorted by the original's serial.
};

/// Copies a tree of objects. The copy is left asleep: no hook has run. Private to the assets folder.
class Cloner {
public:
    static Object& Clone(const Object& original, Object* parent, bool asTemplate);
    static Object& CloneAsTemplate(const Object& original, const std::string& templateName);

private:
    Object& CopyStructure(const Object& original, Object* parent, bool asTemplate);
    void CopyFields();

    CloneMap map;
    std::vector<std::pair<Component*, Component*>> components;
};

}  // namespace brambleton
