#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

// Components that scenes may carry, and that do nothing while the game runs.

/// Marks the game state of a development build.
class Debugger : public Component {};

/// Holds a routine for a content tool to step. No tool of ours steps one, so the finished scenes keep none.
class EditorRoutineRunner : public Component {
public:
    void EditorUpdate() {
        if (routine) routine.Step();
    }

    Routine routine;
};

/// A designer's note of the sorting order that an object is meant to have. Nothing reads it.
class UniqueSpriteOrder : public Component {
public:
    void Describe(Fields& fields) override { fields.Optional("baseLayerNumber", baseLayerNumber); }

private:
    int baseLayerNumber = 0;
};

}  // namespace brambleton
