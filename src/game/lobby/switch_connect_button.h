#pragma once

#include "engine/scene/objects/component.h"

namespace brambleton {

class PickableButton;
class PickCursor;
class TabletButton;

/// A button, on the tablet or in the menu book, that waits for the back end to sign in and then checks the main
/// user. Once pressed it stays working: the online menu that follows replaces it.
class SwitchConnectButton : public Component {
public:
    void Describe(Fields& fields) override;

    bool connected() const { return true; }
    void setWorking(bool working);
    /// Shows or hides whichever of its forms the scene has.
    void Show(bool show);
    void Hide() { Show(false); }
    void TryConnect(PickCursor* cursor);

private:
    void OnStart() override;

    Ref<Object> Spinner;
    Ref<TabletButton> tabletButton;
    Ref<PickableButton> pickableButton;
};

}  // namespace brambleton
