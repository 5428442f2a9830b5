#pragma once

#include <vector>

#include "engine/scene/objects/component.h"
#include "game/input/input_receiver.h"

namespace brambleton {

class UIElement;
class UINavigationMap;

/// Shows and hides the elements under it together, and lets a controller walk among them.
/// No scene of the game builds one: its menus are the book and the tablet, which cursors point at, not a pad's walk.
class UIMenu : public Component, public InputReceiver {
public:
    void Describe(Fields& fields) override;

    virtual void Show(bool useTransition);
    virtual void Hide(bool useTransition);
    void ReceiveEvent(InputEvent& event) override;

    /// The switch happens at the next update; the last request wins.
    virtual void GoToMenu(UIMenu* menu) { nextMenu = menu; }

    bool Visible() const { return visible; }

    int AssociatedPlayer = 0;  ///< The only local player who may drive it, or 0 for all.

protected:
    void OnStart() override;
    void OnUpdate() override;

    virtual void OnBack() { GoToMenu(PreviousMenu); }

    Ref<UIMenu> PreviousMenu;
    Ref<UIMenu> nextMenu;

private:
    bool IsFromItsPlayer(const InputEvent& event) const;

    Ref<UINavigationMap> navMap;
    bool StartVisible = false;

    std::vector<Ref<UIElement>> elements;
    bool visible = false;
};

}  // namespace brambleton
