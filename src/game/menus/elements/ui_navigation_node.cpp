/*
 * Joins a control to as many as four neighbours. Input and selection pass through to the control;
 * a node without one uses no event itself, but can still lead to its neighbours.
 */
#include "game/menus/elements/ui_navigation_node.h"

#include "game/input/input_event.h"
#include "game/menus/elements/ui_control.h"

namespace brambleton {

REGISTER_COMPONENT(UINavigationNode);

void UINavigationNode::Describe(Fields& fields) {
    fields.Optional("control", control);
    fields.Optional("up", up);
    fields.Optional("down", down);
    fields.Optional("left", left);
    fields.Optional("right", right);
}

bool UINavigationNode::HandleInputEvent(InputEvent& event) {
    return control && control->HandleInputEvent(event);
}

void UINavigationNode::SetSelected(bool selected) {
    if (control) selected ? control->Select() : control->Deselect();
}

// The first direction that matches decides, so a missing link there gives null without trying the
// others.
UINavigationNode* UINavigationNode::NeighbourFor(const InputEvent& event) const {
    if (event.IsPress(InputKey::OrthoUp)) return up;
    if (event.IsPress(InputKey::OrthoDown)) return down;
    if (event.IsPress(InputKey::OrthoLeft)) return left;
    if (event.IsPress(InputKey::OrthoRight)) return right;
    return nullptr;
}

}  // namespace brambleton
