#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class UIControl;
struct InputEvent;

/// One stop in a menu's navigation graph.
/// No scene of the game builds one: its menus are the book and the tablet, which cursors point at, not a pad's walk.
class UINavigationNode : public Component {
public:
    /// Ahead of its map, which selects the first node when it is created.
    static constexpr int HookPriority = -1;

    void Describe(Fields& fields) override;

    bool HandleInputEvent(InputEvent& event);
    void SetSelected(bool selected);

    /// The neighbour to which the event leads, if it is the press of a direction that has one.
    UINavigationNode* NeighbourFor(const InputEvent& event) const;

private:
    void OnCreate() override { SetSelected(false); }

    Ref<UIControl> control;
    Ref<UINavigationNode> up, down, left, right;
};

}  // namespace brambleton
