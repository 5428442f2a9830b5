/*
 * Sets the waiting text on the first update after each enabling; for the host it then asks the
 * matchmaker every frame until the public address is known, and shows that once.
 */
#include "game/online/matchmaking/skill/lobby_waiting_text.h"

#include "engine/assets/localization.h"
#include "engine/ui/label.h"
#include "game/online/matchmaking/matchmaker.h"

namespace brambleton {
namespace {

constexpr std::string_view Unassigned = "UNASSIGNED";

}  // namespace

REGISTER_COMPONENT(LobbyWaitingText);

void LobbyWaitingText::Describe(Fields& fields) {
    fields.Optional("isHost", isHost);
}

void LobbyWaitingText::OnCreate() {
    ipLabel = GetObject().Find<Label>();
}

void LobbyWaitingText::OnEnable() {
    // A screen that is opened again must start from the waiting text, not from the address shown
    // last time.
    firstUpdate = true;
    textReplaced = false;
}

void LobbyWaitingText::OnUpdate() {
    if (!ipLabel) return;
    if (std::exchange(firstUpdate, false)) {
        ipLabel->SetText(Localization::Translate(isHost ? "Title/GatheringNetwork" : "Title/WaitForPlayerConfirm"));
    }
    if (!isHost || textReplaced) return;
    externalIP = Matchmaker::Instance().MyExternalIP();
    if (externalIP.find(Unassigned) == std::string::npos) {
        ipLabel->SetText(externalIP);
        textReplaced = true;
    }
}

}  // namespace brambleton
