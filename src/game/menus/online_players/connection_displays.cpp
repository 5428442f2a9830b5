/*
 * Presents the state of the network in four independent components. The bars draw a quality that
 * is set on them, while the indicator polls the session and shows a warning text. The other two
 * write traffic totals to labels and look up networked objects by id.
 */
#include "game/menus/online_players/connection_displays.h"

#include "engine/assets/localization.h"
#include "engine/net/net.h"
#include "engine/system/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/input/controller.h"
#include "game/input/input_event.h"
#include "game/net/lobby_manager.h"

namespace brambleton {

using enum ConnectionQuality;

REGISTER_COMPONENT(ConnectionQualityBars);
REGISTER_COMPONENT(ConnectionQualityIndicator);
REGISTER_COMPONENT(NetworkDebugDataUI);
REGISTER_COMPONENT(FindNetID);

void ConnectionQualityBars::Describe(Fields& fields) {
    PickableButton::Describe(fields);
    fields.Required("QualitySprites", QualitySprites);
    fields.Optional("PoorColour", PoorColour);
    fields.Optional("SlowColour", SlowColour);
    fields.Optional("GoodColour", GoodColour);
}

void ConnectionQualityBars::Refresh() {
    // The value is used as an index into the four sprites, so an undeclared one leaves the picture
    // as it was.
    if (!IsDeclared(Quality)) return;
    image->SetImage(QualitySprites[ToInt(Quality)]);
    // GOOD and GREAT share a colour and differ only in their sprite.
    image->color = Quality == POOR ? PoorColour : Quality == SLOW ? SlowColour : GoodColour;
}

void ConnectionQualityIndicator::Describe(Fields& fields) {
    fields.Required("QualityText", QualityText);
    fields.Optional("SlowColour", SlowColour);
    fields.Optional("PoorColour", PoorColour);
}

void ConnectionQualityIndicator::OnCreate() {
    // This matches the initial last quality of GREAT. The update acts only on a change, so a
    // connection that is great from the start would not hide the text.
    QualityText->SetEnabled(false);
}

void ConnectionQualityIndicator::OnUpdate() {
    const Ref<LobbyManager> session = LobbyManager::instance();
    // Having no session or online game counts as GREAT, which removes the warning when a game
    // ends.
    const ConnectionQuality measured = session && session->IsInOnlineGame() ? session->GetConnectionQuality() : GREAT;
    // GOOD is folded into GREAT, so neither brings up the warning and moving between them is no
    // change.
    const ConnectionQuality quality = measured == GOOD ? GREAT : measured;
    if (std::exchange(lastConnectionQuality, quality) == quality) return;
    QualityText->SetEnabled(quality != GREAT);
    QualityText->SetText("● " + Localization::Translate("Network/Poor Connection"));
    QualityText->color = quality == POOR ? PoorColour : SlowColour;
}

void NetworkDebugDataUI::Describe(Fields& fields) {
    fields.Required("totalBytesSentTxt", totalBytesSentTxt);
    fields.Required("bytesPerSecondTxt", bytesPerSecondTxt);
    fields.Required("totalBytesReceivedTxt", totalBytesReceivedTxt);
}

void NetworkDebugDataUI::OnUpdate() {
    if (!LobbyManager::instance()) return;
    const NetTraffic& traffic = Net::Traffic();
    totalBytesSentTxt->SetText(std::to_string(traffic.bytesSent));
    totalBytesReceivedTxt->SetText(std::to_string(traffic.bytesReceived));
    mTimeBetweenBytesPerSecondUpdate += Time::Delta();
    if (mTimeBetweenBytesPerSecondUpdate < 1) return;
    mTimeBetweenBytesPerSecondUpdate = 0;
    // Shows the bytes sent since the last refresh and keeps the new total for the next: after
    // 5000, a total of 6200 shows 1200.
    bytesPerSecondTxt->SetText(std::to_string(traffic.bytesSent - std::exchange(mLastBytesCount, traffic.bytesSent)));
}

void FindNetID::Describe(Fields& fields) {
    fields.Optional("NetID", NetID);
    fields.Optional("key", key);
}

void FindNetID::OnStart() {
    GetObject().KeepAcrossScenes();
    Controller::AddGlobalReceiver(this);
}

void FindNetID::OnUpdate() {
    // The flag starts true, so the first update looks up the id once; setting it again repeats the
    // lookup.
    if (std::exchange(Search, false)) Result = Net::FindObject(NetID);
}

void FindNetID::ReceiveEvent(InputEvent& event) {
    constexpr int pressesToList = 5;
    // The key is tested first, so other events do not add to the count.
    if (!event.IsPress(key) || ++buttonTrigger < pressesToList) return;
    buttonTrigger = 0;
    for (NetId id = 0; id < objs.size(); ++id) {
        // Names stay stored between listings, so an object that is gone is still listed under its
        // last name.
        if (const Object* object = Net::FindObject(id)) objs[id] = object->Name();
        if (!objs[id].empty()) Log::Info("Net ID: {} - {}", id, objs[id]);
    }
}

}  // namespace brambleton
