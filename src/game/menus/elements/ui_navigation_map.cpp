/*
 * Keeps the current node of a selection graph, beginning at the configured start. An event is
 * offered to the current node first, and only one it has no use for can move the selection.
 */
#include "game/menus/elements/ui_navigation_map.h"

#include "game/menus/elements/ui_navigation_node.h"

namespace brambleton {

REGISTER_COMPONENT(UINavigationMap);

void UINavigationMap::Describe(Fields& fields) {
    fields.Optional("startNode", startNode);
}

void UINavigationMap::OnCreate() {
    currentNode = startNode;
    SelectCurrent();
}

void UINavigationMap::SelectCurrent() {
    if (currentNode) currentNode->SetSelected(true);
}

bool UINavigationMap::HandleInputEvent(InputEvent& event) {
    // Without a current node the event counts as dealt with.
    if (!currentNode || currentNode->HandleInputEvent(event)) return true;

    UINavigationNode* next = currentNode->NeighbourFor(event);
    if (!next) return false;
    currentNode->SetSelected(false);
    currentNode = next;
    SelectCurrent();
    return true;
}

}  // namespace brambleton
