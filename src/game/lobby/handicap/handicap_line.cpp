/*
 * Keeps one board line in step with the lobby player whose network number it holds. It looks that
 * player up on every update instead of waiting for change events, touches the texts only when a
 * value differs from the one last shown, and moves the bar gradually towards the handicap. A
 * language change is the one event it needs, because the name then has to be written again
 * although animal and skin are the same.
 */
#include "game/lobby/handicap/handicap_line.h"

#include <cmath>
#include <string>

#include "engine/scene/frame/time.h"
#include "engine/scene/objects/object.h"
#include "engine/ui/label.h"
#include "game/character/character.h"
#include "game/core/events/game_event_manager.h"
#include "game/core/events/menu_events.h"
#include "game/lobby/level_select/level_select_controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {

REGISTER_COMPONENT(HandicapLine);

void HandicapLine::Describe(Fields& fields) {
    fields.Required("AnimalName", AnimalName);
    fields.Required("HandicapNumber", HandicapNumber);
    fields.Required("ScorelineStretcher", ScorelineStretcher);
    fields.Optional("animateSpeed", animateSpeed);
}

void HandicapLine::OnCreate() {
    // The bar's authored scale stands for 100 percent; OnUpdate multiplies its x by the current
    // share, so it must be stored before the first update.
    initialScale = ScorelineStretcher->LocalScale();
    GameEventManager::ChangeListener<LanguageChangeEvent>(this, true);
}

void HandicapLine::OnUpdate() {
    bool shown = false;
    // Without a treehouse, a session or a matching player who has picked an animal, `shown` stays
    // false and the line hides.
    if (LevelSelectController::lastInstance) {
        const Ref<LobbyManager> session = LobbyManager::instance();
        for (const Ref<LobbyPlayer>& player : session ? session->GetLobbyPlayers() : std::vector<Ref<LobbyPlayer>>()) {
            if (!player || player->networkNumber != PlayerNetworkNumber || player->PickedAnimal == Animals::NONE)
                continue;
            shown = true;
            if (player->handicap != targetHandicap) {
                targetHandicap = player->handicap;
                HandicapNumber->SetText(std::to_string(targetHandicap) + "%");
            }
            if (player->PickedAnimal != currentAnimal || player->IsWearingSkin() != isWearingSkin) {
                currentAnimal = player->PickedAnimal;
                isWearingSkin = player->IsWearingSkin();
                SetName(currentAnimal, isWearingSkin);
            }
        }
    }
    // The flag starts out true, so a line without a player is hidden by its first update.
    if (shown != currentlyShown) Show(shown);
    if (!currentlyShown) return;

    const float target = static_cast<float>(targetHandicap) / 100;
    const float step = animateSpeed * Time::UnscaledDelta();
    // The last step lands exactly on the target, which avoids swinging around it. At a speed of
    // 0.4, going from 100 to 50 percent takes 0.5 / 0.4 = 1.25 seconds.
    currentHandicapFloat = std::abs(target - currentHandicapFloat) <= step
                               ? target
                               : currentHandicapFloat + (target > currentHandicapFloat ? step : -step);
    ScorelineStretcher->SetLocalScale({initialScale.x * currentHandicapFloat, initialScale.y, initialScale.z});
}

void HandicapLine::SetName(Animals animal, bool altSkin) {
    AnimalName->SetText(Character::GetLocalizedAnimal(animal, altSkin));
}

void HandicapLine::Show(bool show) {
    currentlyShown = show;
    // Switches the line's parts rather than this component, as OnUpdate has to keep running to
    // notice a player who joins later.
    ScorelineStretcher->SetActive(show);
    AnimalName->GetObject().SetActive(show);
    HandicapNumber->GetObject().SetActive(show);
}

void HandicapLine::handleEvent(const GameEvent& event) {
    if (!event.Is<LanguageChangeEvent>()) return;
    const Ref<LobbyManager> session = LobbyManager::instance();
    const Ref<LobbyPlayer> player = session ? session->GetLobbyPlayer(PlayerNetworkNumber) : nullptr;
    SetName(currentAnimal, player && player->IsWearingSkin());
}

}  // namespace brambleton
