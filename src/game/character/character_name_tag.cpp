#include <algorithm>

#include "engine/physics/body.h"
#include "engine/system/inline_vector.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/character/art/character_look_state.h"
#include "game/character/art/name_tag.h"
#include "game/character/character.h"
#include "game/character/character_common_state.h"
#include "game/character/character_control_state.h"
#include "game/character/life/character_item_state.h"
#include "game/character/overhead_stack.h"
#include "game/core/players/player.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/core/rules/settings/game_settings.h"
#include "game/input/controller.h"
#include "game/net/lobby_manager.h"
#include "game/net/players/game_player.h"
#include "game/net/players/lobby_player.h"

namespace brambleton {
namespace {

constexpr float QuickFade = 3;        ///< Times the normal rate, to make way for the emote menu.
constexpr float MovingSpeed = 0.1f;   ///< Units per second.
constexpr float FadedAlpha = 0.4f;    ///< Once it is this faint, the name waits a while before it returns.
constexpr float LiftSpeed = 6;        ///< Units per second at which the signs rise or settle.
constexpr float OutlineRoom = 0.12f;  ///< Ems around a text for its outline.
constexpr float HeadTop = 0.825f;     ///< Local height of the top of an animal, where its coin grabber ends.

void Cover(std::optional<Rect>& area, Rect drawn) {
    area = area ? area->Union(drawn) : drawn;
}

Rect InTheWorld(const Object& object, const Rect& rect) {
    const Vec2 a(object.LocalToWorld(ToVec3(rect.min, 0)));
    const Vec2 b(object.LocalToWorld(ToVec3(rect.max, 0)));
    return {glm::min(a, b), glm::max(a, b)};
}

/// Just the letters and their outline: a label's own bounds leave room for any outline at all.
Rect Lettered(const Label& label) {
    const Rect box = label.TextBox();
    const Vec2 room(OutlineRoom * label.ShownFontSize());
    return InTheWorld(label.GetObject(), {box.min - room, box.max + room});
}

}  // namespace

void Character::UpdateNameTag() {
    const SessionPlayer* player = common->associatedLobbyPlayer.Get();
    if (!player) player = common->associatedGamePlayer.Get();

    if (player) {
        const std::string& name = player->ValidatedDisplayName;
        if (!name.empty() && name != nameTag->Currentname()) nameTag->setNameBoxText(name, this);
    } else if (!nameTag->Currentname().empty()) {
        nameTag->setNameBoxText("", this);
        nameTag->currentAlpha = 0;
    }

    LobbyPlayer* lobbyPlayer = common->associatedLobbyPlayer;
    if (!lobbyPlayer && LobbyManager::instance()) lobbyPlayer = LobbyManager::instance()->GetLobbyPlayer(networkNumber);
    if (lobbyPlayer) nameTag->UpdateIcons(*lobbyPlayer);
}

void Character::FadeNameTag() {
    const GameSettings& settings = GameSettings::GetInstance();
    const LobbyManager* lobby = LobbyManager::instance();
    float& alpha = nameTag->currentAlpha;
    const auto fadeTo = [&](float target, float haste = 1) {
        alpha = MoveTowards(alpha, target, haste * settings.SteamNameHideSpeed * Time::UnscaledDelta());
    };

    if (common->hideNameTimer > 0) {
        fadeTo(0, QuickFade);
        common->hideNameTimer -= Time::Delta();
    } else if (nameTag->Currentname().empty() || !lobby || !lobby->IsInOnlineGame() || !look->visible) {
        alpha = 0;
    } else if (control->input.leftTrigger) {
        const Controller* controller = LocalPlayer ? LocalPlayer->UseController() : nullptr;
        if (controller && controller->IsKeyboard()) common->hideNameTimer = 2 * settings.emoteUIDisplayTime;
        fadeTo(0, QuickFade);
    } else if (settings.OnlinePlayerNames != OnlinePlayerNames::Auto) {
        fadeTo(settings.OnlinePlayerNames == OnlinePlayerNames::AlwaysOn ? 1 : 0);
    } else if (std::abs(chrRigidBody->Velocity().x) > MovingSpeed) {
        fadeTo(0);
        if (alpha < FadedAlpha) common->nameBoxTimer = settings.NameBoxTime;
    } else {
        common->nameBoxTimer -= Time::UnscaledDelta();
        if (common->nameBoxTimer < 0) fadeTo(1);
    }
}

Rect Character::OverheadSigns() const {
    if (!GetObject().IsActive()) return {};
    std::optional<Rect> area;
    if (const Label* name = nameTag->ShownName()) Cover(area, Lettered(*name));
    if (items->AFKWarningCanvas->IsActive()) {
        for (const Ref<Graphic>& shown : items->AFKWarningCanvas->FindAllInChildren<Graphic>()) {
            if (!shown->IsEnabled()) continue;
            const auto* text = dynamic_cast<const Label*>(shown.Get());
            if (!text) {
                Cover(area, shown->WorldBounds().Flat());
            } else if (!text->Text().empty()) {
                Cover(area, Lettered(*text));
            }
        }
    }
    if (!area) return {};
    return {area->min - Vec2(0, common->signsLift), area->max - Vec2(0, common->signsLift)};
}

void Character::LiftOverheadSigns() {
    InlineVector<Rect, FewOverheadSigns> signs;
    InlineVector<float, FewOverheadSigns> lifts;
    size_t own = 0;
    for (const Ref<Character>& character : AllCharacters()) {
        if (character.Get() == this) own = signs.size();
        signs.push_back(character->OverheadSigns());
        lifts.push_back(0);
    }
    StackOverheadSigns(signs, lifts);
    const float target = signs.empty() ? 0 : lifts[own];
    common->signsLift = MoveTowards(common->signsLift, target, LiftSpeed * Time::UnscaledDelta());
    const float up = common->signsLift / std::abs(GetObject().WorldScale().y);
    // The name keeps its size whatever size the animals are, so on a small animal it rises to keep its height over
    // the head: at its place as drawn it would cover a tiny animal whole. Over a giant it stays where it is drawn, as
    // high as a giant's antlers and ears reach.
    const float relative = Modifiers::GetInstance().CharacterRelativeScale();
    const float overHead = (common->nameTagPlace.y - HeadTop) * std::max(0.0f, 1 / relative - 1);
    nameTag->GetObject().SetLocalPosition(common->nameTagPlace + Vec3(0, up + overHead, 0));
    items->AFKWarningCanvas->SetLocalPosition(common->AFKWarningPlace + Vec3(0, up, 0));
}

}  // namespace brambleton
