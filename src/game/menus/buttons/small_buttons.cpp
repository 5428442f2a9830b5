/*
 * Small buttons that add one behaviour each to the common pickable button. On a press, the base
 * class handles it first and the button's own effect follows, while holding is worked out afresh
 * whenever it is asked for.
 */
#include "game/menus/buttons/small_buttons.h"

#include "engine/system/os/clipboard.h"
#include "engine/ui/label.h"
#include "game/cursors/pick_cursor.h"
#include "game/menus/user_message_manager.h"
#include "game/online/backend/session/game_sparks_manager.h"

namespace brambleton {

REGISTER_COMPONENT(GenericButton);
REGISTER_COMPONENT(HoldableButton);
REGISTER_COMPONENT(ClipboardCopyButton);
REGISTER_COMPONENT(SwitchSetupControllers);

void GenericButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Optional("OnClick", OnClick);
}

void GenericButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    for (const Call& call : OnClick) call.Invoke(&cursor);
}

bool HoldableButton::IsHeld(bool withSprint) const {
    // An inactive button is never held, and null cursors are skipped. With `withSprint`, one
    // cursor must do both: one holding while another sprints doesn't count.
    return GetObject().IsActive() && std::ranges::any_of(HoveredCursors, [=](const Cursor* cursor) {
               return cursor && cursor->Held() && (!withSprint || cursor->Sprinting());
           });
}

void ClipboardCopyButton::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("textToCopy", textToCopy);
    fields.Optional("adminOnly", adminOnly);
}

void ClipboardCopyButton::OnStart() {
    const GameSparksManager* backEnd = GameSparksManager::Instance();
    if (!adminOnly || !backEnd || !backEnd->MainUserIsAdmin()) return GetObject().Destroy();
    PickableButton::OnStart();
}

void ClipboardCopyButton::OnAccept(PickCursor& cursor) {
    PickableButton::OnAccept(cursor);
    // The label is read at the press, so the copy has its current text. Without a message manager
    // the copy still happens, just unannounced.
    Clipboard::SetText(textToCopy->Text());
    if (UserMessageManager* messages = UserMessageManager::Instance())
        messages->UserMessage("Copied text to clipboard", false);
}

}  // namespace brambleton
