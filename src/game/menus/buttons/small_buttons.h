#pragma once

#include "engine/assets/call.h"
#include "game/menus/buttons/pickable_button.h"

namespace brambleton {

/// Does what content has bound to it. An operation that takes a `PickCursor` gets the one that pressed.
class GenericButton : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;
    void RemoveAllClickListeners() { OnClick.clear(); }

private:
    std::vector<Call> OnClick;
};

/// Tells whether some cursor is holding accept on it.
class HoldableButton : public PickableButton {
public:
    bool Held() const { return IsHeld(false); }
    bool HeldWithSprint() const { return IsHeld(true); }

private:
    bool IsHeld(bool withSprint) const;
};

/// Lets an administrator copy a text. For anyone else it removes itself.
class ClipboardCopyButton : public PickableButton {
public:
    void Describe(Fields& fields) override;
    void OnAccept(PickCursor& cursor) override;

private:
    void OnStart() override;

    Ref<Label> textToCopy;
    bool adminOnly = false;
};

/// Marks the entry for a console's controller set-up, which has no job here, so no page of this platform has one.
class SwitchSetupControllers : public PickableButton {};

}  // namespace brambleton
