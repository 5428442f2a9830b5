/*
 * Turns a change of the check box into a request to freeze or unfreeze the lobby's code, and puts
 * the box back when the request fails. OnCheckboxValueChanged sets freezeChange and disables the
 * box before it asks; Answered undoes both, after success and failure alike. OnCreate has to run
 * before UpdateCheckboxState, which moves the invite button between its recorded place and the
 * group's.
 */
#include "game/tablet/widgets/tablet_freeze_lobby_group.h"

#include "game/core/rules/settings/game_settings.h"
#include "game/online/backend/session/braincloud_manager.h"
#include "game/online/matchmaking/matchmaker.h"
#include "game/tablet/widgets/tablet_toggles.h"

namespace brambleton {

REGISTER_COMPONENT(TabletFreezeLobbyGroup);

void TabletFreezeLobbyGroup::Describe(Fields& fields) {
    fields.Required("freezeCheckbox", freezeCheckbox);
    fields.Required("inviteButton", inviteButton);
    fields.Operation<&TabletFreezeLobbyGroup::UpdateCheckboxState>("UpdateCheckboxState");
    fields.Operation<&TabletFreezeLobbyGroup::OnCheckboxValueChanged>("OnCheckboxValueChanged");
}

void TabletFreezeLobbyGroup::OnCreate() {
    inviteButtonPosition = inviteButton->LocalPosition();
}

void TabletFreezeLobbyGroup::UpdateCheckboxState() {
    if (!Matchmaker::Instance().IsLobbyOwner()) {
        inviteButton->SetLocalPosition(GetObject().LocalPosition());
        GetObject().SetActive(false);
        return;
    }
    inviteButton->SetLocalPosition(inviteButtonPosition);
    GetObject().SetActive(true);
    if (freezeChange) freezeCheckbox->SetValue(!GameSettings::GetInstance().frozenLobbyCode.empty(), true);
    freezeChange = false;
}

void TabletFreezeLobbyGroup::OnCheckboxValueChanged() {
    if (freezeChange || !Matchmaker::Instance().IsLobbyOwner()) return;
    freezeChange = true;
    freezeCheckbox->SetDisabled(true);
    const bool ticked = freezeCheckbox->Value();
    // The callback holds a Ref and tests it, in case the answer arrives when this component is
    // gone. It also carries the state that was asked for, so a failure can restore the opposite
    // one.
    auto answer = [self = Ref<TabletFreezeLobbyGroup>(this), ticked](bool success) {
        if (self) self->Answered(success, ticked);
    };
    if (ticked) {
        // Only a lobby on the back end has a code to keep; a local record refuses to give one.
        const MatchmakingLobby* lobby = Matchmaker::CurrentMatchmakingLobby();
        if (!lobby || !lobby->IsValid()) return Answered(false, ticked);
        BraincloudManager::FreezeLobbyCode(lobby->GetLobbyCode(), answer);
    } else {
        BraincloudManager::UnfreezeLobbyCode(answer);
    }
}

void TabletFreezeLobbyGroup::Answered(bool success, bool wasTicked) {
    // A failed tick becomes unticked again and a failed untick ticked. The flag is still set here,
    // so a change handler called from SetValue would return at once.
    if (!success) freezeCheckbox->SetValue(!wasTicked, false);
    freezeChange = false;
    freezeCheckbox->SetDisabled(false);
}

}  // namespace brambleton
