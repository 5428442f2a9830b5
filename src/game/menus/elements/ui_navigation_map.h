#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class UINavigationNode;
struct InputEvent;

/// Moves a menu's selection from node to node. It stops where a node has no neighbour.
/// No scene of the game builds one: its menus are the book and the tablet, which cursors point at, not a pad's walk.
class UINavigationMap : public Component {
public:
    void Describe(Fields& fields) override;

    /// Tells whether the event is dealt with.
    bool HandleInputEvent(InputEvent& event);
    void SelectCurrent();

private:
    void OnCreate() override;

    Ref<UINavigationNode> startNode;
    Ref<UINavigationNode> currentNode;
};

}  // namespace brambleton
