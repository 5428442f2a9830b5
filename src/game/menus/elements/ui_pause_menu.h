#pragma once

#include "game/menus/elements/ui_menu.h"

namespace brambleton {

/// A menu that keeps the game paused until it is closed for good, rather than left for another menu.
/// No scene of the game builds one: its menus are the book and the tablet, which cursors point at, not a pad's walk.
class UIPauseMenu : public UIMenu {
public:
    void Describe(Fields& fields) override;

    void Pause();
    void Unpause();

    void Show(bool useTransition) override;
    void Hide(bool useTransition) override { Hide(useTransition, true); }

    /// `pauseOnHide` false leaves the pause flag alone.
    void Hide(bool useTransition, bool pauseOnHide);
    void ReceiveEvent(InputEvent& event) override;

private:
    void OnUpdate() override;
    void OnBack() override;

    bool firstFrame = true;  ///< So that the press which opened it does not also act in it.
};

}  // namespace brambleton
